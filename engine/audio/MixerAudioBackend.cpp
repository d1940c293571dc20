/*
 * Turns the game's sound calls into work on a mixer shared with the audio thread. Effects are
 * decoded into clips cached by name, music is handed over as a stream, and the mixer is reached
 * only through the device's withMixer. Files loaded here and files loaded elsewhere meet in
 * keepEffect and keepMusic, so both are stored and logged alike. An object exists only after open
 * succeeds, which is why the other methods use device_ without a check.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/Mpg123Library.h"
#include "engine/base/Log.h"

namespace engine {

// Both libraries are checked before the device is opened, so a missing MP3 decoder leaves no
// device to close again.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    const SdlAudioLibrary* sdl = SdlAudioLibrary::load(error);
    if (!sdl || !Mpg123Library::load(error)) {
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device = AudioDevice::open(*sdl, error);
    if (!device) {
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(device)));
}

// A clip that arrives after an earlier failure still gets used: effect() looks in effects_
// whatever unreadable_ says. A failure with no error text is remembered without a log line.
void MixerAudioBackend::keepEffect(const EffectFile& loaded) {
    if (loaded.pcm) {
        effects_[loaded.name] = loaded.pcm;
        return;
    }
    if (!loaded.error.empty()) {
        log("AudioEngine: cannot load effect \"%s\": %s", loaded.name.c_str(), loaded.error.c_str());
    }
    unreadable_.insert(loaded.name);
}

// A failed name goes into unreadable_, so a bad file is read and logged on its first use and not
// again at each play. Unloading does not clear that entry.
std::shared_ptr<const PcmClip> MixerAudioBackend::effect(const std::string& file) {
    if (unreadable_.count(file) == 0 && effects_.count(file) == 0) {
        EffectFile loaded{file, resolveSoundPath(file), nullptr, {}};
        loaded.decode();
        keepEffect(loaded);
    }
    auto it = effects_.find(file);
    return it == effects_.end() ? nullptr : it->second;
}

void MixerAudioBackend::preloadEffect(const std::string& file) { effect(file); }

void MixerAudioBackend::unloadEffect(const std::string& file) {
    auto it = effects_.find(file);
    if (it == effects_.end()) {
        return;
    }
    // The map entry keeps the clip alive while its bare pointer is with the mixer, so the erase
    // must come after the stop.
    const PcmClip* clip = it->second.get();
    device_->withMixer([clip](SoundMixer& mixer) { mixer.stopEffectsPlaying(clip); });
    effects_.erase(it);
}

unsigned MixerAudioBackend::playEffect(const std::string& file) {
    std::shared_ptr<const PcmClip> clip = effect(file);
    if (!clip) {
        return 0;
    }
    // Only this local reference is moved away; the cache keeps its own for the next play.
    return device_->withMixer([&clip](SoundMixer& mixer) { return mixer.playEffect(std::move(clip)); });
}

int MixerAudioBackend::channelOfEffect(unsigned id) const {
    return device_->withMixer([id](const SoundMixer& mixer) { return mixer.channelOfEffect(id); });
}

int MixerAudioBackend::busyChannels() const {
    return device_->withMixer([](const SoundMixer& mixer) { return mixer.busyChannels(); });
}

void MixerAudioBackend::stopAllEffects() {
    device_->withMixer([](SoundMixer& mixer) { mixer.stopAllEffects(); });
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    device_->withMixer([volume](SoundMixer& mixer) { mixer.setEffectsVolume(volume); });
}

float MixerAudioBackend::effectsVolume() const {
    return device_->withMixer([](const SoundMixer& mixer) { return mixer.effectsVolume(); });
}

// A failed load still reaches setMusic, with a null stream, so the music loaded before is given up
// either way. musicFile_ then becomes empty, and the next request for the same name reads the file
// again, unlike a failed effect.
bool MixerAudioBackend::keepMusic(const MusicFile& loaded) {
    std::string error = loaded.error;
    std::unique_ptr<Mp3Stream> stream = loaded.bytes ? Mp3Stream::open(loaded.bytes, error) : nullptr;
    const bool usable = stream != nullptr;
    // The stream replaced is destroyed here, once the audio thread is let go.
    std::unique_ptr<MusicSource> replaced =
        device_->withMixer([&stream](SoundMixer& mixer) { return mixer.setMusic(std::move(stream)); });
    musicFile_ = usable ? loaded.name : std::string();
    if (!usable && !error.empty()) {
        log("AudioEngine: cannot load music \"%s\": %s", loaded.name.c_str(), error.c_str());
    }
    return usable;
}

bool MixerAudioBackend::loadMusic(const std::string& file) {
    // The same name keeps the present stream, so a preload followed by a play reads the file once.
    // An empty musicFile_ means nothing is loaded and must not match an empty request.
    if (!musicFile_.empty() && musicFile_ == file) {
        return true;
    }
    MusicFile loaded{file, resolveSoundPath(file), nullptr, {}};
    loaded.read();
    return keepMusic(loaded);
}

void MixerAudioBackend::preloadBackgroundMusic(const std::string& file) {
    // Music that plays, or is paused, is never interrupted by a preload.
    const SoundMixer::MusicState state = musicState();
    if (state != SoundMixer::MusicState::Playing && state != SoundMixer::MusicState::Paused) {
        loadMusic(file);
    }
}

// Unlike a preload, this replaces music that is playing or paused. If the new file fails to load,
// playMusic is not called and the old music is already gone.
void MixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (loadMusic(file)) {
        device_->withMixer([loop](SoundMixer& mixer) { mixer.playMusic(loop); });
    }
}

void MixerAudioBackend::stopBackgroundMusic() {
    device_->withMixer([](SoundMixer& mixer) { mixer.stopMusic(); });
}

void MixerAudioBackend::pauseBackgroundMusic() {
    device_->withMixer([](SoundMixer& mixer) { mixer.pauseMusic(); });
}

void MixerAudioBackend::resumeBackgroundMusic() {
    device_->withMixer([](SoundMixer& mixer) { mixer.resumeMusic(); });
}

void MixerAudioBackend::setBackgroundMusicVolume(float volume) {
    device_->withMixer([volume](SoundMixer& mixer) { mixer.setMusicVolume(volume); });
}

float MixerAudioBackend::musicVolume() const {
    return device_->withMixer([](const SoundMixer& mixer) { return mixer.musicVolume(); });
}

SoundMixer::MusicState MixerAudioBackend::musicState() const {
    return device_->withMixer([](const SoundMixer& mixer) { return mixer.musicState(); });
}

// Paused music counts as not playing.
bool MixerAudioBackend::isBackgroundMusicPlaying() const { return musicState() == SoundMixer::MusicState::Playing; }

}  // namespace engine
