// The mixer's rules on synthetic sound: no device, no decoder. A clip holds
// one value in every sample, a ramp source the index of each frame, so a
// mixed sample shows what was summed and where the music stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/SoundMixer.h"

using engine::MusicSource;
using engine::PcmClip;
using engine::SoundMixer;
using MusicState = SoundMixer::MusicState;

namespace {

// Multiplies by the channel count, so clipOf(10, v) lasts ten frames with v in both channels. Zero
// frames give a clip that is empty but not null, a case playEffect has to refuse separately from
// nullptr.
std::shared_ptr<const PcmClip> clipOf(size_t frames, int16_t value) {
    return std::make_shared<PcmClip>(frames * engine::kMixChannels, value);
}

// Frame i of the stream holds i + 1 in both channels, so silence (0) never
// looks like music.
class RampMusic : public MusicSource {
public:
    // `rewinds` is optional and only borrowed: the counter belongs to the test and must outlive
    // the source.
    explicit RampMusic(size_t frames, int* rewinds = nullptr) : frames_(frames), rewinds_(rewinds) {}
    size_t read(int16_t* interleaved, size_t frames) override {
        // position_ never passes frames_, so the unsigned subtraction cannot wrap. A short count
        // tells the mixer that the stream has ended: of 300 frames, a second read of 200 returns
        // 100 and a third returns 0.
        const size_t count = std::min(frames, frames_ - position_);
        for (size_t i = 0; i < count; ++i) {
            // The value has to fit in 16 bits, so a ramp stays readable up to frame 32766. The
            // longest one used here has 5000 frames.
            interleaved[2 * i] = interleaved[2 * i + 1] = static_cast<int16_t>(position_ + i + 1);
        }
        position_ += count;
        return count;
    }
    void rewind() override {
        position_ = 0;
        if (rewinds_) ++*rewinds_;
    }

private:
    size_t frames_;
    size_t position_ = 0;
    int* rewinds_;
};

// The left channel of `frames` mixed frames (the right one is checked equal).
std::vector<int> mixLeft(SoundMixer& mixer, size_t frames) {
    // The buffer starts with a value other than 0, so a mixer that left samples untouched instead
    // of writing silence would fail the tests that expect 0.
    std::vector<int16_t> out(frames * engine::kMixChannels, 12345);
    mixer.mix(out.data(), frames);
    std::vector<int> left;
    for (size_t i = 0; i < frames; ++i) {
        // A non-fatal check, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns a vector.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        left.push_back(out[2 * i]);
    }
    return left;
}

TEST(SoundMixer, SumsEffectsAndMusicAtTheirVolumesClippedTo16Bits) {
    const struct {
        const char* what;
        std::vector<int16_t> effects;
        float effectsVolume;
        float musicVolume;  // the music's first frame holds 1000 (after a 999-frame lead-in)
        bool music;
        int expected;
    } cases[] = {
        {"nothing plays: silence", {}, 1.0f, 1.0f, false, 0},
        {"one effect", {1000}, 1.0f, 1.0f, false, 1000},
        {"two effects add up", {1000, -3000}, 1.0f, 1.0f, false, -2000},
        {"loud effects clip high", {20000, 20000}, 1.0f, 1.0f, false, 32767},
        {"loud effects clip low", {-20000, -20000}, 1.0f, 1.0f, false, -32768},
        {"the effects volume scales every effect", {1000, 3000}, 0.5f, 1.0f, false, 2000},
        {"effects at volume 0 are not heard", {1000}, 0.0f, 1.0f, true, 1000},
        {"music and an effect add up", {500}, 1.0f, 1.0f, true, 1500},
        {"the music volume scales the music only", {500}, 1.0f, 0.25f, true, 750},
        {"music at volume 0 is not heard", {500}, 1.0f, 0.0f, true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMixer mixer;
        for (int16_t value : c.effects) ASSERT_GT(mixer.playEffect(clipOf(10, value)), 0u);
        mixer.setEffectsVolume(c.effectsVolume);
        mixer.setMusicVolume(c.musicVolume);
        // The music's first 999 frames are mixed away so that the next one holds 1000, a round
        // number to scale. The clips last only 10 frames and run out on the way, so they are
        // played again to sound together with that frame. With an effect of 500 and a music volume
        // of 0.25 the sum is 500 + 250 = 750.
        if (c.music) {
            mixer.setMusic(std::make_unique<RampMusic>(5000));
            mixer.playMusic(false);
            std::vector<int16_t> leadIn(999 * engine::kMixChannels);
            mixer.mix(leadIn.data(), 999);  // the effects (10 frames) end in it
            for (int16_t value : c.effects) ASSERT_GT(mixer.playEffect(clipOf(10, value)), 0u);
        }
        EXPECT_EQ(mixLeft(mixer, 1).front(), c.expected);
    }
}

TEST(SoundMixer, SixteenChannelsEachPlayANewIdAndFreeThemselvesAtTheClipsEnd) {
    SoundMixer mixer;
    EXPECT_EQ(mixer.playEffect(clipOf(0, 1)), 0u) << "an empty clip plays nothing";
    EXPECT_EQ(mixer.playEffect(nullptr), 0u);
    std::vector<unsigned> ids;
    for (int i = 0; i < SoundMixer::kEffectChannels; ++i) {
        // Each clip is one frame longer than the one before, so the channels run out one at a
        // time, starting with channel 0.
        ids.push_back(mixer.playEffect(clipOf(100 + i, 1)));
        EXPECT_EQ(mixer.channelOfEffect(ids.back()), i);
    }
    // is_sorted also accepts equal neighbours, so the adjacent_find check below is what rules out
    // a repeated id.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every play has its own id";
    EXPECT_GT(ids.front(), 0u);
    EXPECT_EQ(mixer.playEffect(clipOf(10, 1)), 0u) << "every channel busy";
    // Every clip holds 1, so the mixed sample counts the channels being heard.
    EXPECT_EQ(mixLeft(mixer, 1).front(), SoundMixer::kEffectChannels);

    // One frame was mixed above, so these 99 bring the total to 100. The shortest clip is still
    // heard in the last of them, and its channel must be free as soon as the call returns, not at
    // the next mix.
    EXPECT_EQ(mixLeft(mixer, 99).back(), SoundMixer::kEffectChannels);
    EXPECT_EQ(mixer.busyChannels(), SoundMixer::kEffectChannels - 1) << "the 100-frame clip ended exactly";
    EXPECT_EQ(mixer.channelOfEffect(ids.front()), -1);
    const unsigned next = mixer.playEffect(clipOf(10, 1));
    EXPECT_GT(next, ids.back()) << "ids are not reused";
    EXPECT_EQ(mixer.channelOfEffect(next), 0) << "the freed channel plays it";

    // Longer than what is left of any clip, so every channel runs out within this one call.
    mixLeft(mixer, 200);
    EXPECT_EQ(mixer.busyChannels(), 0);
    EXPECT_EQ(mixLeft(mixer, 1).front(), 0);
}

TEST(SoundMixer, StoppingHaltsTheChannelsOfAClipOrAll) {
    SoundMixer mixer;
    const auto kept = clipOf(100, 10);
    const auto unloaded = clipOf(100, 1000);
    const unsigned keptId = mixer.playEffect(kept);
    mixer.playEffect(unloaded);
    mixer.playEffect(unloaded);
    // Channels are matched by the address of their clip, so both plays of `unloaded` stop at once,
    // while `kept` goes on although its length is the same.
    mixer.stopEffectsPlaying(unloaded.get());
    EXPECT_EQ(mixer.busyChannels(), 1);
    EXPECT_GE(mixer.channelOfEffect(keptId), 0);
    EXPECT_EQ(mixLeft(mixer, 1).front(), 10) << "only the other clip is still heard";
    mixer.stopAllEffects();
    EXPECT_EQ(mixer.busyChannels(), 0);
    EXPECT_EQ(mixLeft(mixer, 1).front(), 0);
}

TEST(SoundMixer, MusicPlaysOnceOrLoopsAndPausesWhereItStands) {
    SoundMixer mixer;
    mixer.playMusic(true);
    EXPECT_EQ(mixer.musicState(), MusicState::Stopped) << "no stream, nothing to play";

    int rewinds = 0;
    EXPECT_EQ(mixer.setMusic(std::make_unique<RampMusic>(300, &rewinds)), nullptr);
    mixer.playMusic(false);
    EXPECT_EQ(mixLeft(mixer, 200).back(), 200);
    // The stream has 100 frames left, holding 201 to 300, so index 99 is its last frame and the
    // other half of the buffer must be filled with silence.
    std::vector<int> rest = mixLeft(mixer, 200);
    EXPECT_EQ(rest[99], 300);
    EXPECT_EQ(rest[100], 0) << "silence after the end";
    EXPECT_EQ(mixer.musicState(), MusicState::Finished);

    // Forgets the rewinds of the first playing, so that the count below covers the looped one
    // alone.
    rewinds = 0;
    mixer.playMusic(true);
    // 700 frames are 300 + 300 + 100: one rewind when the music starts and one at each of the two
    // ends crossed, and the last frame holds 100.
    const std::vector<int> looped = mixLeft(mixer, 700);
    EXPECT_EQ(looped[299], 300);
    EXPECT_EQ(looped[300], 1) << "the loop goes on from the start without a gap";
    EXPECT_EQ(looped[699], 100);
    EXPECT_EQ(rewinds, 3) << "started once, looped twice";
    EXPECT_EQ(mixer.musicState(), MusicState::Playing);

    mixer.pauseMusic();
    EXPECT_EQ(mixer.musicState(), MusicState::Paused);
    // Mixing while paused gives silence and must not read from the stream. The last frame heard
    // held 100, so 101 has to come next after resuming.
    EXPECT_EQ(mixLeft(mixer, 50).back(), 0);
    mixer.resumeMusic();
    EXPECT_EQ(mixLeft(mixer, 1).front(), 101) << "resumed where it was paused";

    mixer.stopMusic();
    EXPECT_EQ(mixer.musicState(), MusicState::Stopped);
    mixer.resumeMusic();
    EXPECT_EQ(mixer.musicState(), MusicState::Stopped) << "stopped music does not resume";
    EXPECT_EQ(mixLeft(mixer, 1).front(), 0);
    mixer.playMusic(false);
    EXPECT_EQ(mixLeft(mixer, 1).front(), 1) << "played again from the start";

    EXPECT_NE(mixer.setMusic(std::make_unique<RampMusic>(0)), nullptr) << "the replaced stream is handed back";
    EXPECT_EQ(mixer.musicState(), MusicState::Stopped);
    // read() returns 0 even after a rewind, so a loop that kept rewinding until the buffer was
    // full would never return. The mixer has to give up and report Finished.
    mixer.playMusic(true);
    EXPECT_EQ(mixLeft(mixer, 10).back(), 0);
    EXPECT_EQ(mixer.musicState(), MusicState::Finished) << "an empty stream does not loop forever";
}

TEST(SoundMixer, VolumesAreKeptInTheUnitRange) {
    SoundMixer mixer;
    // One value lies above the range and one below it, so both ends of the clamp are covered: 1.7
    // becomes 1 and -0.5 becomes 0.
    mixer.setEffectsVolume(1.7f);
    mixer.setMusicVolume(-0.5f);
    EXPECT_FLOAT_EQ(mixer.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.0f);
}

}  // namespace
