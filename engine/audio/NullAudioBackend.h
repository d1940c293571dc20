#pragma once
// Plays nothing and records every call, in order, so tests can assert the
// sounds a screen asked for. Used when no audio device can be opened.
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCallLog.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    bool isBackgroundMusicPlaying() const override;

    std::vector<AudioCall> calls() const;
    void clearCalls();

private:
    AudioCallLog log_;
    mutable std::mutex mutex_;  // the playing state below
    unsigned lastEffectId_ = 0;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
