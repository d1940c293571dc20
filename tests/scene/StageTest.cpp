/*
 * Checks the headless stage that other scene tests stand on. Each test builds its own Stage, hands
 * it a scene with runScene and then reads results back through the stage, the Director or the
 * shared view. Time moves when a test steps the stage, so a result that needs a frame shows after
 * a step. Audio, host and network recordings are switched on through free functions, not through
 * the Stage object, so a test that changes global state puts it back itself.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/app/GLView.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageHost.h"
#include "engine/testing/StageNetwork.h"

using engine::Node;

namespace {

TEST(StageTest, FindByTagSearchesTheWholeTreeInChildOrder) {
    engine::testing::Stage stage;
    auto* scene = engine::Scene::create();
    Node* branch = Node::create();
    Node* deep = Node::create();
    Node* later = Node::create();
    branch->addChild(deep, 0, 666);
    scene->addChild(later, 5, 666);  // same tag, but drawn after the branch
    scene->addChild(branch, 1, 10);
    stage.runScene(scene);
    // The search goes down into a branch before it looks at the next sibling: branch has z order 1
    // and later has 5, so deep wins although later was added first and lies nearer the root.
    EXPECT_EQ(stage.findByTag(666), deep);
    EXPECT_EQ(stage.findByTag(10), branch);
    EXPECT_EQ(stage.findByTag(404), nullptr);
    EXPECT_EQ(engine::testing::Stage::findByTag(nullptr, 1), nullptr);
}

TEST(StageTest, ItPassesOnTheSoundsHostCallsAndRequestsTheSceneMade) {
    engine::testing::Stage stage;
    stage.runScene(engine::Scene::create());
    // Recording starts after the scene is up, because the lists below are compared whole and one
    // extra entry would fail them.
    engine::testing::recordAudioCalls();
    engine::testing::recordHostCalls(true);
    engine::testing::recordHttpRequests(true);

    engine::AudioEngine::getInstance()->playEffect("music/coin.mp3");
    std::string answer;
    engine::HostBridge::callStaticString("com/example/Nowhere", "getNothing", "()Ljava/lang/String;", answer);
    bool answered = false;
    auto* request = new engine::network::HttpRequest();
    request->setTag("probe");  // no URL: refused at once, so nothing goes out
    request->setResponseCallback(
        [&](engine::network::HttpClient*, engine::network::HttpResponse*) { answered = true; });
    engine::network::HttpClient::getInstance()->send(request);
    // Drops the reference that came with new. The request has to outlive this line, since its
    // callback runs during the step below.
    request->release();
    stage.step();  // delivers the refusal on the game thread

    EXPECT_EQ(stage.playedEffects(), std::vector<std::string>{"music/coin.mp3"});
    ASSERT_FALSE(stage.recordedAudioCalls().empty());
    EXPECT_EQ(stage.recordedAudioCalls().back().file, "music/coin.mp3");
    EXPECT_EQ(stage.recordedHostMethods(), std::vector<std::string>{"getNothing"});
    ASSERT_EQ(stage.recordedHostCalls().size(), 1u);
    EXPECT_FALSE(stage.recordedHostCalls()[0].found);
    ASSERT_EQ(stage.recordedHttpRequests().size(), 1u);
    EXPECT_EQ(stage.recordedHttpRequests()[0].tag, "probe");
    EXPECT_TRUE(answered);
    // The recording switch and the client instance are global, so both are reset here before the
    // next test.
    engine::testing::recordHttpRequests(false);
    engine::network::HttpClient::destroyInstance();
}

TEST(StageTest, SteppingCountsFramesAndTime) {
    engine::testing::Stage stage;
    stage.runScene(engine::Scene::create());
    stage.stepFor(1.0f);
    // One second gives 60 frames, so a step is 1/60 s.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 60u);
    EXPECT_NEAR(stage.elapsed(), 1.0, 1e-4);

    int frames = 0;
    engine::Director::getInstance()->getRunningScene()->schedule([&](float) { ++frames; }, 0.0f, "count");
    EXPECT_TRUE(stage.stepUntil([&] { return frames == 3; }, 1.0f));
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(stage.stepUntil([] { return false; }, 0.5f));
    // Half a second is 30 more frames on top of the 3 counted before.
    EXPECT_EQ(frames, 33);  // gave up after the limit, having stepped it
}

TEST(StageTest, RunSceneOnARunningStageReplacesItBeforeReturning) {
    engine::testing::Stage stage;
    auto* first = engine::Scene::create();
    auto* second = engine::Scene::create();
    stage.runScene(first);
    stage.runScene(second);
    // No step stands between runScene and this check, so the call itself must finish the change of
    // scenes.
    EXPECT_EQ(stage.runningScene(), second);
    EXPECT_TRUE(second->isRunning());
}

}  // namespace

namespace {

TEST(StageTest, ItsViewIsTheSharedViewWhileItLives) {
    // Taken before the stage exists, to compare with what is shared again once the inner block has
    // destroyed the stage.
    engine::GLView* builtIn = engine::GLView::getSharedView();
    {
        engine::testing::Stage stage(engine::Size(768, 1024));
        EXPECT_EQ(engine::GLView::getSharedView(), &stage.view());
        EXPECT_EQ(engine::GLView::getSharedView()->getFrameSize(), engine::Size(768, 1024));
        EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(768, 1024)) << "the director keeps it";
    }
    EXPECT_EQ(engine::GLView::getSharedView(), builtIn);
    EXPECT_NE(builtIn, nullptr);
}

}  // namespace

namespace {

TEST(StageTest, WorldCentreOfANodeFollowsItsParentsTransforms) {
    engine::testing::Stage stage(engine::Size(640, 960), engine::Size(640, 1136));
    auto* scene = engine::Scene::create();
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(engine::Size(30, 10));
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    child->setPosition(10, 20);
    parent->addChild(child);
    scene->addChild(parent);
    stage.runScene(scene);
    const engine::Vec2 centre = engine::testing::Stage::worldCenterOf(child);
    // The anchor in the middle puts the child's centre on its position, so its size does not
    // matter: x is 100 + 2 * 10 = 120 and y is 200 + 2 * 20 = 240.
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 240, 1e-3);
}

}  // namespace
