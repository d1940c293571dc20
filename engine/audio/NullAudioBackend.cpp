#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::record(const char* name, const std::string& file, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(AudioCall{name, file, value});
}

void NullAudioBackend::preloadEffect(const std::string& file) { record("preloadEffect", file); }

void NullAudioBackend::unloadEffect(const std::string& file) { record("unloadEffect", file); }

unsigned NullAudioBackend::playEffect(const std::string& file) {
    record("playEffect", file);
    std::lock_guard<std::mutex> lock(mutex_);
    return ++lastEffectId_;
}

void NullAudioBackend::stopAllEffects() { record("stopAllEffects"); }

void NullAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume", {}, volume); }

void NullAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file, loop ? 1.0f : 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    musicLoaded_ = true;
    musicPaused_ = false;
}

void NullAudioBackend::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    musicLoaded_ = false;
    musicPaused_ = false;
}

void NullAudioBackend::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    musicPaused_ = musicLoaded_;
}

void NullAudioBackend::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    musicPaused_ = false;
}

void NullAudioBackend::setBackgroundMusicVolume(float volume) { record("setBackgroundMusicVolume", {}, volume); }

bool NullAudioBackend::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicLoaded_ && !musicPaused_;
}

std::vector<AudioCall> NullAudioBackend::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void NullAudioBackend::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace engine
