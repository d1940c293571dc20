#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // about 23 ms a callback

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(const SdlAudioLibrary& sdl, std::string& error) {
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) {
        error = sdl.getError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(sdl));
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device->id_ = sdl.openAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->id_ == 0) {
        error = sdl.getError();
        return nullptr;  // the destructor quits the subsystem again
    }
    sdl.pauseAudioDevice(device->id_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ != 0) sdl_.closeAudioDevice(id_);  // waits for the audio thread to end
    sdl_.quitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::fill(void* device, Uint8* stream, int length) {
    // SDL holds the device's lock around this call.
    auto* self = static_cast<AudioDevice*>(device);
    self->mixer_.mix(reinterpret_cast<int16_t*>(stream),
                     static_cast<size_t>(length) / (kMixChannels * sizeof(int16_t)));
}

}  // namespace engine
