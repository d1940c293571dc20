#pragma once
// What AudioEngine drives: a real mixer or the recording null backend.
// File names are the game's own (relative to the resources root).
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Returns an id > 0 for an effect that started, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Loads the music so that playing it later starts at once; music that
    // already plays goes on.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    // Started and neither stopped, paused nor finished.
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace engine
