/*
 * Drives the Director through a test Stage, frame by frame, and checks the mapping between frame
 * and world, the order of work inside one frame, and how scenes end. Scenes, draws and pooled
 * objects append strings to one vector owned by the test, so the order of events can be compared
 * as a whole. A scene switch or a queued task stays pending until stage.step() runs a frame, and
 * the same step drains the pool of autoreleased objects at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/testing/Stage.h"

using engine::Director;
using engine::Size;
using engine::Vec2;

namespace {

struct ResolutionCase {
    float frameW, frameH;
    Size visible;
    Vec2 origin;
};

// The game widens its 640 x 1136 design size by the frame's aspect ratio:
// k = max(sx, sy) / min(sx, sy) with sx = fw / 640, sy = fh / 1136.
Size widenedDesign(float fw, float fh) {
    const float sx = fw / 640.0f, sy = fh / 1136.0f;
    // Dividing the larger ratio by the smaller keeps k at 1 or above, so the design only grows.
    // For 768 x 1024, sx = 1.2 and sy = 0.9014, so k = 1.33125 and the design becomes 852 x
    // 1512.3.
    const float k = std::max(sx, sy) / std::min(sx, sy);
    return Size(640.0f * k, 1136.0f * k);
}

TEST(DirectorResolutionTest, NoBorderGivesVisibleSizeAndOriginForCommonFrames) {
    const ResolutionCase cases[] = {
        {720, 1280, Size(640.0f, 1137.78f), Vec2(0.50f, 0.0f)},
        {768, 1024, Size(852.0f, 1136.0f), Vec2(0.0f, 188.15f)},
        {640, 960, Size(757.33f, 1136.0f), Vec2(0.0f, 104.13f)},
        {480, 800, Size(681.6f, 1136.0f), Vec2(0.0f, 36.92f)},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameW << "x" << c.frameH);
        const Size design = widenedDesign(c.frameW, c.frameH);
        // NO_BORDER scales by the larger of the two frame/design ratios. For 768 x 1024 that is
        // 768 / 852 = 0.9014, which leaves 852 x 1136 visible and centres it, so origin.y =
        // (1512.3 - 1136) / 2 = 188.15.
        engine::testing::Stage stage(Size(c.frameW, c.frameH), design);
        Director* d = Director::getInstance();
        EXPECT_EQ(d->getWinSize(), design);
        EXPECT_NEAR(d->getVisibleSize().width, c.visible.width, 0.01);
        EXPECT_NEAR(d->getVisibleSize().height, c.visible.height, 0.01);
        EXPECT_NEAR(d->getVisibleOrigin().x, c.origin.x, 0.01);
        EXPECT_NEAR(d->getVisibleOrigin().y, c.origin.y, 0.01);

        // the frame's corners map to the visible rectangle's corners
        const Vec2 topLeft = d->convertToGL(Vec2(0, 0));
        // UI y grows downwards and GL y upwards, so the frame's bottom edge lands on origin.y and
        // its top edge on origin.y + visible.height.
        const Vec2 bottomRight = d->convertToGL(Vec2(c.frameW, c.frameH));
        EXPECT_NEAR(topLeft.x, c.origin.x, 0.01);
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 0.01);
        EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 0.01);
        EXPECT_NEAR(bottomRight.y, c.origin.y, 0.01);
        const Vec2 back = d->convertToUI(d->convertToGL(Vec2(123, 456)));
        EXPECT_NEAR(back.x, 123, 0.01);
        EXPECT_NEAR(back.y, 456, 0.01);
    }
}

TEST(DirectorResolutionTest, WithoutDesignSizeTheWorldIsTheFrame) {
    engine::testing::Stage stage(Size(480, 800));
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), Size(480, 800));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(d->convertToGL(Vec2(10, 0)), Vec2(10, 800));
    d->setDesignResolutionSize(0, 100, engine::ResolutionPolicy::NO_BORDER);  // rejected
    EXPECT_EQ(d->getWinSize(), Size(480, 800));
}

// A scene that logs its stage events into a shared list.
class LoggingScene : public engine::Scene {
public:
    // autorelease() hands the only reference to the pool, so the scene is freed at the next drain
    // unless the director takes hold of it first. The log is borrowed and must outlive the scene.
    static LoggingScene* create(std::string name, std::vector<std::string>* log) {
        auto* s = new LoggingScene();
        s->init();
        s->_name = std::move(name);
        s->_log = log;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back("enter " + _name);
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back("exit " + _name);
    }
    void cleanup() override {
        Scene::cleanup();
        _log->push_back("cleanup " + _name);
    }

private:
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

TEST(DirectorSceneTest, ReplaceSceneTakesEffectNextFrameOldExitsBeforeNewEnters) {
    // Declared before the stage so that it is destroyed after it: tearing the stage down makes the
    // running scene log its exit.
    std::vector<std::string> log;
    engine::testing::Stage stage;
    Director* d = Director::getInstance();
    auto* first = LoggingScene::create("first", &log);
    d->runWithScene(first);
    EXPECT_EQ(d->getRunningScene(), first);
    stage.step();

    // Taken while first is on stage. Two scenes are created afterwards and two, first and second,
    // are freed by the step, so the count has to come back to the same number.
    const long before = engine::Ref::liveCount();
    auto* second = LoggingScene::create("second", &log);
    auto* third = LoggingScene::create("third", &log);
    log.clear();
    d->replaceScene(second);
    d->replaceScene(third);  // the later request wins
    EXPECT_EQ(d->getRunningScene(), first);
    EXPECT_TRUE(log.empty());

    stage.step();
    EXPECT_EQ(d->getRunningScene(), third);
    // second was replaced while still pending, so it neither enters nor exits and leaves no log
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "cleanup first", "enter third"}));
    // first and second are gone once the frame's pool is drained
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

// Logs when it is drawn.
class DrawLoggingNode : public engine::Node {
public:
    static DrawLoggingNode* create(std::vector<std::string>* log) {
        auto* n = new DrawLoggingNode();
        n->init();
        n->_log = log;
        n->autorelease();
        return n;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { _log->push_back("draw"); }

private:
    std::vector<std::string>* _log = nullptr;
};

// Logs when the last reference goes.
class DrainLogger : public engine::Ref {
public:
    // Left to the pool alone, the object dies when the pool drains, so its destructor marks that
    // moment.
    explicit DrainLogger(std::vector<std::string>* log) : _log(log) {}
    ~DrainLogger() override { _log->push_back("drained"); }

private:
    std::vector<std::string>* _log;
};

TEST(DirectorSceneTest, FrameRunsSceneSwitchThenTasksThenSchedulerThenDrawThenDrain) {
    std::vector<std::string> log;
    engine::testing::Stage stage;
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create("first", &log));
    auto* next = LoggingScene::create("next", &log);
    next->addChild(DrawLoggingNode::create(&log));
    // Scheduled while next is off stage. The switch at the start of the frame brings it on, so the
    // timer and the action already run in that same frame.
    next->schedule(
        [&](float) {
            log.push_back("timer");
            (new DrainLogger(&log))->autorelease();  // must outlive the draw
        },
        0.0f, "every-frame");
    next->runAction(engine::CallFunc::create([&] { log.push_back("action"); }));
    d->replaceScene(next);
    d->performOnGameThread([&] { log.push_back("task"); });
    log.clear();
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "cleanup first", "enter next", "task", "timer", "action",
                                             "draw", "drained"}));
    EXPECT_EQ(stage.renderer().framesRecorded(), 1u);
}

TEST(DirectorSceneTest, StoppedAnimationRunsNoFrames) {
    engine::testing::Stage stage;
    Director* d = Director::getInstance();
    auto* scene = engine::Scene::create();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    d->runWithScene(scene);
    stage.stepFrames(3);
    EXPECT_EQ(ticks, 3);
    d->stopAnimation();
    stage.stepFrames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(d->getTotalFrames(), 3u);
    d->startAnimation();
    stage.step();
    EXPECT_EQ(ticks, 4);
}

TEST(DirectorSceneTest, PerformOnGameThreadIsSafeFromManyThreadsAndRunsOnTheNextFrame) {
    engine::testing::Stage stage;
    Director* d = Director::getInstance();
    d->runWithScene(engine::Scene::create());
    // Atomic because eight threads add to it; ran can be a plain int, since its increments happen
    // inside step() on this thread.
    std::atomic<int> queued{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                d->performOnGameThread([&ran] { ++ran; });  // ran is touched on the game thread only
                ++queued;
            }
        });
    }
    // After the joins all 8 x 500 = 4000 tasks are queued and none can still arrive, so one step
    // has to run exactly that many.
    for (auto& th : threads) th.join();
    EXPECT_EQ(ran, 0);
    stage.step();
    EXPECT_EQ(ran, 4000);
    EXPECT_EQ(queued.load(), 4000);
}

TEST(DirectorSceneTest, ResetExitsTheRunningSceneAndDropsEverything) {
    std::vector<std::string> log;
    {
        engine::testing::Stage stage;
        Director::getInstance()->runWithScene(LoggingScene::create("only", &log));
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"exit only", "cleanup only"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
