#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

bool nullAudioRequested() {
    const char* choice = std::getenv("ORCHARDPOP_AUDIO");
    return choice && std::strcmp(choice, "null") == 0;
}

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AudioEngine());
    }
    return slot.get();
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

AudioEngine::AudioEngine() {
    if (!nullAudioRequested()) {
        std::string error;
        if (auto mixer = MixerAudioBackend::open(error)) {
            setBackend(std::move(mixer), nullptr);
            return;
        }
        log("AudioEngine: no audio device (%s); sound is off", error.c_str());
    }
    useNullBackend();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend, NullAudioBackend* asNull) {
    backend_.reset();  // a mixer must close before anything opens again
    backend_ = std::move(backend);
    nullBackend_ = asNull;
}

NullAudioBackend* AudioEngine::useNullBackend() {
    auto null = std::make_unique<NullAudioBackend>();
    NullAudioBackend* raw = null.get();
    setBackend(std::move(null), raw);
    return raw;
}

void AudioEngine::preloadEffect(const std::string& file) { backend_->preloadEffect(file); }

void AudioEngine::unloadEffect(const std::string& file) { backend_->unloadEffect(file); }

unsigned AudioEngine::playEffect(const std::string& file) { return backend_->playEffect(file); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopBackgroundMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

std::vector<AudioCall> AudioEngine::recordedCalls() const {
    return nullBackend_ ? nullBackend_->calls() : std::vector<AudioCall>{};
}

void AudioEngine::clearRecordedCalls() {
    if (nullBackend_) {
        nullBackend_->clearCalls();
    }
}

}  // namespace engine
