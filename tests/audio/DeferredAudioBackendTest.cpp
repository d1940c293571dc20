// What the stand-in for a device not yet open keeps, seen through what it
// replays onto a recording backend.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

using engine::AudioCall;
using engine::DeferredAudioBackend;

namespace {

// Runs the calls on a new deferred backend, replays it onto a new recording one and returns the
// record, so the result shows just what the device would be told.
std::vector<AudioCall> replayOf(const std::function<void(DeferredAudioBackend&)>& calls) {
    DeferredAudioBackend deferred;
    calls(deferred);
    engine::NullAudioBackend target;
    deferred.replayOnto(target);
    return target.calls();
}

TEST(DeferredAudioBackend, ReplaysVolumesThenPreloadsInOrderThenTheMusic) {
    const std::vector<AudioCall> replayed = replayOf([](DeferredAudioBackend& d) {
        // The calls come in a different order from the replay on purpose of the check: music
        // first, volumes last. coin.mp3 is asked for twice but replayed once, in its first place,
        // and gone.mp3 vanishes because it was unloaded.
        d.playBackgroundMusic("music/1003.mp3", true);
        d.preloadEffect("music/coin.mp3");
        d.preloadEffect("music/readygo.mp3");
        d.preloadEffect("music/coin.mp3");  // already asked for
        d.preloadEffect("music/gone.mp3");
        d.unloadEffect("music/gone.mp3");
        d.preloadEffect("music/bomb.mp3");
        d.setBackgroundMusicVolume(0.25f);
        d.setEffectsVolume(0.5f);
        d.setEffectsVolume(0.75f);  // the last one counts
    });
    // With the volumes first, the music starts at the volume that was asked for.
    const std::vector<AudioCall> expected = {
        {"setEffectsVolume", "", 0.75f},        {"setBackgroundMusicVolume", "", 0.25f},
        {"preloadEffect", "music/coin.mp3", 0}, {"preloadEffect", "music/readygo.mp3", 0},
        {"preloadEffect", "music/bomb.mp3", 0}, {"playBackgroundMusic", "music/1003.mp3", 1},
    };
    EXPECT_EQ(replayed, expected);
}

TEST(DeferredAudioBackend, EffectsPlayedMeanwhileAreNeitherHeardNorKept) {
    DeferredAudioBackend deferred;
    // The id 0 tells the caller that nothing plays, as for a file that cannot be loaded.
    EXPECT_EQ(deferred.playEffect("pang.wav"), 0u);
    deferred.stopAllEffects();
    engine::NullAudioBackend target;
    deferred.replayOnto(target);
    EXPECT_TRUE(target.calls().empty()) << "volumes never set are left to the device's defaults";
}

// The music as the calls left it, the answer while deferred, and what the
// device is told once it opens.
TEST(DeferredAudioBackend, MusicIsReplayedInTheStateTheCallsLeftIt) {
    using D = DeferredAudioBackend&;
    // Each row gives the calls, whether music should seem to play, and the exact calls expected in
    // the replay.
    const struct {
        const char* name;
        std::function<void(D)> calls;
        bool playingWhileDeferred;
        std::vector<AudioCall> replayed;
    } cases[] = {
        {"nothing asked", [](D) {}, false, {}},
        {"stopped before anything", [](D d) { d.stopBackgroundMusic(); }, false, {}},
        {"played", [](D d) { d.playBackgroundMusic("a.mp3", true); }, true, {{"playBackgroundMusic", "a.mp3", 1}}},
        {"played once",
         [](D d) { d.playBackgroundMusic("a.mp3", false); },
         true,
         {{"playBackgroundMusic", "a.mp3", 0}}},
        {"preloaded", [](D d) { d.preloadBackgroundMusic("a.mp3"); }, false, {{"preloadBackgroundMusic", "a.mp3", 0}}},
        {"preloaded then another played",
         [](D d) {
             // There is one place for music: playing b.mp3 drops the preloaded a.mp3, which is not
             // replayed at all.
             d.preloadBackgroundMusic("a.mp3");
             d.playBackgroundMusic("b.mp3", true);
         },
         true,
         {{"playBackgroundMusic", "b.mp3", 1}}},
        {"a preload while music plays is ignored",
         [](D d) {
             d.playBackgroundMusic("a.mp3", true);
             d.preloadBackgroundMusic("b.mp3");
         },
         true,
         {{"playBackgroundMusic", "a.mp3", 1}}},
        {"paused after starting",
         [](D d) {
             // The replay has to start the music before pausing it, as a pause alone would have
             // nothing to act on.
             d.playBackgroundMusic("a.mp3", true);
             d.pauseBackgroundMusic();
         },
         false,
         {{"playBackgroundMusic", "a.mp3", 1}, {"pauseBackgroundMusic", "", 0}}},
        {"a preload while paused is ignored",
         [](D d) {
             // The loop flag survives the pause, so the replayed play still carries 0.
             d.playBackgroundMusic("a.mp3", false);
             d.pauseBackgroundMusic();
             d.preloadBackgroundMusic("b.mp3");
         },
         false,
         {{"playBackgroundMusic", "a.mp3", 0}, {"pauseBackgroundMusic", "", 0}}},
        {"paused then resumed",
         [](D d) {
             // Pause and resume cancel out, leaving a single play in the replay.
             d.playBackgroundMusic("a.mp3", true);
             d.pauseBackgroundMusic();
             d.resumeBackgroundMusic();
         },
         true,
         {{"playBackgroundMusic", "a.mp3", 1}}},
        {"stopped stays loaded, not started",
         [](D d) {
             // Stopping keeps the file but not the wish to play it, so the play turns into a
             // preload and its loop flag is gone.
             d.playBackgroundMusic("a.mp3", true);
             d.stopBackgroundMusic();
         },
         false,
         {{"preloadBackgroundMusic", "a.mp3", 0}}},
        {"stopped music does not resume",
         [](D d) {
             // The stop also ends the pause, so the resume finds nothing to continue.
             d.playBackgroundMusic("a.mp3", true);
             d.pauseBackgroundMusic();
             d.stopBackgroundMusic();
             d.resumeBackgroundMusic();
         },
         false,
         {{"preloadBackgroundMusic", "a.mp3", 0}}},
        {"pause with nothing playing",
         [](D d) {
             // A pause on music that was merely preloaded is not remembered; otherwise the resume
             // would start it.
             d.preloadBackgroundMusic("a.mp3");
             d.pauseBackgroundMusic();
             d.resumeBackgroundMusic();
         },
         false,
         {{"preloadBackgroundMusic", "a.mp3", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both backends are new for each row, so no music carries over from the row before.
        DeferredAudioBackend deferred;
        c.calls(deferred);
        EXPECT_EQ(deferred.isBackgroundMusicPlaying(), c.playingWhileDeferred);
        engine::NullAudioBackend target;
        deferred.replayOnto(target);
        EXPECT_EQ(target.calls(), c.replayed);
        // The same expected value is used before and after the replay, so a caller asking whether
        // music plays sees no change when the device takes over.
        EXPECT_EQ(target.isBackgroundMusicPlaying(), c.playingWhileDeferred)
            << "after the replay the music plays exactly when it seemed to before";
    }
}

}  // namespace
