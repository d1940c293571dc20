#include "engine/audio/DeferredAudioBackend.h"

#include <algorithm>

namespace engine {

void DeferredAudioBackend::preloadEffect(const std::string& file) {
    if (std::find(effects_.begin(), effects_.end(), file) == effects_.end()) {
        effects_.push_back(file);
    }
}

void DeferredAudioBackend::unloadEffect(const std::string& file) {
    effects_.erase(std::remove(effects_.begin(), effects_.end(), file), effects_.end());
}

unsigned DeferredAudioBackend::playEffect(const std::string&) { return 0; }

void DeferredAudioBackend::preloadBackgroundMusic(const std::string& file) {
    // As on the device: a preload never replaces music that plays (or is
    // paused), it only takes the place of music that is merely loaded.
    if (musicState_ == MusicState::Playing || musicState_ == MusicState::Paused) {
        return;
    }
    musicFile_ = file;
    musicState_ = MusicState::Loaded;
}

void DeferredAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoops_ = loop;
    musicState_ = MusicState::Playing;
}

void DeferredAudioBackend::stopBackgroundMusic() {
    // Stopped music stays loaded, as on the device.
    if (musicState_ != MusicState::None) {
        musicState_ = MusicState::Loaded;
    }
}

void DeferredAudioBackend::pauseBackgroundMusic() {
    if (musicState_ == MusicState::Playing) {
        musicState_ = MusicState::Paused;
    }
}

void DeferredAudioBackend::resumeBackgroundMusic() {
    if (musicState_ == MusicState::Paused) {
        musicState_ = MusicState::Playing;
    }
}

void DeferredAudioBackend::replayOnto(AudioBackend& target) const {
    if (effectsVolume_) {
        target.setEffectsVolume(*effectsVolume_);
    }
    if (musicVolume_) {
        target.setBackgroundMusicVolume(*musicVolume_);
    }
    for (const std::string& file : effects_) {
        target.preloadEffect(file);
    }
    switch (musicState_) {
        case MusicState::None:
            break;
        case MusicState::Loaded:
            target.preloadBackgroundMusic(musicFile_);
            break;
        case MusicState::Playing:
            target.playBackgroundMusic(musicFile_, musicLoops_);
            break;
        case MusicState::Paused:
            // Started and paused at once: a later resume plays it from the
            // start, and nothing is heard until then.
            target.playBackgroundMusic(musicFile_, musicLoops_);
            target.pauseBackgroundMusic();
            break;
    }
}

}  // namespace engine
