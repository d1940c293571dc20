#pragma once
// Sound effects and background music for the game. The first use opens the
// audio device through SDL2_mixer; when there is none (or
// ORCHARDPOP_AUDIO=null is set) every call goes to the null backend, which
// plays nothing. File names are relative to the resources root.
//
// Whichever backend plays, the engine records every call made through it
// (the latest AudioCallLog::kCapacity), so tests can assert the sounds a
// screen asked for even where a device is open.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Closes the device and forgets every loaded sound (tests, shutdown).
    static void destroyInstance();

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // An id > 0 for an effect that started, 0 when nothing plays.
    unsigned playEffect(const std::string& file);
    void stopAllEffects();
    // Volumes are clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Loads the music ahead of its first play; music that plays goes on.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;

    // Switches to a fresh null backend (dropping the device), forgets the
    // recorded calls and returns the backend.
    NullAudioBackend* useNullBackend();
    // The active null backend, or null while a real device plays.
    NullAudioBackend* getNullBackend() const { return nullBackend_; }
    // The calls made since the engine started, useNullBackend() or
    // clearRecordedCalls(), in order; volumes as clamped.
    std::vector<AudioCall> recordedCalls() const;
    void clearRecordedCalls();

    AudioBackend& backend() { return *backend_; }

private:
    AudioEngine();
    void setBackend(std::unique_ptr<AudioBackend> backend, NullAudioBackend* asNull);

    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* nullBackend_ = nullptr;
    AudioCallLog log_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
