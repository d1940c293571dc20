#pragma once
// Sound through SDL2_mixer: effects are decoded once and kept by name,
// background music is streamed (MP3 included) and may loop.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Loads SDL2_mixer (once per process) and opens the audio device; null
    // (with the reason in `error`) when the library or the device is missing.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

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

    bool isEffectLoaded(const std::string& file) const { return effects_.count(file) != 0; }
    // The music file that is loaded (playing or not), or "".
    const std::string& loadedMusic() const { return musicFile_; }
    // The channel an effect id plays on, or -1 when the id is unknown.
    int channelOfEffect(unsigned id) const;

private:
    explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
    // The cached chunk, loading it on first use; null when the file cannot
    // be decoded (logged once per file).
    Mix_Chunk* effect(const std::string& file);
    void freeMusic();
    // Makes `file` the loaded music unless it already is; false (logged)
    // when it cannot be decoded.
    bool loadMusic(const std::string& file);

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> unreadable_;
    std::map<unsigned, int> channels_;
    unsigned lastEffectId_ = 0;
    int effectsVolume_ = MIX_MAX_VOLUME;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
};

}  // namespace engine
