/*
 * Checks which movement events fire, in what order and how often, first with hand-made steps and
 * then with the director's frames. Calling play only selects a movement; START comes with a later
 * step, followed by COMPLETE at the end of a single pass or LOOP_COMPLETE at the end of each
 * cycle. Handlers run inside the step, so several tests change the movement, the node or the whole
 * scene from there. Live object counts show that nothing is left behind.
 */
#include "ArmatureFixture.h"
#include "LogCapture.h"

using engine::Armature;
using engine::COMPLETE;
using engine::LOOP_COMPLETE;
using engine::RefPtr;
using engine::START;

using MovementEvents = ArmatureFixture;

TEST_F(MovementEvents, NonLoopingFiresStartThenCompleteOnceAtItsEnd) {
    RefPtr<Armature> tile = Armature::create("tile");
    ASSERT_TRUE(tile);
    record(tile);
    tile->getAnimation()->play("bounce");  // 10 frames at 10 fps = 1 s
    EXPECT_TRUE(events.empty()) << "START comes with the first step, not inside play";
    EXPECT_EQ(tile->getAnimation()->getCurrentMovementID(), "bounce");

    // dt = 1/64 is exact in binary, so the end falls exactly on step 64.
    stepFrames(tile, 63, 1.0f / 64.0f);
    // 63/64 s is just short of the one second end, so START has fired and COMPLETE must not have.
    ASSERT_EQ(events, (std::vector<Event>{{START, "bounce"}}));
    EXPECT_TRUE(tile->getAnimation()->isPlaying());
    stepFrames(tile, 1, 1.0f / 64.0f);
    ASSERT_EQ(events, (std::vector<Event>{{START, "bounce"}, {COMPLETE, "bounce"}}));
    EXPECT_TRUE(tile->getAnimation()->isComplete());
    EXPECT_FALSE(tile->getAnimation()->isPlaying());

    // Two more seconds pass the end by far; a finished movement neither repeats its event nor
    // moves off its last pose.
    stepFrames(tile, 120);
    EXPECT_EQ(events.size(), 2u) << "COMPLETE fires once; the last frame holds";
    EXPECT_FLOAT_EQ(tile->getBone("jelly")->getPose().sy, 1.0f);
}

TEST_F(MovementEvents, LoopingFiresLoopCompleteEveryCycleAndNeverCompletes) {
    RefPtr<Armature> tile = Armature::create("tile");
    record(tile);
    tile->getAnimation()->play("wiggle");  // 5 frames at 10 fps = 0.5 s, loops
    stepFrames(tile, 180);                 // 3 s
    EXPECT_EQ(count(START), 1u);
    // Three seconds are six cycles of 0.5 s. A looping movement reports each through
    // LOOP_COMPLETE, so a handler waiting for COMPLETE would not be called.
    EXPECT_EQ(count(COMPLETE), 0u);
    // Float sums of 1/60 may land the sixth wrap one frame later.
    EXPECT_GE(count(LOOP_COMPLETE), 5u);
    EXPECT_LE(count(LOOP_COMPLETE), 6u);
    stepFrames(tile, 30);
    EXPECT_GE(count(LOOP_COMPLETE), 6u);
    EXPECT_TRUE(tile->getAnimation()->isPlaying());

    // One stalled frame spanning several cycles reports each of them.
    const size_t before = count(LOOP_COMPLETE);
    // The 210 steps so far add up to about 3.5 s, seven cycles, so the time stands near the start
    // of a cycle. 1.6 s is 3.2 cycles and passes three more ends.
    stepFrames(tile, 1, 1.6f);
    EXPECT_EQ(count(LOOP_COMPLETE), before + 3);
}

TEST_F(MovementEvents, SpeedScaleTwoHalvesTheTimeToComplete) {
    for (float speed : {1.0f, 2.0f, 0.5f}) {
        RefPtr<Armature> tile = Armature::create("tile");
        // Set before play, so this also shows that starting a movement does not reset the scale.
        tile->getAnimation()->setSpeedScale(speed);
        int framesToComplete = 0;
        bool done = false;
        tile->getAnimation()->setMovementEventCallFunc(
            [&](Armature*, engine::MovementEventType type, const std::string&) { done = done || type == COMPLETE; });
        tile->getAnimation()->play("bounce");
        // The limit lets a movement that fails to complete end in a failed check instead of an
        // endless loop.
        while (!done && framesToComplete < 1000) {
            tile->updateAnimation(1.0f / 64.0f);
            ++framesToComplete;
        }
        // Each step advances speed/64 s, which is exact in binary for these speeds, so the counts
        // are exact: 64, 32 and 128.
        EXPECT_EQ(framesToComplete, static_cast<int>(64 / speed)) << "speed " << speed;
        EXPECT_FLOAT_EQ(tile->getAnimation()->getSpeedScale(), speed) << "the scale stays for later movements";
    }
}

TEST_F(MovementEvents, HandlerChainingThreeMovementsRunsForAMinute) {
    RefPtr<Armature> tile = Armature::create("tile");
    const std::vector<std::string> cycle = {"idle1", "idle2", "idle3"};
    std::vector<std::string> completed;
    size_t starts = 0;
    tile->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, engine::MovementEventType type, const std::string& id) {
            if (type == START) ++starts;
            if (type != COMPLETE) return;
            completed.push_back(id);
            for (size_t i = 0; i < cycle.size(); ++i) {
                // Starts the next movement from inside the COMPLETE event of the last one,
                // wrapping from idle3 to idle1. The step that is still running must not treat the
                // new movement as finished.
                if (cycle[i] == id) armature->getAnimation()->play(cycle[(i + 1) % cycle.size()]);
            }
        });
    tile->getAnimation()->play("idle1");  // 0.2 s each
    stepFrames(tile, 60 * 60);

    // 60 s / 0.2 s = 300 movements; float time may cost one at the very end.
    EXPECT_GE(completed.size(), 298u);
    EXPECT_LE(completed.size(), 300u);
    // The subtraction is unsigned, so a COMPLETE without its START would wrap to a huge number and
    // fail here as well.
    EXPECT_LE(starts - completed.size(), 1u) << "every started movement but the running one completed";
    // Stops at the first wrong entry, since one slip in the chain would make all later ones
    // differ.
    for (size_t i = 0; i < completed.size(); ++i) ASSERT_EQ(completed[i], cycle[i % 3]) << "at " << i;
    EXPECT_TRUE(tile->getAnimation()->isPlaying());
}

TEST_F(MovementEvents, PlayingAnotherMovementFromStartDropsTheOldEvents) {
    RefPtr<Armature> tile = Armature::create("tile");
    tile->getAnimation()->setMovementEventCallFunc(
        [this](Armature* armature, engine::MovementEventType type, const std::string& id) {
            events.push_back({type, id});
            // Replaces the movement while the step that announced it is still being processed.
            if (type == START && id == "idle1") armature->getAnimation()->play("bounce");
        });
    tile->getAnimation()->play("idle1");
    stepFrames(tile, 1, 5.0f);  // long enough for idle1 to end within this step
    stepFrames(tile, 1, 5.0f);
    // idle1 has no COMPLETE although the first step was long enough for it: once its START handler
    // plays something else, its remaining events are dropped. The second step covers bounce's full
    // second.
    EXPECT_EQ(events, (std::vector<Event>{{START, "idle1"}, {START, "bounce"}, {COMPLETE, "bounce"}}));
}

TEST_F(MovementEvents, UnknownMovementLogsAndKeepsTheCurrentOne) {
    RefPtr<Armature> tile = Armature::create("tile");
    tile->getAnimation()->play("wiggle");
    LogCapture logs;
    tile->getAnimation()->play("no_such_movement");
    EXPECT_EQ(logs.lines.size(), 1u);
    // A refused play leaves the running movement selected and playing, so a wrong name does not
    // freeze the armature.
    EXPECT_EQ(tile->getAnimation()->getCurrentMovementID(), "wiggle");
    EXPECT_TRUE(tile->getAnimation()->isPlaying());
}

// On stage the director's scheduler drives the animation, and a handler may take the
// armature off the stage (releasing it) from inside the event.
TEST_F(MovementEvents, DirectorFramesDriveAnimationAndAHandlerMayRemoveTheNode) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = startStage();

    // Taken after the stage is set up, so the scene is in the baseline and only the armature can
    // change the number.
    const long liveBefore = engine::Ref::liveCount();
    Armature* tile = Armature::create("tile");
    // The scene keeps the armature alive from here on; the test itself holds just a plain pointer.
    scene->addChild(tile);
    int completes = 0;
    tile->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type != COMPLETE) return;
            ++completes;
            // Gives up the scene's reference while the animation is still inside its own step. The
            // armature has to last until the handler returns and be freed after that.
            armature->removeFromParentAndCleanup(true);
        });
    tile->getAnimation()->play("bounce");
    for (int i = 0; i < 100; ++i) director->mainLoop(1.0f / 60.0f);  // 1.67 s > 1 s
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(engine::Ref::liveCount(), liveBefore) << "the removed armature and its parts are gone";
}

TEST_F(MovementEvents, AHandlerMayTakeAwayTheOtherTilesAndReplaceTheScene) {
    // A level ending inside a death movement's handler: the board's layer goes
    // with tiles whose animations would run later in the same frame.
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = startStage();
    const long liveBefore = engine::Ref::liveCount();  // the first scene among them
    engine::Node* board = engine::Node::create();
    scene->addChild(board);
    std::vector<Armature*> tiles;
    int completes = 0;
    for (int i = 0; i < 5; ++i) {
        Armature* tile = Armature::create("tile");
        ASSERT_TRUE(tile);
        board->addChild(tile);
        tiles.push_back(tile);
        tile->getAnimation()->setMovementEventCallFunc(
            [&, board](Armature* armature, engine::MovementEventType type, const std::string&) {
                if (type != COMPLETE) return;
                ++completes;
                board->removeFromParentAndCleanup(true);  // frees the board and the other tiles
                // Replaces the scene that the director is updating at this moment, so neither the
                // scene nor the scheduler may be torn down under the running loop.
                director->replaceScene(engine::Scene::create());
                EXPECT_EQ(armature->getParent(), nullptr);  // still readable until the handler returns
            });
        tile->getAnimation()->play("bounce");  // all five end on the same frame
    }
    for (int i = 0; i < 100; ++i) director->mainLoop(1.0f / 60.0f);
    // All five tiles would finish in the same frame, but the first handler takes the others off
    // the stage before their turn.
    EXPECT_EQ(completes, 1) << "tiles taken away before their step fire nothing";
    EXPECT_NE(director->getRunningScene(), scene);
    EXPECT_EQ(engine::Ref::liveCount(), liveBefore) << "the new scene took the old one's place; nothing else is left";
}

TEST_F(MovementEvents, AnimationRunsOnlyWhileTheNodeIsOnStage) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = startStage();

    // The reference keeps the armature alive while it is off the stage; removing it from the scene
    // would otherwise free it.
    RefPtr<Armature> tile = Armature::create("tile");
    tile->getAnimation()->play("wiggle");
    director->mainLoop(0.1f);
    EXPECT_DOUBLE_EQ(tile->getAnimation()->getCurrentTime(), 0.0) << "not on stage yet";
    scene->addChild(tile);
    director->mainLoop(0.1f);
    const double onStage = tile->getAnimation()->getCurrentTime();
    EXPECT_NEAR(onStage, 0.1, 1e-6);
    tile->removeFromParentAndCleanup(true);
    director->mainLoop(0.1f);
    EXPECT_DOUBLE_EQ(tile->getAnimation()->getCurrentTime(), onStage) << "off stage again";
    scene->addChild(tile);
    director->mainLoop(0.1f);
    // Time continues from 0.1 s to 0.2 s. Removal with cleanup stops the updates but keeps the
    // movement and its position.
    EXPECT_NEAR(tile->getAnimation()->getCurrentTime(), 0.2, 1e-6) << "resumes when added back";
}

TEST_F(MovementEvents, PlayLoopArgumentOverridesTheProjectAndPauseHoldsTime) {
    RefPtr<Armature> tile = Armature::create("tile");
    record(tile);
    // The second argument decides for this call: 1 loops and 0 plays once. Without it the
    // project's own setting applies.
    tile->getAnimation()->play("bounce", 1);  // authored non-looping (1 s), forced to loop
    stepFrames(tile, 1, 2.5f);
    // 2.5 s pass the ends at 1 s and 2 s, and the third cycle is still running.
    EXPECT_EQ(count(LOOP_COMPLETE), 2u);
    EXPECT_EQ(count(COMPLETE), 0u);

    tile->getAnimation()->play("wiggle", 0);  // authored looping (0.5 s), forced to one pass
    tile->getAnimation()->pause();
    EXPECT_FALSE(tile->getAnimation()->isPlaying());
    // A full second goes by, twice the movement's length, yet the time stays at zero while paused.
    stepFrames(tile, 10, 0.1f);
    EXPECT_DOUBLE_EQ(tile->getAnimation()->getCurrentTime(), 0.0);
    tile->getAnimation()->resume();
    stepFrames(tile, 1, 0.6f);
    // Compares the last event only, since the vector still holds those of the looped bounce.
    EXPECT_EQ(events.back(), (Event{COMPLETE, "wiggle"}));
    EXPECT_TRUE(tile->getAnimation()->isComplete());

    tile->getAnimation()->play("wiggle");
    // Stopped before its first step, so not even START may be sent.
    tile->getAnimation()->stop();
    const size_t before = events.size();
    stepFrames(tile, 60);
    EXPECT_EQ(events.size(), before) << "a stopped movement sends nothing";
}
