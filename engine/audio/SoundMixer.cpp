/*
 * Mixes up to 16 effect clips and one music stream into 16-bit stereo. mix() cuts the request into
 * blocks; each block starts as silence in a 32-bit buffer, gets the effects and then the music
 * added, and is clipped on the way out. A channel is free exactly when its clip pointer is null,
 * so starting, ending and halting an effect all work through that pointer.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
// Turns a volume into 1/256ths so samples are scaled with integers: 1.0 gives 256, which leaves a
// sample unchanged, and 0.5 gives 128.
int gainOf(float volume) { return static_cast<int>(std::lround(volume * 256.0f)); }

}  // namespace

unsigned SoundMixer::playEffect(std::shared_ptr<const PcmClip> clip) {
    if (!clip || clip->size() < kMixChannels) {
        return 0;
    }
    for (Channel& channel : channels_) {
        if (!channel.clip) {
            channel.clip = std::move(clip);
            channel.position = 0;
            // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
            channel.id = ++lastEffectId_;
            return channel.id;
        }
    }
    return 0;
}

int SoundMixer::channelOfEffect(unsigned id) const {
    for (int i = 0; i < kEffectChannels; ++i) {
        // The clip must be tested too, because a channel that has ended keeps its old id.
        if (channels_[i].clip && channels_[i].id == id) return i;
    }
    return -1;
}

int SoundMixer::busyChannels() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.clip != nullptr; }));
}

void SoundMixer::stopAllEffects() {
    for (Channel& channel : channels_) channel.clip.reset();
}

void SoundMixer::stopEffectsPlaying(const PcmClip* clip) {
    for (Channel& channel : channels_) {
        if (channel.clip.get() == clip) channel.clip.reset();
    }
}

void SoundMixer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    effectsGain_ = gainOf(effectsVolume_);
}

std::unique_ptr<MusicSource> SoundMixer::setMusic(std::unique_ptr<MusicSource> music) {
    std::swap(music_, music);
    // A new stream waits for playMusic(). Since that call refuses a null stream, the Playing state
    // implies that music_ is set, which pullMusic() relies on.
    musicState_ = MusicState::Stopped;
    return music;
}

void SoundMixer::playMusic(bool loop) {
    if (!music_) return;
    music_->rewind();
    musicLoops_ = loop;
    musicState_ = MusicState::Playing;
}

void SoundMixer::stopMusic() { musicState_ = MusicState::Stopped; }

void SoundMixer::pauseMusic() {
    // Only a playing stream can be paused, so resumeMusic() cannot restart one that was stopped or
    // has finished.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void SoundMixer::resumeMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void SoundMixer::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    musicGain_ = gainOf(musicVolume_);
}

void SoundMixer::mix(int16_t* out, size_t frames) {
    while (frames > 0) {
        // The block buffers hold 512 frames, so a request for 1000 is mixed as 512 and then 488.
        const size_t block = std::min(frames, kBlockFrames);
        mixBlock(out, block);
        out += block * kMixChannels;
        frames -= block;
    }
}

void SoundMixer::mixBlock(int16_t* out, size_t frames) {
    int32_t sum[kBlockFrames * kMixChannels] = {};
    addEffects(sum, frames);
    addMusic(sum, frames);
    for (size_t i = 0; i < frames * kMixChannels; ++i) {
        // Clipping waits until all sources are in: 30000 + 10000 - 15000 gives 25000, where
        // clipping after each step would give 17767. Seventeen 16-bit sources cannot overflow the
        // 32-bit sum.
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
    }
}

void SoundMixer::addEffects(int32_t* sum, size_t frames) {
    for (Channel& channel : channels_) {
        if (!channel.clip) continue;
        const PcmClip& pcm = *channel.clip;
        // Counted in samples, not frames, and limited to what is left of the clip; the rest of the
        // block gets nothing from this channel.
        const size_t count = std::min(frames * kMixChannels, pcm.size() - channel.position);
        const int16_t* from = pcm.data() + channel.position;
        for (size_t i = 0; i < count; ++i) {
            sum[i] += from[i] * effectsGain_ / 256;
        }
        channel.position += count;
        if (channel.position >= pcm.size()) channel.clip.reset();  // the channel is free again
    }
}

void SoundMixer::addMusic(int32_t* sum, size_t frames) {
    if (musicState_ != MusicState::Playing) return;
    int16_t block[kBlockFrames * kMixChannels];
    const size_t got = pullMusic(block, frames);
    for (size_t i = 0; i < got * kMixChannels; ++i) {
        sum[i] += block[i] * musicGain_ / 256;
    }
}

size_t SoundMixer::pullMusic(int16_t* into, size_t frames) {
    size_t got = 0;
    bool rewound = false;  // an empty stream must not loop forever
    while (got < frames) {
        // A stream may deliver less than asked. With 512 frames wanted and 200 left in a looping
        // stream, the next read gives 0, the stream is rewound and the remaining 312 come from its
        // start.
        const size_t read = music_->read(into + got * kMixChannels, frames - got);
        if (read > 0) {
            got += read;
            rewound = false;
            continue;
        }
        // A second 0 right after a rewind means the stream holds nothing, so it finishes even when
        // looping. Frames already read are still mixed.
        if (!musicLoops_ || rewound) {
            musicState_ = MusicState::Finished;
            break;
        }
        music_->rewind();
        rewound = true;
    }
    return got;
}

}  // namespace engine
