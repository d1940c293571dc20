#pragma once
// Sound effects and background music for the game. The first use opens the
// audio device (our own mixer on SDL's audio device, MixerAudioBackend);
// when there is none, or no SDL or MP3 decoder library (or
// ORCHARDPOP_AUDIO=null is set) every call goes to the null backend, which
// plays nothing. File names are relative to the resources root.
//
// A host that wants its first frame before the device opens calls
// deferDeviceOpening() first: the engine then starts without a device,
// answers every call as usual and keeps what must hold later (preloads,
// volumes, the music and whether it plays), and openDeviceNow() opens the
// device and replays that. openDeviceInBackground() does the opening on a
// worker thread instead, so no frame waits for it (about 110 ms without a
// sound card); update(), once a frame, takes the device up when it is open
// and replays then, on the game thread, what every call until that moment
// left.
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
#include "engine/audio/BackgroundDeviceOpener.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

class MixerAudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Closes the device and forgets every loaded sound and a deferral not
    // yet taken up (tests, shutdown).
    static void destroyInstance();

    // Makes the next engine created start without opening the device, until
    // openDeviceNow(). Without it the first getInstance() opens the device.
    // Called once an engine exists, it does nothing (logged) for that one.
    static void deferDeviceOpening();
    // Opens the device (or the null backend, as at a normal start) and
    // replays what was asked while it was deferred; isBackgroundMusicPlaying()
    // then answers from the device. Does nothing when not deferred. With an
    // opening under way in the background, waits for that one.
    void openDeviceNow();
    // Starts opening the device on a worker; the engine stays deferred until
    // update() finds it open. Does nothing when not deferred or started.
    void openDeviceInBackground();
    // Takes up a device the worker has opened (the null backend, logged,
    // when it found none) and replays the deferred calls onto it; returns
    // whether that happened now. Cheap when there is nothing to take up.
    bool update();
    bool isDeviceOpeningDeferred() const { return deferred_ != nullptr; }
    bool isDeviceOpeningInBackground() const { return opener_ != nullptr; }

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

    // Switches to a fresh null backend (dropping the device, or ending a
    // deferral without opening it), forgets the recorded calls and returns
    // the backend.
    NullAudioBackend* useNullBackend();
    // The active null backend, or null while a real device plays.
    NullAudioBackend* getNullBackend() const { return nullBackend_; }
    // The calls made since the engine started, useNullBackend() or
    // clearRecordedCalls(), in order; volumes as clamped.
    std::vector<AudioCall> recordedCalls() const;
    void clearRecordedCalls();

    AudioBackend& backend() { return *backend_; }

private:
    explicit AudioEngine(bool deferDevice);
    // The mixer, or the null backend (logged unless asked for) without one.
    void openDevice();
    // Makes `mixer` (or, when null, the null backend with `error` logged)
    // the backend.
    void useDevice(std::unique_ptr<MixerAudioBackend> mixer, const std::string& error);
    // Opens the device, or takes the worker's outcome, and replays the
    // deferred calls onto it.
    void leaveDeferral();
    void setBackend(std::unique_ptr<AudioBackend> backend, NullAudioBackend* asNull);

    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* nullBackend_ = nullptr;
    DeferredAudioBackend* deferred_ = nullptr;
    // While the device opens on a worker; dropping it waits for the worker
    // and closes what it opened.
    std::unique_ptr<BackgroundDeviceOpener> opener_;
    AudioCallLog log_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
