#pragma once
// Opens the sound device on a worker thread. Asking the system for a device
// takes about 110 ms on a machine without a sound card; on the game thread
// that stalled a frame and made the game clock jump. The worker also decodes
// what the game preloaded before it started (the effects and the music
// file), so taking the device up later on the game thread costs little.
//
// Owned by the game thread: start() once, then poll isFinished() and take()
// the result. The worker uses only what it owns (the device it opens, the
// files' paths resolved before it starts) and the sound libraries, which
// stay until the process ends; it never reads FileUtils nor logs. take()
// logs, on the game thread, the files that failed.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/SoundFiles.h"

namespace engine {

class MixerAudioBackend;

class BackgroundDeviceOpener {
public:
    BackgroundDeviceOpener() = default;
    // Waits for a worker still opening, and closes what it opened.
    ~BackgroundDeviceOpener();
    BackgroundDeviceOpener(const BackgroundDeviceOpener&) = delete;
    BackgroundDeviceOpener& operator=(const BackgroundDeviceOpener&) = delete;

    // Starts opening, and loading what `asked` preloads (nothing plays).
    void start(const DeferredAudioBackend& asked);
    bool isStarted() const { return worker_.joinable() || taken_; }
    bool isFinished() const { return finished_.load(std::memory_order_acquire); }

    // Waits for the worker, then hands over the mixer holding what it
    // loaded, or null with the reason in `error` when there is no device.
    // Once only.
    std::unique_ptr<MixerAudioBackend> take(std::string& error);

private:
    std::thread worker_;
    std::atomic<bool> finished_{false};
    bool taken_ = false;
    // Filled on the game thread before the worker starts, loaded by it, read
    // by the game thread again after finished_.
    std::vector<EffectFile> effects_;
    std::optional<MusicFile> music_;
    std::unique_ptr<MixerAudioBackend> mixer_;
    std::string error_;
};

}  // namespace engine
