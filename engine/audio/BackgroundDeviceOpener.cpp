/*
 * Runs the slow device opening and sound decoding on a worker, then hands the result to the game
 * thread. Data passes without a lock because the two threads use it in turn: start() fills the
 * lists, the worker loads them, and take() joins before reading.
 */
#include "engine/audio/BackgroundDeviceOpener.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SdlAudioLibrary.h"

namespace engine {

BackgroundDeviceOpener::~BackgroundDeviceOpener() {
    // Destroying a joinable std::thread would terminate the process.
    if (worker_.joinable()) worker_.join();
}

void BackgroundDeviceOpener::start(const DeferredAudioBackend& asked) {
    if (isStarted()) return;
    for (const std::string& name : asked.effectsToPreload()) {
        effects_.push_back(EffectFile{name, resolveSoundPath(name), nullptr, {}});
    }
    if (asked.musicState() != DeferredAudioBackend::MusicState::None) {
        music_ = MusicFile{asked.musicFile(), resolveSoundPath(asked.musicFile()), nullptr, {}};
    }
    worker_ = std::thread([this] {
        mixer_ = MixerAudioBackend::open(error_);
        // Without a device nothing is decoded.
        if (mixer_) {
            for (EffectFile& effect : effects_) effect.decode();
            if (music_) music_->read();
        }
        std::string unused;
        if (const SdlAudioLibrary* sdl = SdlAudioLibrary::load(unused))
            sdl->tlsCleanup();  // a thread SDL did not start
        // The release store pairs with the acquire load in isFinished().
        finished_.store(true, std::memory_order_release);
    });
}

std::unique_ptr<MixerAudioBackend> BackgroundDeviceOpener::take(std::string& error) {
    if (worker_.joinable()) worker_.join();
    // Keeps isStarted() true once the joined thread is no longer joinable.
    taken_ = true;
    error = error_;
    if (mixer_) {
        for (const EffectFile& effect : effects_) mixer_->keepEffect(effect);
        if (music_) mixer_->keepMusic(*music_);
    }
    return std::move(mixer_);
}

}  // namespace engine
