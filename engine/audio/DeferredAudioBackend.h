#pragma once
// Stands in for the device until the host opens it: plays nothing, and keeps
// what the game asked that must still hold once sound starts, to replay it
// onto the real backend then.
//
// Kept: the effects to preload (in order, each once; an unload drops it),
// the volumes that were set, and the background music with its loop flag in
// the state the calls left it: loaded only, playing, or paused after
// starting. Effects played meanwhile are not heard and not kept.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class DeferredAudioBackend : public AudioBackend {
public:
    enum class MusicState { None, Loaded, Playing, Paused };

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    // Always 0: nothing is heard before the device opens.
    unsigned playEffect(const std::string& file) override;
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    // As the device would answer had it been open from the start, so game
    // logic that asks behaves the same.
    bool isBackgroundMusicPlaying() const override { return musicState_ == MusicState::Playing; }

    // Volumes first (so nothing starts loud), then the preloads in order,
    // then the music: loaded, started, or started and paused at once.
    void replayOnto(AudioBackend& target) const;

    const std::vector<std::string>& effectsToPreload() const { return effects_; }
    MusicState musicState() const { return musicState_; }
    const std::string& musicFile() const { return musicFile_; }

private:
    std::vector<std::string> effects_;
    std::optional<float> effectsVolume_;
    std::optional<float> musicVolume_;
    MusicState musicState_ = MusicState::None;
    std::string musicFile_;
    bool musicLoops_ = true;
};

}  // namespace engine
