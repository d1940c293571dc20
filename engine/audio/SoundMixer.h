#pragma once
// The mixing of the game's sound, as plain code: no device, no threads. The
// device calls mix() on its audio thread and every other call with that
// thread held off (AudioDevice), so nothing here locks.
//
// Everything is in one format: 44100 Hz, stereo, signed 16-bit samples, the
// two channels interleaved. Effects play on 16 channels, whole clips decoded
// ahead; each play gets a new id (never reused), or 0 when every channel is
// busy. The music is one stream pulled as it plays, once or looping; it is
// stopped, playing, paused or finished (it ran out without loop). The
// effects and the music each have a volume (0..1, applied as they mix, so
// a change reaches what already plays); the sum is clipped to 16 bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Interleaved stereo samples in the mixing format.
using PcmClip = std::vector<int16_t>;

// The music as the mixer pulls it.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Writes up to `frames` frames (a frame is both channels' samples) and
    // returns how many; 0 once the stream has ended.
    virtual size_t read(int16_t* interleaved, size_t frames) = 0;
    // Goes back to the stream's start.
    virtual void rewind() = 0;
};

class SoundMixer {
public:
    static constexpr int kEffectChannels = 16;
    enum class MusicState { Stopped, Playing, Paused, Finished };

    // The id of the play, or 0 when every channel is busy or the clip holds
    // no frame.
    unsigned playEffect(std::shared_ptr<const PcmClip> clip);
    // The channel the effect plays on, or -1 once it ended or was halted.
    int channelOfEffect(unsigned id) const;
    int busyChannels() const;
    void stopAllEffects();
    // Halts the channels playing `clip` (before it is freed).
    void stopEffectsPlaying(const PcmClip* clip);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Makes `music` the stream (stopped) and hands back the one it replaces,
    // for the caller to destroy outside the audio thread's hold.
    std::unique_ptr<MusicSource> setMusic(std::unique_ptr<MusicSource> music);
    bool hasMusic() const { return music_ != nullptr; }
    // From the stream's start; nothing without a stream.
    void playMusic(bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    MusicState musicState() const { return musicState_; }

    // Fills `out` with `frames` mixed frames; channels whose effect ends
    // become free, music that runs out loops or finishes.
    void mix(int16_t* out, size_t frames);

private:
    struct Channel {
        std::shared_ptr<const PcmClip> clip;
        size_t position = 0;  // in samples
        unsigned id = 0;
    };
    static constexpr size_t kBlockFrames = 512;

    void mixBlock(int16_t* out, size_t frames);
    void addEffects(int32_t* sum, size_t frames);
    void addMusic(int32_t* sum, size_t frames);
    // Reads up to `frames` frames of music, looping or finishing at its end.
    size_t pullMusic(int16_t* into, size_t frames);

    std::array<Channel, kEffectChannels> channels_;
    unsigned lastEffectId_ = 0;
    float effectsVolume_ = 1.0f;
    int effectsGain_ = 256;  // effectsVolume_ in 1/256ths
    std::unique_ptr<MusicSource> music_;
    MusicState musicState_ = MusicState::Stopped;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    int musicGain_ = 256;
};

}  // namespace engine
