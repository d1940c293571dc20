#pragma once
// Sound through our own mixer on SDL's audio device: effects are MP3 files
// decoded whole on their first use and kept by name; the background music
// is kept compressed and decoded as it plays, once or looping. SDL and
// libmpg123 are looked up at run time (SdlAudioLibrary, Mpg123Library).
// A file that cannot be loaded gets one log line naming it and plays
// nothing.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFiles.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Loads SDL's audio functions and the MP3 decoder (once per process) and
    // opens the device; null (with the reason in `error`) when a library or
    // the device is missing.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    bool isBackgroundMusicPlaying() const override;

    // Take up a file loaded elsewhere (the opener's worker), logging its
    // failure as a load here would.
    void keepEffect(const EffectFile& effect);
    bool keepMusic(const MusicFile& music);

    bool isEffectLoaded(const std::string& file) const { return effects_.count(file) != 0; }
    // The music file that is loaded (playing or not), or "".
    const std::string& loadedMusic() const { return musicFile_; }
    // The channel an effect id plays on, or -1 once it no longer plays.
    int channelOfEffect(unsigned id) const;
    int busyChannels() const;
    SoundMixer::MusicState musicState() const;
    float effectsVolume() const;
    float musicVolume() const;

private:
    explicit MixerAudioBackend(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
    // The cached clip, loading it on first use; null when it cannot be.
    std::shared_ptr<const PcmClip> effect(const std::string& file);
    // Makes `file` the loaded music unless it already is; false (logged)
    // when it cannot be loaded.
    bool loadMusic(const std::string& file);

    std::map<std::string, std::shared_ptr<const PcmClip>> effects_;
    std::set<std::string> unreadable_;
    std::string musicFile_;
    // Last, so it closes (and its audio thread ends) before the clips go.
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
