/*
 * Checks how actions change a node over time, on a stage that the tests step by hand. The fixture
 * puts a scene with one node on the stage; a test gives the node actions, steps a known number of
 * frames and reads back its properties or a log filled by callbacks. Timing hinges on one rule:
 * the first frame after runAction is time 0, so n frames of 0.1 s bring an action to (n - 1) / 10
 * seconds. Later tests cover looping, pausing, stopping and a node removed by its own callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/EaseSineIn.h"
#include "engine/scene/actions/EaseSineOut.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/MoveBy.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/scene/actions/Spawn.h"
#include "engine/testing/Stage.h"

using namespace engine;

namespace {

class ActionTest : public ::testing::Test {
protected:
    // The fixture does not retain the scene or the node, so the two pointers are plain references.
    // A test that takes the node off the scene and goes on using it must retain it first.
    void SetUp() override {
        scene = Scene::create();
        stage.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Steps at 10 frames per second so progress numbers stay readable. The
    // first frame after runAction counts as time 0.
    void stepTenths(int frames) { stage.stepFrames(frames, 0.1f); }

    engine::testing::Stage stage;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, IntervalActionsInterpolateAndLandExactlyOnTheirEnd) {
    node->setPosition(10, 20);
    node->setScale(1.0f);
    node->runAction(MoveTo::create(1.0f, Vec2(110, 220)));
    node->runAction(ScaleTo::create(1.0f, 3.0f, 0.0f));
    node->runAction(FadeTo::create(1.0f, 55));
    stepTenths(1);  // time 0
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    // Five frames after time 0 each action is halfway: x is 10 + 100 / 2 = 60, the x scale goes
    // from 1 to 3 and reads 2, the y scale goes from 1 to 0 and reads 0.5, and opacity goes from
    // 255 to 55 and reads 155.
    stepTenths(5);  // time 0.5
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 120, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 2.0, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.5, 1e-4);
    EXPECT_EQ(node->getOpacity(), 155);
    stepTenths(10);  // well past the end
    // Compared exactly, unlike the halfway values: frames past the end must leave the target
    // itself, with no overshoot or rounding residue.
    EXPECT_EQ(node->getPosition(), Vec2(110, 220));
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveByStartsFromWherePreviousActionsLeftTheNode) {
    node->setPosition(0, 0);
    // The second step has to take its start when it begins, at (10, 0), to finish at (10, 10). Had
    // it taken the position at creation, the node would end at (0, 10).
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)), nullptr));
    stepTenths(20);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(ActionTest, SequenceRunsStepsInOrderAndCallsEachCallbackOnce) {
    std::vector<std::string> log;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(
        CallFunc::create([&] { log.push_back("start"); }), DelayTime::create(0.3f), CallFunc::create([&] {
            log.push_back("after delay x=" + std::to_string(static_cast<int>(node->getPositionX())));
        }),
        MoveTo::create(0.2f, Vec2(50, 0)), CallFunc::create([&] { log.push_back("moved"); })));
    // The first callback has no duration before it, so it fires on the time 0 frame.
    stepTenths(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    stepTenths(2);
    EXPECT_EQ(log.size(), 1u);  // 0.2 s into the 0.3 s delay
    // The fourth frame is time 0.3, where the delay ends. The logged x of 0 shows that the
    // callback ran before the move that follows it.
    stepTenths(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "after delay x=0");
    stepTenths(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after delay x=0", "moved"}));
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ALongFrameCompletesEveryStepOfASequence) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(5, 5)), CallFunc::create([&] { log.push_back("a"); }),
                                     ScaleTo::create(0.2f, 2.0f), CallFunc::create([&] { log.push_back("b"); })));
    // The short step is spent as the time 0 frame. The next one is far longer than the 0.4 s
    // sequence, so both intervals must reach their ends and both callbacks must fire, in order,
    // within a single update.
    stage.step(0.1f);
    stage.step(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestPart) {
    int done = 0;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(Spawn::create(MoveTo::create(0.2f, Vec2(20, 0)), ScaleTo::create(0.6f, 4.0f)),
                                     CallFunc::create([&] { ++done; })));
    // At 0.2 s the move is complete while the scale is a third of the way: 1 + 3 * (0.2 / 0.6) =
    // 2. The callback waits for the longer part, which ends on the seventh frame.
    stepTenths(3);  // 0.2 s in
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-4);
    EXPECT_EQ(done, 0);
    stepTenths(4);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 4.0f);
}

TEST_F(ActionTest, ListsEndingInNullKeepOnlyTheirActions) {
    // Older code ends the list with NULL, an integer zero rather than a pointer.
    Sequence* sequence = Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.2f), NULL);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
    Spawn* spawn = Spawn::create(DelayTime::create(0.3f), DelayTime::create(0.7f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.7f);
    int done = 0;
    node->runAction(Sequence::create(Sequence::create(NULL), CallFunc::create([&] { ++done; }), NULL));
    stepTenths(2);
    EXPECT_EQ(done, 1);  // an empty list is an instant that does nothing
}

TEST_F(ActionTest, SineEasesBendProgressButKeepTheEnds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They name the
        // base class as return type so that both match this signature.
        ActionInterval* (*make)(ActionInterval*);
        float atHalf;  // eased progress at t = 0.5
    };
    // Halfway, easing in gives 1 - cos(45°), about 0.293, and easing out gives sin(45°), about
    // 0.707, so the node stands near x 29.3 or 70.7 instead of 50.
    const Case cases[] = {
        {"in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }, 1.0f - 0.70710678f},
        {"out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, 0.70710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(0, 0);
        n->runAction(c.make(MoveTo::create(1.0f, Vec2(100, 0))));
        // Six frames reach time 0.5; the next six reach 1.1, past the end, where easing must no
        // longer shift the target.
        stepTenths(6);
        EXPECT_NEAR(n->getPositionX(), 100 * c.atHalf, 1e-2);
        stepTenths(6);
        EXPECT_FLOAT_EQ(n->getPositionX(), 100.0f);
    }
}

TEST_F(ActionTest, RepeatForeverRestartsCarryingOvershootUntilStopped) {
    int laps = 0;
    node->setPosition(0, 0);
    Action* loop = node->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.4f, Vec2(10, 0)), CallFunc::create([&] { ++laps; }))));
    stepTenths(1);
    // Two seconds hold exactly five laps of 0.4 s. If every restart spent a frame at time 0, as
    // runAction does, a lap would take five frames and only four would finish in these twenty.
    stage.stepFor(2.0f, 0.1f);
    EXPECT_EQ(laps, 5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    node->stopAction(loop);
    stage.stepFor(1.0f, 0.1f);
    EXPECT_EQ(laps, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsPauseOffStageAndStopOnCleanup) {
    node->setPosition(0, 0);
    // Removing the node drops its parent's reference, so the test holds its own until the release
    // at the end.
    node->retain();
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    stepTenths(3);
    const float x = node->getPositionX();
    EXPECT_GT(x, 0.0f);
    // Without cleanup the actions stay attached but make no progress while the node is off the
    // scene, and they carry on once it is added again. Removal with cleanup, further down,
    // discards them.
    node->removeFromParentAndCleanup(false);
    stepTenths(3);
    EXPECT_EQ(node->getPositionX(), x);
    scene->addChild(node);
    stepTenths(2);
    EXPECT_GT(node->getPositionX(), x);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ActionTest, CallbackThatRemovesItsOwnNodeIsSafe) {
    int destroyedBefore = 0;
    // Taken after SetUp, so the fixture's scene and node are part of the baseline and only objects
    // made below can change the count.
    const long live = Ref::liveCount();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // The callback removes the node in the middle of its own sequence, with a move still to come.
    // The node must stay usable until the callback returns, as it is asked for its parent right
    // after the removal.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([doomed, &destroyedBefore] {
                                           doomed->removeFromParentAndCleanup(true);
                                           destroyedBefore = doomed->getParent() == nullptr ? 1 : 0;
                                       }),
                                       MoveTo::create(1.0f, Vec2(1, 1))));
    stage.stepFor(1.0f, 0.1f);
    EXPECT_EQ(destroyedBefore, 1);
    EXPECT_EQ(Ref::liveCount(), live);  // node and its actions are gone
}

TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped) {
    Action* a = MoveBy::create(1.0f, Vec2(1, 0));
    a->setTag(42);
    node->runAction(a);
    // Left untagged, so that stopping by tag can be seen to leave other actions running.
    node->runAction(ScaleTo::create(1.0f, 2.0f));
    EXPECT_EQ(node->getActionByTag(42), a);
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
