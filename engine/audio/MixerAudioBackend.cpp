#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// "" for a name FileUtils refuses (it logs that itself).
std::string fullPath(const std::string& file) { return FileUtils::getInstance()->fullPathForFilename(file); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    const MixerLibrary* mix = MixerLibrary::load(error);
    if (!mix) {
        return nullptr;
    }
    if (mix->initSubSystem(SDL_INIT_AUDIO) != 0) {
        error = mix->lastError();
        return nullptr;
    }
    mix->init(MIX_INIT_MP3);
    if (mix->openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        error = mix->lastError();
        mix->quit();
        mix->quitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->allocateChannels(kMixingChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
}

MixerAudioBackend::~MixerAudioBackend() {
    mix_.haltChannel(-1);
    freeMusic();
    for (auto& entry : effects_) {
        mix_.freeChunk(entry.second);
    }
    mix_.closeAudio();
    mix_.quit();
    mix_.quitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::effect(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) {
        return it->second;
    }
    if (unreadable_.count(file)) {
        return nullptr;
    }
    // A refused name was already logged by FileUtils.
    const std::string path = fullPath(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : mix_.loadWavRw(mix_.rwFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        if (!path.empty()) {
            log("AudioEngine: cannot load effect \"%s\": %s", file.c_str(), mix_.lastError());
        }
        unreadable_.insert(file);
        return nullptr;
    }
    effects_[file] = chunk;
    return chunk;
}

void MixerAudioBackend::preloadEffect(const std::string& file) { effect(file); }

void MixerAudioBackend::unloadEffect(const std::string& file) {
    auto it = effects_.find(file);
    if (it == effects_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kMixingChannels; ++channel) {
        if (mix_.getChunk(channel) == it->second) {
            mix_.haltChannel(channel);
        }
    }
    mix_.freeChunk(it->second);
    effects_.erase(it);
}

unsigned MixerAudioBackend::playEffect(const std::string& file) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) {
        return 0;
    }
    const int channel = mix_.playChannelTimed(-1, chunk, 0, -1);
    if (channel < 0) {
        return 0;  // every channel busy: this effect is simply not heard
    }
    mix_.volume(channel, effectsVolume_);
    // Ids are not reused; the map only remembers the latest id per channel.
    for (auto it = channels_.begin(); it != channels_.end();) {
        it = it->second == channel ? channels_.erase(it) : std::next(it);
    }
    channels_[++lastEffectId_] = channel;
    return lastEffectId_;
}

int MixerAudioBackend::channelOfEffect(unsigned id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? -1 : it->second;
}

void MixerAudioBackend::stopAllEffects() { mix_.haltChannel(-1); }

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    mix_.volume(-1, effectsVolume_);
}

void MixerAudioBackend::freeMusic() {
    if (music_) {
        mix_.haltMusic();
        mix_.freeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

bool MixerAudioBackend::loadMusic(const std::string& file) {
    if (music_ && musicFile_ == file) {
        return true;
    }
    freeMusic();
    const std::string path = fullPath(file);
    music_ = path.empty() ? nullptr : mix_.loadMusic(path.c_str());
    if (!music_) {
        if (!path.empty()) {
            log("AudioEngine: cannot load music \"%s\": %s", file.c_str(), mix_.lastError());
        }
        return false;
    }
    musicFile_ = file;
    return true;
}

void MixerAudioBackend::preloadBackgroundMusic(const std::string& file) {
    if (!mix_.playingMusic()) {
        loadMusic(file);
    }
}

void MixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!loadMusic(file)) {
        return;
    }
    if (mix_.playMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music \"%s\": %s", file.c_str(), mix_.lastError());
    }
}

void MixerAudioBackend::stopBackgroundMusic() { mix_.haltMusic(); }

void MixerAudioBackend::pauseBackgroundMusic() { mix_.pauseMusic(); }

void MixerAudioBackend::resumeBackgroundMusic() { mix_.resumeMusic(); }

void MixerAudioBackend::setBackgroundMusicVolume(float volume) { mix_.volumeMusic(mixerVolume(volume)); }

bool MixerAudioBackend::isBackgroundMusicPlaying() const { return mix_.playingMusic() && !mix_.pausedMusic(); }

}  // namespace engine
