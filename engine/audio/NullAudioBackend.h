#pragma once
// Plays nothing and records every call, in order, so tests can assert the
// sounds a screen asked for. Used when no audio device can be opened.
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    bool isBackgroundMusicPlaying() const override;

    std::vector<AudioCall> calls() const;
    void clearCalls();

private:
    void record(const char* name, const std::string& file = {}, float value = 0.0f);

    mutable std::mutex mutex_;
    std::vector<AudioCall> calls_;
    unsigned lastEffectId_ = 0;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
