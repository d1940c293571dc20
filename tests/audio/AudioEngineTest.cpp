// AudioEngine against a real device (our mixer on SDL's dummy driver, which
// pulls the sound as a sound card would) and the recording null backend.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AudioFixture.h"
#include "SoundFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"

using engine::AudioCall;
using engine::AudioEngine;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AudioEngineTest : public AudioFixture {};

TEST_F(AudioEngineTest, DummyDeviceOpensTheMixerWithoutALogLine) {
    // The mixer() call creates the engine, under the dummy driver that SetUp() put in the
    // environment. The log check below therefore covers the opening of the device.
    ASSERT_NE(mixer(), nullptr);
    EXPECT_EQ(AudioEngine::getInstance()->getNullBackend(), nullptr);
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(AudioEngineTest, MissingDeviceFallsBackToTheNullBackendWithOneLogLine) {
    // The driver name has to be set before getInstance() creates the engine. TearDown() puts the
    // dummy driver back for the next test.
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_NE(audio->getNullBackend(), nullptr);
    // This is an ASSERT because the next line reads logLines_[0], which does not exist if nothing
    // was logged.
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("no audio device"), std::string::npos) << logLines_[0];

    // Neither call may add a log line, even though music.mp3 does not exist in the test's
    // resources root.
    audio->playEffect("pang.mp3");
    audio->playBackgroundMusic("music.mp3", true);
    EXPECT_EQ(logLines_.size(), 1u) << "the null backend itself never logs";
    EXPECT_EQ(audio->recordedCalls().size(), 2u);
}

TEST_F(AudioEngineTest, NullBackendRequestedByEnvironmentIsSilentlyChosen) {
    // Set before the engine exists, like the driver name above; SetUp() unsets it again for the
    // next test. Unlike the missing device, a null backend that was asked for is not worth a log
    // line.
    setenv("ORCHARDPOP_AUDIO", "null", 1);
    EXPECT_NE(AudioEngine::getInstance()->getNullBackend(), nullptr);
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(AudioEngineTest, EffectsArePreloadedOnceAndEachPlayGetsItsOwnId) {
    ASSERT_NE(mixer(), nullptr);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("pang.mp3");
    EXPECT_TRUE(mixer()->isEffectLoaded("pang.mp3"));

    // Ids start above 0 because 0 is what playEffect() returns when nothing could be played. The
    // second id must be greater than the first, not just different.
    const unsigned first = audio->playEffect("pang.mp3");
    const unsigned second = audio->playEffect("pang.mp3");
    EXPECT_GT(first, 0u);
    EXPECT_GT(second, first);
    // The channels are asked for straight after the plays, since an effect that has ended reports
    // -1 instead of a channel.
    EXPECT_NE(mixer()->channelOfEffect(first), mixer()->channelOfEffect(second))
        << "two effects at once play on two channels";

    // The two plays may still be sounding when their file is unloaded.
    audio->unloadEffect("pang.mp3");
    EXPECT_FALSE(mixer()->isEffectLoaded("pang.mp3"));
    EXPECT_GT(audio->playEffect("pang.mp3"), 0u) << "an unloaded effect loads again on its next play";
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(AudioEngineTest, Mp3MusicLoopsPausesResumesAndStops) {
    sound_fixtures::writeWav(root_ + "/tone.wav", 0.15);
    // The skip ends the test here, before the engine is created, so a machine without the encoder
    // reports a skip and not a failure.
    if (!sound_fixtures::encodeMp3(root_ + "/tone.wav", root_ + "/tone.mp3")) {
        GTEST_SKIP() << "lame is not installed (tools/bootstrap installs it); no MP3 fixture";
    }
    ASSERT_NE(mixer(), nullptr);
    AudioEngine* audio = AudioEngine::getInstance();

    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The wait is four times the length of the file, so music played once would have ended well
    // within it. This line takes the full 0.6 s when it passes.
    EXPECT_FALSE(musicStopsWithin(0.6)) << "looping music outlasts its 0.15 s file";
    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, the same answer as for stopped music.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("tone.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Here the 3 s are just an upper limit: the helper returns as soon as the music has ended.
    EXPECT_TRUE(musicStopsWithin(3.0)) << "music without loop ends by itself";

    EXPECT_GT(audio->playEffect("tone.mp3"), 0u) << "an MP3 also works as an effect";
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(AudioEngineTest, PreloadedMusicWaitsAndNeverInterruptsMusicThatPlays) {
    ASSERT_NE(mixer(), nullptr);
    // Both files have to be real sounds in the root, because the test asks the mixer which file it
    // has loaded.
    copyGameSound("readygo.mp3", "theme.mp3");
    copyGameSound("coin.mp3", "other.mp3");
    AudioEngine* audio = AudioEngine::getInstance();

    audio->preloadBackgroundMusic("theme.mp3");
    EXPECT_EQ(mixer()->loadedMusic(), "theme.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "preloading does not play";

    audio->playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A preload during playback is ignored: the music goes on and theme.mp3 stays the loaded file.
    audio->preloadBackgroundMusic("other.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(mixer()->loadedMusic(), "theme.mp3");
    // isBackgroundMusicPlaying() is false while paused, so that answer alone cannot decide whether
    // a preload may replace the loaded music.
    audio->pauseBackgroundMusic();
    audio->preloadBackgroundMusic("other.mp3");
    EXPECT_EQ(mixer()->loadedMusic(), "theme.mp3") << "paused music is not replaced either";

    // Playing, unlike preloading, does replace paused music.
    audio->playBackgroundMusic("other.mp3", true);
    EXPECT_EQ(mixer()->loadedMusic(), "other.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(logLines_.empty());
}

// The dummy driver pulls the sound on SDL's audio thread as a sound card
// would: an effect frees its channel once it has played, music played once
// ends by itself, looping music goes on.
TEST_F(AudioEngineTest, TheDevicePlaysEffectsAndMusicToTheirEnd) {
    ASSERT_NE(mixer(), nullptr);
    copyGameSound("coin.mp3", "coin.mp3");  // 0.5 s
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned id = audio->playEffect("pang.mp3");
    ASSERT_GT(id, 0u);
    EXPECT_GE(mixer()->channelOfEffect(id), 0);
    // Polls every 10 ms for up to 5 s, so a device that never finishes fails the test and does not
    // hang it. The condition is checked once more at the end, in case it became true during the
    // last sleep.
    const auto until = [](const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    };
    EXPECT_TRUE(until([&] { return mixer()->busyChannels() == 0; })) << "the 0.08 s effect played out";
    // Once the effect has played out, its id no longer maps to a channel and gives -1.
    EXPECT_EQ(mixer()->channelOfEffect(id), -1);

    audio->playBackgroundMusic("coin.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(musicStopsWithin(5.0)) << "music played once ends by itself";
    // The state tells music that ran to its end from music that was stopped by a call, which
    // isBackgroundMusicPlaying() cannot do.
    EXPECT_EQ(mixer()->musicState(), engine::SoundMixer::MusicState::Finished);

    audio->playBackgroundMusic("coin.mp3", true);
    // 1.2 s is more than two passes of the 0.5 s file.
    EXPECT_FALSE(musicStopsWithin(1.2)) << "looping music outlasts its 0.5 s file";
    EXPECT_TRUE(logLines_.empty());
}

// Bad sound files: one log line naming the file, nothing plays, no crash;
// later plays of the same file stay quiet.
TEST_F(AudioEngineTest, UnreadableSoundsLogOnceAndPlayNothing) {
    ASSERT_NE(mixer(), nullptr);
    // Four kinds of bad content: bytes that are no sound, an empty file, the first 100 bytes of a
    // real MP3, and a RIFF header followed by junk.
    sound_fixtures::writeBytes(root_ + "/garbage.mp3", std::string(3000, '\x5a'));
    sound_fixtures::writeBytes(root_ + "/empty.mp3", "");
    sound_fixtures::writeBytes(root_ + "/cut.mp3", sound_fixtures::gameSound("readygo.mp3").substr(0, 100));
    // The length of 20 is needed because the literal contains zero bytes; without it the string
    // would end after 5 characters. It adds up as 4 for RIFF, 4 for the size, 4 for WAVE and 8 of
    // junk.
    sound_fixtures::writeBytes(root_ + "/riff.mp3", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    AudioEngine* audio = AudioEngine::getInstance();

    // The last two names have no file written for them: one is absent from the root, the other
    // points outside it.
    const char* const broken[] = {"garbage.mp3", "empty.mp3", "cut.mp3", "riff.mp3", "missing.mp3", "../outside.mp3"};
    for (const char* name : broken) {
        SCOPED_TRACE(name);
        // Clearing for each name makes the count below cover exactly the play, preload and play of
        // this one file.
        logLines_.clear();
        EXPECT_EQ(audio->playEffect(name), 0u);
        audio->preloadEffect(name);
        EXPECT_EQ(audio->playEffect(name), 0u);
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(name), std::string::npos) << logLines_[0];
    }
    // The same names fail again as music, and each logs one more line although it was already
    // reported as an effect.
    for (const char* name : broken) {
        SCOPED_TRACE(name);
        logLines_.clear();
        audio->playBackgroundMusic(name, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // A failed load leaves the mixer with no music at all, shown by the empty name.
        EXPECT_EQ(mixer()->loadedMusic(), "");
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(name), std::string::npos) << logLines_[0];
    }
    EXPECT_GT(audio->playEffect("pang.mp3"), 0u) << "a good file still plays afterwards";
}

TEST_F(AudioEngineTest, NullBackendRecordsEveryCallInOrder) {
    AudioEngine* audio = AudioEngine::getInstance();
    // With the null backend the files named below need not exist in the root.
    audio->useNullBackend();
    audio->preloadEffect("music/coin.mp3");
    const unsigned a = audio->playEffect("music/readygo.mp3");
    const unsigned b = audio->playEffect("music/readygo.mp3");
    audio->preloadBackgroundMusic("music/1003.mp3");
    audio->playBackgroundMusic("music/1003.mp3", true);
    audio->setEffectsVolume(1.0f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->playBackgroundMusic("music/1003.mp3", false);
    audio->stopBackgroundMusic();
    audio->setBackgroundMusicVolume(0.25f);

    // The last field depends on the call: for playBackgroundMusic it is the loop flag as 1 or 0,
    // for the volume calls the volume, and for the others 0.
    const std::vector<AudioCall> expected = {
        {"preloadEffect", "music/coin.mp3", 0},
        {"playEffect", "music/readygo.mp3", 0},
        {"playEffect", "music/readygo.mp3", 0},
        {"preloadBackgroundMusic", "music/1003.mp3", 0},
        {"playBackgroundMusic", "music/1003.mp3", 1},
        {"setEffectsVolume", "", 1.0f},
        {"pauseBackgroundMusic", "", 0},
        {"resumeBackgroundMusic", "", 0},
        {"playBackgroundMusic", "music/1003.mp3", 0},
        {"stopBackgroundMusic", "", 0},
        {"setBackgroundMusicVolume", "", 0.25f},
    };
    EXPECT_EQ(audio->recordedCalls(), expected);
    // Even without sound, plays get ids above 0 that differ, so callers can treat both backends
    // alike.
    EXPECT_GT(a, 0u);
    EXPECT_NE(a, b);

    audio->clearRecordedCalls();
    EXPECT_TRUE(audio->recordedCalls().empty());
}

TEST_F(AudioEngineTest, CallsAreRecordedWhileTheMixerPlays) {
    ASSERT_NE(mixer(), nullptr);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("pang.mp3");
    audio->playEffect("pang.mp3");
    // The record shows 1.0 for this call, so the volume is clamped before it is recorded.
    audio->setEffectsVolume(2.0f);
    // There is no music.mp3 in the root, yet this call and the pause after it are both recorded:
    // the record holds what was asked for, not what succeeded.
    audio->playBackgroundMusic("music.mp3", false);
    audio->pauseBackgroundMusic();
    const std::vector<AudioCall> expected = {
        {"preloadEffect", "pang.mp3", 0},        {"playEffect", "pang.mp3", 0},   {"setEffectsVolume", "", 1.0f},
        {"playBackgroundMusic", "music.mp3", 0}, {"pauseBackgroundMusic", "", 0},
    };
    EXPECT_EQ(audio->recordedCalls(), expected);
}

TEST_F(AudioEngineTest, TheRecordKeepsOnlyTheLatestCalls) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->useNullBackend();
    const size_t extra = 3;
    // Three calls more than fit, so 0.wav, 1.wav and 2.wav drop out and 3.wav becomes the oldest.
    // The newest is numbered capacity + 2, because counting starts at 0.
    for (size_t i = 0; i < engine::AudioCallLog::kCapacity + extra; ++i) {
        audio->playEffect(std::to_string(i) + ".wav");
    }
    const std::vector<AudioCall> calls = audio->recordedCalls();
    ASSERT_EQ(calls.size(), engine::AudioCallLog::kCapacity);
    EXPECT_EQ(calls.front().file, std::to_string(extra) + ".wav");
    EXPECT_EQ(calls.back().file, std::to_string(engine::AudioCallLog::kCapacity + extra - 1) + ".wav");
    // The null backend's own list obeys the same limit.
    EXPECT_EQ(audio->getNullBackend()->calls().size(), engine::AudioCallLog::kCapacity);
}

TEST_F(AudioEngineTest, NullBackendTracksWhetherMusicPlays) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->useNullBackend();
    // The steps run in order on one engine, so each row's answer depends on the rows before it;
    // inserting or moving a row changes what later ones mean. A plain function pointer is enough
    // because the lambdas capture nothing.
    struct Step {
        void (*action)(AudioEngine*);
        bool playing;
    };
    const Step steps[] = {
        {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, false},  // nothing to pause yet
        {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, false},
        {[](AudioEngine* a) { a->playBackgroundMusic("m.mp3", true); }, true},
        {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, false},
        {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, true},
        {[](AudioEngine* a) { a->stopBackgroundMusic(); }, false},
        {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, false},  // stopped music does not come back
    };
    int index = 0;
    for (const Step& step : steps) {
        step.action(audio);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.playing) << "step " << index;
        ++index;
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->useNullBackend();
    // Covers a value inside the range, one beyond each end, and both ends themselves, which must
    // be kept as they are: 1.5 becomes 1 and -0.2 becomes 0.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c.given);
        audio->setBackgroundMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.given;
        // The last recorded call is the setBackgroundMusicVolume() just made, so its value is the
        // one compared.
        EXPECT_FLOAT_EQ(audio->recordedCalls().back().value, c.kept) << "the backend gets the clamped value";
    }
}

}  // namespace
