/*
 * Checks the helpers that screens are put together from: finding a bone's rectangle, fitting nodes
 * and backgrounds to it, playing the opening movement, finding a screen by tag, and holding back
 * touches under a popup. Each test builds a small scene on the headless stage and compares
 * positions, scales or touch counts with values worked out beside the call. Scenes have to be
 * running before taps, steps or lookups mean anything, and a replaced scene only changes over at
 * the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"
#include "game/screens/ModalLayer.h"
#include "game/screens/ScreenRecipe.h"

using ScreenRecipe::Fit;

namespace {

// The four checks don't stop at the first failure, so one run shows every side that is off. The
// text in `what` tells which rectangle was compared.
void expectRectNear(const engine::Rect& actual, const engine::Rect& expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01) << what;
}

// A layer that counts the touches that reach it as a standard handler, as a
// game screen's board does.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create() { return engine::initAndAutorelease(new CountingLayer()); }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        // Counts touches, not calls: two fingers arriving in one event add 2.
        began += static_cast<int>(touches.size());
    }
    int began = 0;
};

// A small popup whose touch priority and touch switch are chosen by the test, with one button that
// counts its press and closes it.
class TestPopup : public ModalLayer {
public:
    static TestPopup* create(int priority, bool touchOn) {
        return engine::initAndAutorelease(new TestPopup(), [&](TestPopup* p) { return p->setUp(priority, touchOn); });
    }
    // Stands in for init(), because it needs arguments. Touch input is set before the claim, so
    // the claim is tried both on a layer with touches on and on one with touches off.
    bool setUp(int priority, bool touchOn) {
        if (!Layer::init()) return false;
        setTouchEnabled(touchOn);
        claimTouches(priority);
        return true;
    }
    engine::MenuItemImage* addButton(const engine::Rect& rect, int menuPriority) {
        engine::MenuItemImage* button =
            ScreenRecipe::boneButton(rect, "menu_bg1.png", "menu_bg1.png", Fit::Stretch, [this](engine::Ref*) {
                // The press is counted before close(), which takes the popup off its parent; after
                // that nothing here may rely on the parent keeping it alive.
                ++pressed;
                close();
            });
        // The menu needs a priority one below the popup's own, such as -129 against -128, so that
        // the button is asked before the popup holds the touch back.
        menu = addModalMenu({button}, 11, menuPriority);
        return button;
    }
    using Layer::setTouchEnabled;
    int pressed = 0;
    // Not owned here; a test that reads it after the close must hold its own reference.
    engine::Menu* menu = nullptr;
};

using ScreenRecipeTest = ScreenTest;

TEST_F(ScreenRecipeTest, BoneRectFollowsTheNodesTransformAndAMissingBoneIsEmptyWithALogLine) {
    engine::Scene* scene = engine::Scene::create();
    stage().runScene(scene);
    engine::Armature* panel = engine::Armature::create("popup_pause");
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    panel->setPosition(300, 500);
    const engine::Rect unscaled = ScreenRecipe::boneRect(panel, "btn_goon");
    // An empty rectangle would pass the doubling checks below, since twice nothing is nothing, so
    // the size is tested first.
    ASSERT_GT(unscaled.size.width, 0);
    expectRectNear(unscaled,
                   panel->getNodeToParentTransform().apply(panel->getBone("btn_goon")->getDisplayBoundingBox()),
                   "display box through node-to-parent");

    // Scaling about the node's origin doubles the rectangle and its offset
    // from the node's position.
    panel->setScale(2.0f);
    // The node stands at (300, 500), so offsets are measured from there: a bone centre 40 to the
    // right of 300 must move to 80 to the right, while the node itself stays put.
    const engine::Rect scaled = ScreenRecipe::boneRect(panel, "btn_goon");
    EXPECT_NEAR(scaled.size.width, 2 * unscaled.size.width, 0.01);
    EXPECT_NEAR(scaled.size.height, 2 * unscaled.size.height, 0.01);
    EXPECT_NEAR(scaled.getMidX() - 300, 2 * (unscaled.getMidX() - 300), 0.01);
    EXPECT_NEAR(scaled.getMidY() - 500, 2 * (unscaled.getMidY() - 500), 0.01);

    std::vector<std::string> lines;
    // The sink writes to a local vector, so the previous one is put back straight after the single
    // call it is meant to catch. Later log lines must not reach it once the vector is gone.
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const engine::Rect missing = ScreenRecipe::boneRect(panel, "no_such_bone");
    engine::setLogSink(previous);
    expectRectNear(missing, engine::Rect(), "missing bone");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_bone"), std::string::npos);
}

TEST_F(ScreenRecipeTest, PlacingOnABoneCentresAndScalesByTheUnscaledSize) {
    const engine::Rect rect(100, 200, 80, 60);
    struct Case {
        Fit fit;
        float scaleX, scaleY;
    };
    // The node is 40 × 20 and the bone 80 × 60. Stretch gives 2 across and 3 up, Width uses 2 for
    // both, and Centre keeps the 1.5 the node already had. Had the scaled size of 60 × 30 been
    // used, Stretch would give 1.33 and 2.
    for (const Case& c : {Case{Fit::Centre, 1.5f, 1.5f}, Case{Fit::Stretch, 80.0f / 40, 60.0f / 20},
                          Case{Fit::Width, 80.0f / 40, 80.0f / 40}}) {
        engine::Node* node = engine::Sprite::create();
        node->setContentSize(engine::Size(40, 20));
        node->setScale(1.5f);  // an earlier scale must not count as the node's size
        ScreenRecipe::placeOnBone(node, rect, c.fit);
        // The middle of the bone in all three fits: 100 + 80 / 2 = 140 and 200 + 60 / 2 = 230.
        EXPECT_FLOAT_EQ(node->getPositionX(), 140);
        EXPECT_FLOAT_EQ(node->getPositionY(), 230);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
    }
    engine::MenuItemImage* button =
        ScreenRecipe::boneButton(rect, "menu_bg1.png", "menu_bg1.png", Fit::Stretch, nullptr);
    // Holds whatever the size of the picture, as the stretch is worked out from it.
    expectRectNear(button->getBoundingBox(), rect, "stretched button covers the bone");
}

TEST_F(ScreenRecipeTest, BackgroundsCoverTheVisibleRectangle) {
    engine::Scene* scene = engine::Scene::create();
    stage().runScene(scene);
    const engine::Rect visible = ScreenRecipe::visibleRect();
    // With an origin at 0, a background wrongly placed at the design origin would pass as well, so
    // the test insists on a raised one.
    ASSERT_GT(visible.origin.y, 0) << "the 4:3 frame shows less than the design height";

    engine::Sprite* fromOrigin = ScreenRecipe::addBackground(scene, "bg_back.jpg", 0, ScreenRecipe::Cover::FromOrigin);
    ASSERT_NE(fromOrigin, nullptr);
    expectRectNear(fromOrigin->getBoundingBox(), visible, "background from the origin");

    engine::Sprite* fromCentre =
        ScreenRecipe::addBackground(scene, "popup_bg.png", 9, ScreenRecipe::Cover::FromCentre, 0.1f);
    ASSERT_NE(fromCentre, nullptr);
    // The content size ignores the scale, so the extra 0.1 is a share of the picture's own size
    // and not of the stretched one: a picture 640 wide would reach 64 beyond the visible width, 32
    // on either side.
    const engine::Size picture = fromCentre->getContentSize();
    const engine::Rect box = fromCentre->getBoundingBox();
    EXPECT_NEAR(box.size.width, visible.size.width + 0.1f * picture.width, 0.01);
    EXPECT_NEAR(box.size.height, visible.size.height + 0.1f * picture.height, 0.01);
    EXPECT_NEAR(box.getMidX(), visible.getMidX(), 0.01);
    EXPECT_NEAR(box.getMidY(), visible.getMidY(), 0.01);
    EXPECT_EQ(fromCentre->getLocalZOrder(), 9);
}

TEST_F(ScreenRecipeTest, TheOpeningMovementReportsItsCompletionOnceToTheScreensHandler) {
    engine::Scene* scene = engine::Scene::create();
    stage().runScene(scene);
    // A plain struct is enough as a screen, as the handler is made from an object and a member
    // function. It tells the end of "pause1" from other events by type and name.
    struct Screen {
        void animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (ScreenRecipe::completes(type, movement, "pause1")) ++completions;
            if (type == engine::START) ++starts;
        }
        int completions = 0;
        int starts = 0;
    } screen;
    engine::Armature* node = ScreenRecipe::openWithMovement(
        scene, "popup_pause", "pause1", 10, ScreenRecipe::movementHandler(&screen, &Screen::animationEvent));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_EQ(node->getLocalZOrder(), 10);
    EXPECT_EQ(node->getPosition(), ScreenRecipe::visibleCenter());
    EXPECT_EQ(node->getAnimation()->getCurrentMovementID(), "pause1");
    ASSERT_TRUE(stage().stepUntil([&] { return screen.completions > 0; }, 10.0f));
    // Runs on well past the end, so a movement that looped or reported twice would be counted a
    // second time.
    stage().stepFor(2.0f);
    EXPECT_EQ(screen.completions, 1);
    // One start is expected as well, so the handler has to be in place before the movement sends
    // its first event.
    EXPECT_EQ(screen.starts, 1);

    // A failed opening must return null and also leave nothing behind, so the children are counted
    // before and after.
    const size_t children = scene->getChildrenCount();
    EXPECT_EQ(ScreenRecipe::openWithMovement(scene, "no_such_armature", "pause1", 0, nullptr), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(ScreenRecipeTest, ScreensAreFoundByTagOnTheRunningSceneOnly) {
    CountingLayer* classic = CountingLayer::create();
    classic->setTag(kTagClassicScreen);
    stage().runScene(ScreenRecipe::sceneWith(classic));
    EXPECT_EQ(ScreenRecipe::findScreen<CountingLayer>(kTagClassicScreen), classic);
    // The tag alone isn't enough, the class must fit too. A base class such as Layer fits;
    // ModalLayer, which this screen is not, gives null although the tag matches.
    EXPECT_EQ(ScreenRecipe::findScreen<engine::Layer>(kTagClassicScreen), classic);
    EXPECT_EQ(ScreenRecipe::findScreen<CountingLayer>(kTagTimedScreen), nullptr);
    EXPECT_EQ(ScreenRecipe::findScreen<ModalLayer>(kTagClassicScreen), nullptr) << "a screen of another class";

    // The scene that is only about to replace the running one is not searched.
    CountingLayer* menu = CountingLayer::create();
    menu->setTag(kTagMainMenu);
    engine::Director::getInstance()->replaceScene(ScreenRecipe::sceneWith(menu));
    EXPECT_EQ(ScreenRecipe::findScreen<CountingLayer>(kTagMainMenu), nullptr);
    stage().step();
    EXPECT_EQ(ScreenRecipe::findScreen<CountingLayer>(kTagMainMenu), menu);
    // The old screen may be gone with its scene by now, so it is asked for by tag and its pointer
    // isn't touched again.
    EXPECT_EQ(ScreenRecipe::findScreen<CountingLayer>(kTagClassicScreen), nullptr);
}

TEST_F(ScreenRecipeTest, AModalPopupHoldsBackEveryTouchBelowItUntilItCloses) {
    // The screen: a standard touch layer (the board) and an older menu at the
    // default priority -128 (the HUD menu), as a game screen has them.
    CountingLayer* screen = CountingLayer::create();
    screen->setTouchEnabled(true);
    int hudPresses = 0;
    const engine::Rect hudRect(100, 300, 120, 80);
    engine::MenuItemImage* hudButton = ScreenRecipe::boneButton(hudRect, "menu_bg1.png", "menu_bg1.png", Fit::Stretch,
                                                                [&](engine::Ref*) { ++hudPresses; });
    screen->addChild(engine::Menu::create(hudButton));
    stage().runScene(ScreenRecipe::sceneWith(screen));
    const engine::Vec2 onHud(hudRect.getMidX(), hudRect.getMidY());
    // Measured from the visible corner, because the frame cuts off the lowest part of the design
    // space and a tap at (10, 10) could land there.
    const engine::Vec2 onBoard = engine::Vec2(10, 10) + ScreenRecipe::visibleRect().origin;
    // Both targets must answer without a popup; otherwise the zero counts further down would prove
    // nothing.
    stage().tap(onHud);
    stage().tap(onBoard);
    ASSERT_EQ(hudPresses, 1);
    ASSERT_EQ(screen->began, 1);

    struct Case {
        int priority, menuPriority;
        bool touchOn;
    };
    // At -128 the popup ties with the HUD menu and still has to come first; at -133 its number
    // alone puts it ahead. The case with touches off shows that the claim doesn't depend on them
    // having been switched on.
    for (const Case& c : {Case{-128, -129, true}, Case{-128, -129, false}, Case{-133, -134, true}}) {
        SCOPED_TRACE(c.priority);
        hudPresses = 0;
        screen->began = 0;
        // This reference and the one to the menu keep both objects alive after the close, so that
        // their counters, parent and registration can still be read.
        const engine::RefPtr<TestPopup> popup(TestPopup::create(c.priority, c.touchOn));
        const engine::Rect closeRect(400, 600, 100, 100);
        popup->addButton(closeRect, c.menuPriority);
        const engine::RefPtr<engine::Menu> popupMenu(popup->menu);
        screen->addChild(popup.get(), 9);
        engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
        EXPECT_EQ(dispatcher->getPriority(popup.get()), c.priority);
        EXPECT_EQ(dispatcher->getPriority(popupMenu.get()), c.menuPriority);

        stage().tap(onHud);
        stage().tap(onBoard);
        EXPECT_EQ(hudPresses, 0) << "the menu below is covered";
        EXPECT_EQ(screen->began, 0) << "the board below gets nothing";

        // Touch input switched on later keeps the modal registration.
        popup->setTouchEnabled(true);
        EXPECT_EQ(dispatcher->getPriority(popup.get()), c.priority);
        stage().tap(onHud);
        EXPECT_EQ(hudPresses, 0);

        // The tap has to pass the popup's own hold on touches and reach its button, which works
        // only through the lower number of the menu.
        stage().tap(engine::Vec2(closeRect.getMidX(), closeRect.getMidY()));
        EXPECT_EQ(popup->pressed, 1);
        EXPECT_EQ(popup->getParent(), nullptr) << "the close removed the popup";
        EXPECT_FALSE(dispatcher->isRegistered(popup.get()));
        EXPECT_FALSE(dispatcher->isRegistered(popupMenu.get()));
        // The counters were zeroed at the start of the round, so the 1 expected of each comes from
        // these two taps. The screen stays for the next case, which therefore needs it working
        // again.
        stage().tap(onHud);
        stage().tap(onBoard);
        EXPECT_EQ(hudPresses, 1) << "the menu below works again";
        EXPECT_EQ(screen->began, 1);
    }
}

}  // namespace
