// AudioEngine told to open the device only when the host says so: calls
// before go to no device, openDeviceNow() (or a worker started by
// openDeviceInBackground()) opens the real mixer (on SDL's dummy driver) and
// what matters is replayed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "FreshProcess.h"
#include "SoundFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/FileUtils.h"

using engine::AudioCall;
using engine::AudioEngine;
using MusicState = engine::SoundMixer::MusicState;

namespace {

// Copies the sounds the tests share under the names they ask for. pang.mp3 is not among the copies
// although tests expect it on the mixer, so it has to come from AudioFixture.
class DeferredDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        copyGameSound("coin.mp3", "coin.mp3");
        // A real sound under a name of its own: it is preloaded and then unloaded before the
        // device opens, so if it is absent from the mixer, the unload was honoured and no file was
        // missing.
        copyGameSound("pop.mp3", "gone.mp3");
        copyGameSound("readygo.mp3", "theme.mp3");
    }

    // The request has to come before getInstance() creates the engine, since a running engine
    // refuses it with a log line. A test that may already have an engine calls destroyInstance()
    // first. It is static so that the captureless lambdas in the tables below can call it.
    static AudioEngine* deferredEngine() {
        AudioEngine::deferDeviceOpening();
        return AudioEngine::getInstance();
    }
};

TEST_F(DeferredDeviceTest, CallsBeforeOpeningReachNoDeviceAndAreReplayedOnTheMixer) {
    // The check that libmpg123 is not yet mapped holds only in a process where no earlier test has
    // opened the device, hence the separate process.
    if (!fresh_process::isFreshCopy()) {
        EXPECT_TRUE(fresh_process::runCurrentTest());
        return;
    }
    AudioEngine* audio = deferredEngine();
    audio->setEffectsVolume(0.5f);
    audio->preloadEffect("pang.mp3");
    // gone.mp3 sits between two effects that stay, so the later unload must take out this one and
    // leave its neighbours.
    audio->preloadEffect("gone.mp3");
    audio->preloadEffect("coin.mp3");
    audio->unloadEffect("gone.mp3");
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic("theme.mp3", true);
    // The 0 is what the caller gets for an effect that was not started. The call is still recorded
    // and is the first of the two playEffect entries in the expected list.
    EXPECT_EQ(audio->playEffect("coin.mp3"), 0u) << "nothing is heard before the device opens";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the game sees the music as started";
    EXPECT_TRUE(audio->isDeviceOpeningDeferred());
    // While deferred the engine is on neither backend: there is no null backend to query and no
    // mixer either.
    EXPECT_EQ(audio->getNullBackend(), nullptr);
    EXPECT_EQ(mixer(), nullptr);
    EXPECT_FALSE(fresh_process::isLibraryMapped("libmpg123")) << "the decoder library is loaded only to open";

    audio->openDeviceNow();
    EXPECT_TRUE(fresh_process::isLibraryMapped("libmpg123"));
    EXPECT_FALSE(audio->isDeviceOpeningDeferred());
    // ASSERT rather than EXPECT, because the checks that follow dereference the mixer.
    ASSERT_NE(mixer(), nullptr);
    EXPECT_TRUE(mixer()->isEffectLoaded("pang.mp3"));
    EXPECT_TRUE(mixer()->isEffectLoaded("coin.mp3"));
    EXPECT_FALSE(mixer()->isEffectLoaded("gone.mp3")) << "unloaded before the device opened";
    EXPECT_EQ(mixer()->loadedMusic(), "theme.mp3");
    EXPECT_EQ(mixer()->musicState(), MusicState::Playing);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(mixer()->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(mixer()->effectsVolume(), 0.5f);
    EXPECT_GT(audio->playEffect("coin.mp3"), 0u);

    // The number in each entry holds the volume, or the loop flag as 1 or 0, and stays 0 where a
    // call has neither. Eight calls come before opening and one after it, which makes nine. A
    // replay that was recorded too would lengthen the list.
    const std::vector<AudioCall> expected = {
        {"setEffectsVolume", "", 0.5f},          {"preloadEffect", "pang.mp3", 0},
        {"preloadEffect", "gone.mp3", 0},        {"preloadEffect", "coin.mp3", 0},
        {"unloadEffect", "gone.mp3", 0},         {"setBackgroundMusicVolume", "", 0.25f},
        {"playBackgroundMusic", "theme.mp3", 1}, {"playEffect", "coin.mp3", 0},
        {"playEffect", "coin.mp3", 0},
    };
    EXPECT_EQ(audio->recordedCalls(), expected) << "recorded as made, the replay is not recorded again";
    EXPECT_TRUE(logLines_.empty());
}

// Whatever state the music was left in, the mixer ends up playing exactly
// when the deferred engine said it played.
TEST_F(DeferredDeviceTest, TheMusicOnTheMixerIsInTheStateTheCallsLeftIt) {
    using Calls = std::function<void(AudioEngine*)>;
    // Paused and stopped music both answer false to isBackgroundMusicPlaying(), so the paused
    // column tells them apart on the mixer. The loaded column shows that stopping keeps the track
    // loaded, while an engine that was never asked for music has an empty name there.
    const struct {
        const char* name;
        Calls calls;
        bool playing;
        bool paused;
        const char* loaded;
    } cases[] = {
        {"played", [](AudioEngine* a) { a->playBackgroundMusic("theme.mp3", true); }, true, false, "theme.mp3"},
        {"paused after starting",
         [](AudioEngine* a) {
             a->playBackgroundMusic("theme.mp3", true);
             a->pauseBackgroundMusic();
         },
         false, true, "theme.mp3"},
        {"stopped",
         [](AudioEngine* a) {
             a->playBackgroundMusic("theme.mp3", true);
             a->stopBackgroundMusic();
         },
         false, false, "theme.mp3"},
        {"preloaded", [](AudioEngine* a) { a->preloadBackgroundMusic("theme.mp3"); }, false, false, "theme.mp3"},
        {"never asked", [](AudioEngine*) {}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an engine of its own: the one from the previous case is already open,
        // and deferring would be refused.
        AudioEngine::destroyInstance();
        AudioEngine* audio = deferredEngine();
        c.calls(audio);
        // The same expected value is checked before and after opening, so a game that polls this
        // sees no jump when the real device takes over.
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing) << "while deferred";
        audio->openDeviceNow();
        ASSERT_NE(mixer(), nullptr);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing) << "on the mixer";
        EXPECT_EQ(mixer()->musicState() == MusicState::Paused, c.paused);
        EXPECT_EQ(mixer()->loadedMusic(), c.loaded);
        // Resuming shows that the replay really started the track and then paused it; a track that
        // was merely loaded would also be silent up to here.
        if (c.paused) {
            audio->resumeBackgroundMusic();
            EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "paused music resumes";
        }
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(DeferredDeviceTest, WhileDeferredMusicPlayingAnswersAsTheNullBackendDoes) {
    AudioEngine* audio = deferredEngine();
    // The reference gets the same calls as the deferred engine, and its answer is the expected
    // one. No expected values are written down, so a change in the null backend's rules must be
    // matched by the deferred engine.
    engine::NullAudioBackend reference;
    // The order covers the edge cases: pausing before any music (step 0), preloading another track
    // over paused music and then resuming (steps 3 and 4), and resuming after a stop (step 6). No
    // device opens here, so m.mp3 and n.mp3 need not exist.
    const std::function<void(engine::AudioBackend&)> steps[] = {
        [](engine::AudioBackend& b) { b.pauseBackgroundMusic(); },
        [](engine::AudioBackend& b) { b.playBackgroundMusic("m.mp3", false); },
        [](engine::AudioBackend& b) { b.pauseBackgroundMusic(); },
        [](engine::AudioBackend& b) { b.preloadBackgroundMusic("n.mp3"); },
        [](engine::AudioBackend& b) { b.resumeBackgroundMusic(); },
        [](engine::AudioBackend& b) { b.stopBackgroundMusic(); },
        [](engine::AudioBackend& b) { b.resumeBackgroundMusic(); },
        [](engine::AudioBackend& b) { b.playBackgroundMusic("n.mp3", true); },
    };
    int index = 0;
    for (const auto& step : steps) {
        // Calls made through backend() have to reach the deferred engine's own bookkeeping,
        // because the next check asks the engine itself and not the backend.
        step(audio->backend());
        step(reference);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), reference.isBackgroundMusicPlaying()) << "step " << index;
        ++index;
    }
    EXPECT_TRUE(audio->isDeviceOpeningDeferred());
}

// The test helpers keep working in every state of the device.
TEST_F(DeferredDeviceTest, NullBackendAndDestroyWorkInEveryState) {
    // Three ways to reach a running engine. Switching to the null backend must give the same
    // result from each of them.
    const struct {
        const char* name;
        std::function<AudioEngine*()> start;
    } states[] = {
        {"opened at once", [] { return AudioEngine::getInstance(); }},
        {"deferred", [] { return deferredEngine(); }},
        {"deferred, then opened",
         [] {
             AudioEngine* audio = deferredEngine();
             audio->openDeviceNow();
             return audio;
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        AudioEngine::destroyInstance();
        AudioEngine* audio = state.start();
        // Leaves some history behind, so that the empty record after useNullBackend() shows the
        // switch dropped it.
        audio->playBackgroundMusic("theme.mp3", true);
        engine::NullAudioBackend* null = audio->useNullBackend();
        ASSERT_NE(null, nullptr);
        EXPECT_FALSE(audio->isDeviceOpeningDeferred());
        EXPECT_TRUE(audio->recordedCalls().empty());
        // In the deferred case this would be the first opening, in the others a late or repeated
        // one. In all three it must leave the null backend in place.
        audio->openDeviceNow();
        EXPECT_EQ(audio->getNullBackend(), null) << "a test's null backend is not replaced by a late open";
        audio->playEffect("pang.mp3");
        // Only the effect is listed. The music started before the switch is not replayed onto a
        // null backend that a test asked for.
        EXPECT_EQ(null->calls(), (std::vector<AudioCall>{{"playEffect", "pang.mp3", 0}}));

        AudioEngine::destroyInstance();
        // No getInstance() stands between the destruction and this check, so mixer() itself has to
        // bring up the next engine. The pointer in null belongs to the previous engine and is not
        // used past this point.
        EXPECT_NE(mixer(), nullptr) << "the next engine opens the device at once again";
        EXPECT_FALSE(AudioEngine::getInstance()->isDeviceOpeningDeferred());
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(DeferredDeviceTest, DeferringOnceTheEngineRunsChangesNothingAndSaysSo) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_NE(mixer(), nullptr);
    AudioEngine::deferDeviceOpening();
    // The count is asserted first because the next line indexes into the log.
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("deferDeviceOpening"), std::string::npos) << logLines_[0];
    EXPECT_FALSE(audio->isDeviceOpeningDeferred());
    EXPECT_NE(mixer(), nullptr);
    // The refusal must leave no pending request behind. If it did, the engine created next would
    // start deferred and have no mixer.
    AudioEngine::destroyInstance();
    EXPECT_NE(mixer(), nullptr) << "the refused deferral does not wait for the next engine";
}

TEST_F(DeferredDeviceTest, ADeferralNotTakenUpIsDroppedWithTheEngine) {
    // No engine exists yet, so the request is only pending. destroyInstance() has to clear it even
    // though there is no engine to destroy.
    AudioEngine::deferDeviceOpening();
    AudioEngine::destroyInstance();
    EXPECT_NE(mixer(), nullptr);
}

// Opening, at once or in the background, falls back to the null backend as a
// normal start does; the replay then reaches the null backend.
TEST_F(DeferredDeviceTest, OpeningWithoutADeviceReplaysOntoTheNullBackend) {
    // An unknown SDL driver is a failure and logs one line; asking for the null backend is a
    // choice and logs nothing. With both ways of opening, the two rows make four runs.
    const struct {
        const char* name;
        const char* variable;
        const char* value;
        size_t logLines;
    } cases[] = {
        {"no device", "SDL_AUDIODRIVER", "no_such_audio_driver", 1},
        {"null asked for", "ORCHARDPOP_AUDIO", "null", 0},
    };
    for (const auto& c : cases) {
        for (const bool inBackground : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inBackground ? ", in the background" : ", at once"));
            AudioEngine::destroyInstance();
            // The log is counted per run, so lines from the previous run must not carry over.
            logLines_.clear();
            AudioEngine* audio = deferredEngine();
            audio->preloadEffect("coin.mp3");
            // Set after the engine was created, so the setting has to be read when the device
            // opens. It is also set before the worker starts, since changing the environment while
            // another thread reads it is not thread-safe.
            setenv(c.variable, c.value, 1);
            if (inBackground) {
                audio->openDeviceInBackground();
                audio->playBackgroundMusic("theme.mp3", false);  // while the worker opens
                EXPECT_TRUE(updateUntilTakenUp());
            } else {
                audio->playBackgroundMusic("theme.mp3", false);
                audio->openDeviceNow();
            }
            // Restored only after the device was taken up, when the worker no longer reads the
            // environment. Both variables are reset whichever one the case changed, and the driver
            // goes back to dummy instead of being unset, so that SDL does not pick real hardware.
            unsetenv("ORCHARDPOP_AUDIO");
            setenv("SDL_AUDIODRIVER", "dummy", 1);

            ASSERT_NE(audio->getNullBackend(), nullptr);
            EXPECT_EQ(logLines_.size(), c.logLines);
            // Both calls must arrive in the order they were made, including the one issued while
            // the worker was opening.
            const std::vector<AudioCall> replayed = {{"preloadEffect", "coin.mp3", 0},
                                                     {"playBackgroundMusic", "theme.mp3", 0}};
            EXPECT_EQ(audio->getNullBackend()->calls(), replayed);
            EXPECT_TRUE(audio->isBackgroundMusicPlaying());
            // Two calls were made and both were replayed; a replay that was recorded as well would
            // give four.
            EXPECT_EQ(audio->recordedCalls().size(), 2u);
        }
    }
}

// In the background: the device opens on a worker while the game goes on,
// and the calls made until the game thread takes it up are replayed onto it.
TEST_F(DeferredDeviceTest, CallsBeforeAndWhileOpeningAreReplayedOnceTheGameThreadTakesTheDeviceUp) {
    AudioEngine* audio = deferredEngine();
    audio->setEffectsVolume(0.5f);
    audio->preloadEffect("coin.mp3");
    audio->playBackgroundMusic("theme.mp3", true);
    audio->openDeviceInBackground();
    // The worker may be done or not: until update() the engine stays deferred.
    audio->preloadEffect("pang.mp3");
    // These calls come after the worker was started, so they cannot be part of what it was handed
    // at the start. They must still be merged with the earlier ones before the device is used.
    audio->setBackgroundMusicVolume(0.25f);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->playEffect("coin.mp3"), 0u) << "nothing is heard before the device is taken up";
    EXPECT_TRUE(audio->isDeviceOpeningDeferred());
    EXPECT_TRUE(audio->isDeviceOpeningInBackground());
    // The pause just above counts at once, even if the worker has already finished.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // The switch happens inside update() on the game thread, not when the worker finishes, so the
    // test has to keep updating until it is reported.
    ASSERT_TRUE(updateUntilTakenUp());
    EXPECT_FALSE(audio->isDeviceOpeningDeferred());
    EXPECT_FALSE(audio->isDeviceOpeningInBackground());
    EXPECT_FALSE(audio->update()) << "taken up once";
    ASSERT_NE(mixer(), nullptr);
    EXPECT_TRUE(mixer()->isEffectLoaded("coin.mp3"));
    EXPECT_TRUE(mixer()->isEffectLoaded("pang.mp3"));
    EXPECT_EQ(mixer()->loadedMusic(), "theme.mp3");
    EXPECT_EQ(mixer()->musicState(), MusicState::Paused) << "started, then paused as the calls left it";
    EXPECT_FLOAT_EQ(mixer()->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(mixer()->effectsVolume(), 0.5f);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_GT(audio->playEffect("coin.mp3"), 0u);

    // Calls from before, during and after the opening form one sequence. The playEffect that
    // returned 0 is in it, as is the one that was heard.
    const std::vector<AudioCall> expected = {
        {"setEffectsVolume", "", 0.5f},          {"preloadEffect", "coin.mp3", 0},
        {"playBackgroundMusic", "theme.mp3", 1}, {"preloadEffect", "pang.mp3", 0},
        {"setBackgroundMusicVolume", "", 0.25f}, {"pauseBackgroundMusic", "", 0},
        {"playEffect", "coin.mp3", 0},           {"resumeBackgroundMusic", "", 0},
        {"playEffect", "coin.mp3", 0},
    };
    EXPECT_EQ(audio->recordedCalls(), expected) << "recorded as made, the replay is not recorded again";
    EXPECT_TRUE(logLines_.empty());
}

// What a host or a test may do while the worker is still opening.
TEST_F(DeferredDeviceTest, TheEngineMayBeAskedAnythingWhileTheWorkerOpens) {
    // Each action runs right after the worker was started, so it may meet the worker at any stage.
    // expectMixer says whether the engine that is current afterwards is on the mixer.
    const struct {
        const char* name;
        std::function<void(AudioEngine*)> meanwhile;
        bool expectMixer;
    } cases[] = {
        {"openDeviceNow waits for the worker and takes its device", [](AudioEngine* a) { a->openDeviceNow(); }, true},
        {"a test's null backend stays when the worker finishes",
         [](AudioEngine* a) {
             a->useNullBackend();
             // The worker's device must not be taken up once a null backend was chosen, so there
             // is nothing for update() to report.
             EXPECT_FALSE(a->update());
         },
         false},
        {"starting twice opens once",
         [](AudioEngine* a) {
             a->openDeviceInBackground();
             // A failed ASSERT leaves only this lambda, and the shared checks after the action
             // still run.
             ASSERT_TRUE(updateUntilTakenUp());
         },
         true},
        {"the engine is destroyed", [](AudioEngine*) { AudioEngine::destroyInstance(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioEngine::destroyInstance();
        AudioEngine* audio = deferredEngine();
        audio->playBackgroundMusic("theme.mp3", true);
        audio->openDeviceInBackground();
        c.meanwhile(audio);
        audio = AudioEngine::getInstance();  // a new, undeferred one after destroyInstance
        EXPECT_FALSE(audio->isDeviceOpeningDeferred());
        EXPECT_FALSE(audio->isDeviceOpeningInBackground());
        EXPECT_EQ(mixer() != nullptr, c.expectMixer);
        // Whatever happened meanwhile, no second device may be waiting. For the case that starts
        // twice, this shows that the second start left nothing to take up.
        EXPECT_FALSE(audio->update());
    }
    EXPECT_TRUE(logLines_.empty());
}

}  // namespace

// A program that ends while the worker still decodes what was preloaded:
// the engine, left to static destruction, joins its worker before the state
// the worker reads (FileUtils' resources root) is destroyed. Each file
// decodes as it should: no "cannot load" line, and the process exits cleanly.
TEST_F(DeferredDeviceTest, ExitingWhileTheWorkerDecodesEndsCleanly) {
    // Environment variable that tells the new process where the first one put its sounds.
    constexpr const char* kSharedRoot = "ORCHARDPOP_TEST_SOUND_ROOT";
    // Enough long files to keep the worker decoding when the process exits; with only a few it
    // could finish first and the test would show nothing.
    constexpr int kEffects = 60;
    if (!fresh_process::isFreshCopy()) {
        // The files are made in the process that outlives the other one, because std::exit()
        // leaves the test body without running TearDown().
        for (int i = 0; i < kEffects; ++i) {
            copyGameSound("readygo.mp3", "long" + std::to_string(i) + ".mp3");
        }
        // runCurrentTest() would not do here: it looks for the gtest summary line, and a process
        // that exits in the middle of the test never prints it.
        const fresh_process::Outcome outcome = fresh_process::runCurrentTestToItsEnd({{kSharedRoot, root_}});
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
            << "status " << outcome.status << ":\n"
            << outcome.output;
        // Exit status 0 alone would also fit a run in which no test matched the filter. This line
        // proves the process got as far as the exit.
        EXPECT_NE(outcome.output.find("exiting while the worker decodes"), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("cannot load"), std::string::npos) << outcome.output;
        return;
    }
    // With the fixture's sink still in place, a "cannot load" line would stay in this process's
    // memory and the first process could not see it.
    engine::setLogSink(previousSink_);  // to stderr, which the first process reads
    engine::FileUtils::getInstance()->setResourcesRoot(std::getenv(kSharedRoot));
    AudioEngine* audio = deferredEngine();
    for (int i = 0; i < kEffects; ++i) {
        audio->preloadEffect("long" + std::to_string(i) + ".mp3");
    }
    audio->openDeviceInBackground();
    std::printf("exiting while the worker decodes\n");
    // stdout is a pipe here and therefore fully buffered. Without the flush the line would be lost
    // if the process crashed during shutdown.
    std::fflush(stdout);
    // std::exit() runs the destructors of static objects, which is the shutdown under test;
    // _exit() would skip them.
    std::exit(0);
}
