/*
 * Steps a stage with chosen frame times and checks which callbacks run, when, and with what dt. A
 * timer adds up frame times until its interval is reached, fires once with the sum and starts
 * again from zero; interval 0 fires each frame. Node schedules follow the node, waiting while it
 * is off stage and vanishing with cleanup or destruction, whereas calls made on the Scheduler
 * itself can run for a node that is not on stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/Stage.h"
#include "scene/StageHookNode.h"

using engine::Node;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    // The scene has to be running before a test steps frames, or the timers scheduled on it would
    // stay paused.
    void SetUp() override {
        scene = engine::Scene::create();
        stage.runScene(scene);
    }
    engine::testing::Stage stage;
    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, OneSecondTimerAtSixtyFpsFiresOnceOnTheFrameWhereASecondGathered) {
    std::vector<int> firedOnFrame;
    std::vector<float> gathered;
    int frame = 0;
    scene->schedule(
        [&](float dt) {
            firedOnFrame.push_back(frame);
            gathered.push_back(dt);
        },
        1.0f, "tick");
    for (frame = 1; frame <= 185; ++frame) stage.step(1.0f / 60.0f);
    EXPECT_EQ(firedOnFrame, (std::vector<int>{60, 120, 180}));
    // Sixty floats of 1/60 need not add up to exactly 1, hence the tolerance; the timer still has
    // to fire on frame 60, not 61.
    for (float dt : gathered) EXPECT_NEAR(dt, 1.0f, 1e-4f);
}

TEST_F(SchedulerTest, ALongFrameFiresTheTimerOnlyOnceWithTheWholeSum) {
    std::vector<float> calls;
    scene->schedule([&](float dt) { calls.push_back(dt); }, 1.0f, "tick");
    stage.step(0.5f);
    stage.step(2.75f);  // a stall: more than two intervals gathered in one frame
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 3.25f);
    // If the 0.25 beyond three whole intervals were carried on, 0.25 + 0.9 would reach the
    // interval here. Starting from zero, the sum is 0.9 now and 1.0 after the next step.
    stage.step(0.9f);
    EXPECT_EQ(calls.size(), 1u);  // the sum restarted at 0 after the call
    stage.step(0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, UnschedulingItselfInsideItsCallbackStopsIt) {
    int calls = 0;
    scene->schedule(
        [&](float) {
            ++calls;
            scene->unschedule("self");
        },
        0.1f, "self");
    // One second is room for about ten calls at 0.1 s, so a single one shows that the timer
    // stopped itself.
    stage.stepFor(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("self"));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleOthers) {
    std::vector<std::string> log;
    scene->schedule(
        [&](float) {
            log.push_back("a");
            scene->unschedule("b");  // b has not run yet this frame: it must not run
            // The second frame reaches this line again; the guard keeps c from being scheduled
            // anew.
            if (!scene->isScheduled("c")) scene->schedule([&](float) { log.push_back("c"); }, 0.0f, "c");
        },
        0.0f, "a");
    scene->schedule([&](float) { log.push_back("b"); }, 0.0f, "b");
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));  // c starts next frame
    log.clear();
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay) {
    int calls = 0;
    scene->scheduleOnce([&](float) { ++calls; }, 0.25f, "once");
    stage.stepFor(0.2f);
    EXPECT_EQ(calls, 0);
    // 1.2 s in total would fit four delays of 0.25 s, so a repeating timer would show up in the
    // count.
    stage.stepFor(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

// A node whose update removes it from its parent; it must stay valid until
// the callback returns (ASan catches a use after free here).
class SelfRemovingNode : public Node {
public:
    // Results go through pointers to the test's locals, since the node is gone by the time they
    // are checked.
    static SelfRemovingNode* create(int* destroyed, bool* validAfterRemoval) {
        auto* n = new SelfRemovingNode();
        n->init();
        n->_destroyed = destroyed;
        n->_validAfterRemoval = validAfterRemoval;
        n->autorelease();
        return n;
    }
    ~SelfRemovingNode() override { ++*_destroyed; }
    void update(float) override {
        // Cleanup drops this node's update entry while that entry is still being run.
        removeFromParentAndCleanup(true);
        // members are read after the parent dropped its reference
        *_validAfterRemoval = *_destroyed == 0 && getParent() == nullptr && !isRunning();
    }

private:
    int* _destroyed = nullptr;
    bool* _validAfterRemoval = nullptr;
};

TEST_F(SchedulerTest, NodeRemovedInsideItsOwnCallbackStaysValidUntilItReturns) {
    int destroyed = 0;
    bool validAfterRemoval = false;
    auto* node = SelfRemovingNode::create(&destroyed, &validAfterRemoval);
    node->scheduleUpdate();
    scene->addChild(node);
    stage.step();
    EXPECT_TRUE(validAfterRemoval);
    EXPECT_EQ(destroyed, 1);  // freed once the callback returned
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stage.step();  // nothing left that calls into the freed node
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SchedulerTest, NodeRemovedInsideItsIntervalCallbackStaysValid) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [&, node](float) {
            ++calls;
            // Cleanup also drops the timer whose callback is running, and the lines below still
            // use the captured pointer, so the callback object has to survive along with the node.
            node->removeFromParentAndCleanup(true);
            EXPECT_EQ(node->getParent(), nullptr);  // reads the node after its last owner let go
            EXPECT_FALSE(node->isScheduled("tick"));
        },
        0.0f, "tick");
    stage.stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, SchedulesPauseWhileTheNodeIsOffStage) {
    Node* node = Node::create();
    // The node has no parent for the first steps and again between the two addChild calls, so this
    // reference carries it through the pool drains.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    stage.stepFrames(2);
    EXPECT_EQ(ticks, 0);  // scheduled before it was on stage
    scene->addChild(node);
    stage.stepFrames(2);
    EXPECT_EQ(ticks, 2);
    node->removeFromParentAndCleanup(false);  // leaves the stage, keeps its schedules
    stage.stepFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    stage.step();
    EXPECT_EQ(ticks, 3);
    node->removeFromParentAndCleanup(true);  // cleanup drops them
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersThenLaterPriorities) {
    std::vector<std::string> log;
    engine::Scheduler* s = engine::Director::getInstance()->getScheduler();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    for (Node* n : {a, b, c, d}) scene->addChild(n);
    // The order of registration differs from the run order: negative priorities come first, then 0
    // in order of registration, then timers, then positive ones.
    s->scheduleUpdate(a, 5, false, [&](float) { log.push_back("late"); });
    s->scheduleUpdate(b, 0, false, [&](float) { log.push_back("zero1"); });
    s->scheduleUpdate(c, -3, false, [&](float) { log.push_back("early"); });
    s->scheduleUpdate(d, 0, false, [&](float) { log.push_back("zero2"); });
    s->schedule([&](float) { log.push_back("timer"); }, a, 0.0f, false, "t");
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "zero1", "zero2", "timer", "late"}));
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoCallbackBehind) {
    engine::Scheduler* s = engine::Director::getInstance()->getScheduler();
    int ticks = 0;
    Node* node = Node::create();  // nobody retains it: freed when the first frame drains the pool
    // The node is not on stage, yet its callbacks run. Frame one runs the timer and the update, 2
    // ticks, before the pool drains at its end and frees the node.
    s->schedule([&](float) { ++ticks; }, node, 0.0f, false, "tick");
    s->scheduleUpdate(node, 0, false, [&](float) { ++ticks; });
    stage.step();
    EXPECT_EQ(ticks, 2);
    // The node is gone by now; the test passes its address to look entries up and reads nothing
    // through it.
    EXPECT_FALSE(s->isScheduled("tick", node));
    EXPECT_FALSE(s->isUpdateScheduled(node));
    stage.stepFrames(2);
    EXPECT_EQ(ticks, 2);
}

// However a 1 s timer comes to be scheduled, it gathers the frames after the
// one it was scheduled in (or, between frames, the next ones) and fires on
// the 60th of them.
using EnteringScene = StageHookNode<engine::Scene>;

TEST(SchedulerTimingTest, ATimerFiresOneIntervalAfterTheFrameItWasScheduledIn) {
    struct Way {
        const char* description;
        // Arranges for `schedule` to run; returns after the frame it ran in
        // (or before any frame, when it runs at once).
        std::function<void(engine::testing::Stage&, engine::Scene*, std::function<void(Node*)>)> arrange;
    };
    const Way ways[] = {
        {"between frames",
         [](engine::testing::Stage&, engine::Scene* scene, std::function<void(Node*)> schedule) { schedule(scene); }},
        {"in onEnter of a scene that replaced the running one",
         [](engine::testing::Stage& stage, engine::Scene*, std::function<void(Node*)> schedule) {
             stage.runScene(EnteringScene::create([schedule](EnteringScene* s) { schedule(s); }));
         }},
        {"in a task queued for the game thread",
         [](engine::testing::Stage& stage, engine::Scene* scene, std::function<void(Node*)> schedule) {
             // schedule is captured by value: the task is stored and runs later, inside step().
             stage.director().performOnGameThread([scene, schedule] { schedule(scene); });
             stage.step();
         }},
        {"inside another callback",
         [](engine::testing::Stage& stage, engine::Scene* scene, std::function<void(Node*)> schedule) {
             scene->scheduleOnce([scene, schedule](float) { schedule(scene); }, 0.0f, "starter");
             stage.step();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.description);
        // A new stage starts each way without timers left from the last.
        engine::testing::Stage fresh;
        auto* first = engine::Scene::create();
        fresh.runScene(first);
        int calls = 0;
        bool scheduled = false;
        way.arrange(fresh, first, [&](Node* node) {
            node->schedule([&](float) { ++calls; }, 1.0f, "tick");
            scheduled = true;
        });
        ASSERT_TRUE(scheduled);
        // Frames are 1/60 s here. If the frame that did the scheduling were counted too, the timer
        // would fire on the 59th of these and the check for 0 would fail.
        fresh.stepFrames(59);
        EXPECT_EQ(calls, 0);
        fresh.step();
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SchedulerTest, SchedulesWithoutAKeyAreSeparateAndTheirKeyUnschedulesThem) {
    int fast = 0, slow = 0, once = 0;
    // Without a name, schedule() makes a key and returns it, which is the handle for unscheduling
    // later.
    const std::string fastKey = scene->schedule([&](float) { ++fast; }, 0.25f);
    const std::string slowKey = scene->schedule([&](float) { ++slow; }, 0.5f);
    scene->scheduleOnce([&](float) { ++once; }, 0.1f);
    EXPECT_NE(fastKey, slowKey);
    EXPECT_TRUE(scene->isScheduled(fastKey));
    stage.stepFrames(60);
    // Sixty frames are one second: 1 / 0.25 = 4 calls and 1 / 0.5 = 2. In the next second only
    // slow goes on, from 2 to 4.
    EXPECT_EQ(fast, 4);
    EXPECT_EQ(slow, 2);
    EXPECT_EQ(once, 1);
    scene->unschedule(fastKey);
    stage.stepFrames(60);
    EXPECT_EQ(fast, 4);
    EXPECT_EQ(slow, 4);
    scene->unscheduleAllSelectors();
    EXPECT_FALSE(scene->isScheduled(slowKey));
}

TEST_F(SchedulerTest, TimeScaleStretchesEveryDt) {
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, 0.0f, "each");
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    stage.step(0.1f);
    ASSERT_EQ(dts.size(), 1u);
    // The scale is applied before the callback sees the time: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(dts[0], 0.05f);
}

}  // namespace
