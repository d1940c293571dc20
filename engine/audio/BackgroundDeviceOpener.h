#pragma once
// Opens the sound device on a worker thread. Loading the mixer library and
// asking the system for a device takes about 110 ms on a machine without a
// sound card; on the game thread that stalled a frame and made the game
// clock jump. The worker also decodes what the game preloaded before it
// started (a copy of the deferred calls), so taking the device up later
// on the game thread costs little.
//
// Owned by the game thread: start() once, then poll isFinished() and take()
// the result. The worker touches nothing of the engine's but the mixer it
// creates and the files it decodes.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/DeferredAudioBackend.h"

namespace engine {

class MixerAudioBackend;

class BackgroundDeviceOpener {
public:
    BackgroundDeviceOpener() = default;
    // Waits for a worker still opening, and closes what it opened.
    ~BackgroundDeviceOpener();
    BackgroundDeviceOpener(const BackgroundDeviceOpener&) = delete;
    BackgroundDeviceOpener& operator=(const BackgroundDeviceOpener&) = delete;

    // Starts opening; `preloads` are the calls to decode ahead (only the
    // effects and the music file are loaded, nothing plays).
    void start(DeferredAudioBackend preloads);
    bool isStarted() const { return worker_.joinable() || taken_; }
    bool isFinished() const { return finished_.load(std::memory_order_acquire); }

    // Waits for the worker, then hands over the mixer, or null with the
    // reason in `error` when there is no device. Once only.
    std::unique_ptr<MixerAudioBackend> take(std::string& error);

private:
    std::thread worker_;
    std::atomic<bool> finished_{false};
    bool taken_ = false;
    // Written by the worker before finished_, read by the game thread after.
    std::unique_ptr<MixerAudioBackend> mixer_;
    std::string error_;
};

}  // namespace engine
