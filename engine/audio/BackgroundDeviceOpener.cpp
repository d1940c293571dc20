#include "engine/audio/BackgroundDeviceOpener.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

BackgroundDeviceOpener::~BackgroundDeviceOpener() {
    if (worker_.joinable()) worker_.join();
}

void BackgroundDeviceOpener::start(DeferredAudioBackend preloads) {
    if (isStarted()) return;
    worker_ = std::thread([this, preloads = std::move(preloads)] {
        mixer_ = MixerAudioBackend::open(error_);
        if (mixer_) preloads.decodeAheadOnto(*mixer_);
        std::string unused;
        if (const MixerLibrary* mix = MixerLibrary::load(unused)) mix->tlsCleanup();  // a thread SDL did not start
        finished_.store(true, std::memory_order_release);
    });
}

std::unique_ptr<MixerAudioBackend> BackgroundDeviceOpener::take(std::string& error) {
    if (worker_.joinable()) worker_.join();
    taken_ = true;
    error = error_;
    return std::move(mixer_);
}

}  // namespace engine
