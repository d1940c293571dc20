/*
 * Writes each sound command to a log and keeps just enough state to number effects and tell
 * whether music would be playing. The log is written before mutex_ is taken; the mutex covers only
 * the effect counter and the two music flags. Asking whether music plays is not recorded.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::preloadEffect(const std::string& file) { log_.record("preloadEffect", file); }

void NullAudioBackend::unloadEffect(const std::string& file) { log_.record("unloadEffect", file); }

unsigned NullAudioBackend::playEffect(const std::string& file) {
    log_.record("playEffect", file);
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts up before returning, so the first id is 1 and 0 stays free to mean that nothing
    // plays.
    return ++lastEffectId_;
}

void NullAudioBackend::stopAllEffects() { log_.record("stopAllEffects"); }

void NullAudioBackend::setEffectsVolume(float volume) { log_.record("setEffectsVolume", {}, volume); }

void NullAudioBackend::preloadBackgroundMusic(const std::string& file) { log_.record("preloadBackgroundMusic", file); }

void NullAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    // The log entry has a number but no flag, so looping is recorded as 1 and playing once as 0.
    log_.record("playBackgroundMusic", file, loop ? 1.0f : 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    // Set by a play and not by a preload, so music that was only preloaded does not count as
    // playing.
    musicLoaded_ = true;
    musicPaused_ = false;
}

void NullAudioBackend::stopBackgroundMusic() {
    log_.record("stopBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    musicLoaded_ = false;
    musicPaused_ = false;
}

void NullAudioBackend::pauseBackgroundMusic() {
    log_.record("pauseBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    // With no music started, a pause leaves the flag false.
    musicPaused_ = musicLoaded_;
}

void NullAudioBackend::resumeBackgroundMusic() {
    log_.record("resumeBackgroundMusic");
    std::lock_guard<std::mutex> lock(mutex_);
    // After a stop this starts nothing, because musicLoaded_ stays false.
    musicPaused_ = false;
}

void NullAudioBackend::setBackgroundMusicVolume(float volume) { log_.record("setBackgroundMusicVolume", {}, volume); }

bool NullAudioBackend::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicLoaded_ && !musicPaused_;
}

std::vector<AudioCall> NullAudioBackend::calls() const { return log_.calls(); }

void NullAudioBackend::clearCalls() { log_.clear(); }

}  // namespace engine
