#pragma once
// SDL's audio device, pulling mixed sound from a SoundMixer on SDL's audio
// thread. Every other use of the mixer goes through withMixer(), which holds
// that thread off (SDL_LockAudioDevice) for the length of the call: keep the
// calls short, and destroy what they hand back (a replaced music stream)
// after it returns.
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/SdlAudioLibrary.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

class AudioDevice {
public:
    // The default device in the mixing format (SDL converts for the hardware),
    // playing; null with SDL's reason in `error` when there is none.
    static std::unique_ptr<AudioDevice> open(const SdlAudioLibrary& sdl, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    template <typename Use>
    auto withMixer(Use&& use) const {
        const Hold hold(*this);
        return std::forward<Use>(use)(mixer_);
    }

private:
    struct Hold {
        explicit Hold(const AudioDevice& device) : device_(device) { device_.sdl_.lockAudioDevice(device_.id_); }
        ~Hold() { device_.sdl_.unlockAudioDevice(device_.id_); }
        const AudioDevice& device_;
    };

    explicit AudioDevice(const SdlAudioLibrary& sdl) : sdl_(sdl) {}
    static void SDLCALL fill(void* device, Uint8* stream, int length);

    const SdlAudioLibrary& sdl_;
    SDL_AudioDeviceID id_ = 0;
    mutable SoundMixer mixer_;
};

}  // namespace engine
