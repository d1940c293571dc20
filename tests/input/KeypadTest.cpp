/*
 * Presses the back key and checks who hears it, in which order, and what happens when listeners go
 * away. Layers on a stage log their name when called; the later test uses bare dispatchers and
 * delegates without any scene. The order follows the moment a layer's keys were switched on, not
 * its place among the children. Removing a layer or destroying a delegate must take it out of the
 * dispatcher, even in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

namespace {

class BackLayer : public engine::Layer {
public:
    // The layer is autoreleased, so it lives on only if a scene or someone else retains it. The
    // log is borrowed and must outlive any key press.
    static BackLayer* create(std::string name, std::vector<std::string>* log) {
        auto* layer = new BackLayer();
        layer->init();
        layer->_name = std::move(name);
        layer->_log = log;
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override {
        // The name is logged before onBack runs, because onBack may take this very layer off the
        // stage.
        _log->push_back(_name);
        if (onBack) onBack();
    }
    std::function<void()> onBack;

private:
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

class KeypadTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        stage.runScene(scene);
    }
    engine::testing::Stage stage;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(KeypadTest, BackKeyReachesEveryLayerWithKeysOnInSwitchOnOrder) {
    BackLayer* a = BackLayer::create("a", &log);
    BackLayer* b = BackLayer::create("b", &log);
    BackLayer* silent = BackLayer::create("silent", &log);
    BackLayer* offStage = BackLayer::create("offstage", &log);
    offStage->setKeypadEnabled(true);  // never added: receives nothing
    scene->addChild(b, 5);
    scene->addChild(a, 1);
    scene->addChild(silent);
    // b is switched on first although its z-order of 5 is above a's 1, so the expected "b", "a"
    // can come only from the switching order. The silent layer is on stage but never switched on.
    b->setKeypadEnabled(true);
    a->setKeypadEnabled(true);
    stage.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    log.clear();
    b->setKeypadEnabled(false);
    b->setKeypadEnabled(true);  // switching on again moves it to the end
    stage.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(KeypadTest, LayerRemovedByAnEarlierHandlerIsNotCalled) {
    BackLayer* a = BackLayer::create("a", &log);
    BackLayer* b = BackLayer::create("b", &log);
    scene->addChild(a);
    scene->addChild(b);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    // The handler changes the list while the dispatcher is walking through it. b is next in line
    // and already freed, so it must be skipped, not called through its old pointer.
    a->onBack = [&] {
        b->removeFromParentAndCleanup(true);  // frees b
        a->removeFromParentAndCleanup(true);  // a stays alive until its handler returns
    };
    stage.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Both layers have left, so a second press adds nothing to the one entry.
    stage.pressBack();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace

namespace {
struct Counter : engine::KeypadDelegate {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};
}  // namespace

// A delegate leaves the dispatcher it was registered with when destroyed,
// and registering with another one moves it there (the sanitizer run
// catches a use after free of either).
TEST(KeypadDelegateLifetime, ADelegateBelongsToOneDispatcherAtATime) {
    engine::KeypadDispatcher first, second;
    auto gone = std::make_unique<Counter>();
    first.addDelegate(gone.get());
    // Destroying the delegate is its only sign-off here; dispatchKeypad returns false when it
    // finds nobody to call.
    gone.reset();
    EXPECT_FALSE(first.dispatchKeypad(engine::KeyCode::BACK)) << "nobody left to call";

    Counter moving;
    first.addDelegate(&moving);
    // Adding it to the second dispatcher takes it out of the first without an explicit removal, so
    // one key press counts once.
    second.addDelegate(&moving);
    EXPECT_FALSE(first.isRegistered(&moving));
    EXPECT_TRUE(second.dispatchKeypad(engine::KeyCode::BACK));
    EXPECT_EQ(moving.backs, 1);
}
