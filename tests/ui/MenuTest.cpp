#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Sprite.h"
#include "engine/render/TextureCache.h"
#include "platform/TempResources.h"
#include "ui/UiFixtures.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Ref;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;
using engine::testing::Stage;

namespace {

// A layer that claims touches as a targeted handler and counts them.
class TargetedProbe : public engine::Layer {
public:
    static TargetedProbe* create(int priority, bool swallows, bool claims = true) {
        auto* probe = new TargetedProbe(priority, swallows, claims);
        probe->init();
        probe->setTouchEnabled(true);
        probe->autorelease();
        return probe;
    }
    void registerWithTouchDispatcher() override {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, priority_, swallows_);
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return claims_;
    }
    int began = 0;

private:
    TargetedProbe(int priority, bool swallows, bool claims)
        : priority_(priority), swallows_(swallows), claims_(claims) {}
    int priority_;
    bool swallows_;
    bool claims_;
};

// A layer with the default (standard) touch handler.
class StandardProbe : public engine::Layer {
public:
    static StandardProbe* create() {
        auto* probe = new StandardProbe();
        probe->init();
        probe->setTouchEnabled(true);
        probe->autorelease();
        return probe;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        began += static_cast<int>(touches.size());
    }
    int began = 0;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.write("btns/normal.png", testsupport::solidPng(100, 40));
        res.write("btns/pressed.png", testsupport::solidPng(100, 40));
        res.write("btns/off.png", testsupport::solidPng(100, 40));
        scene = Scene::create();
        stage.runScene(scene);
    }
    void TearDown() override { engine::TextureCache::getInstance()->removeAllTextures(); }

    // An item 100 x 40 centred on (200, 300) that counts its presses.
    MenuItemImage* countingItem(int& presses) {
        MenuItemImage* item = MenuItemImage::create("btns/normal.png", "btns/pressed.png", "btns/off.png",
                                                    [&presses](Ref*) { ++presses; });
        item->setPosition(200, 300);
        return item;
    }

    testsupport::TempResources res;
    Stage stage{engine::Size(720, 1280)};
    Scene* scene = nullptr;
    const Vec2 onItem{210, 310};
    const Vec2 offItem{500, 900};
};

}  // namespace

TEST_F(MenuTest, WhoGetsATouchOnAMenuItem) {
    struct Case {
        const char* what;
        // Handlers added to the scene in this order before/after the menu.
        int probePriority;  // 0 = no targeted probe
        bool probeSwallows;
        bool probeClaims;
        bool probeBeforeMenu;
        bool menuEnabled;
        bool parentVisible;
        bool itemEnabled;
        Vec2 where;
        int expectedPresses;
        int expectedStandard;   // touches reaching a standard layer
        int expectedProbe = 1;  // touches offered to the targeted probe
    };
    const Vec2 on{210, 310}, off{500, 900};
    const std::vector<Case> cases = {
        {"plain press", 0, false, false, true, true, true, true, on, 1, 0},
        {"press beside every item", 0, false, false, true, true, true, true, off, 0, 1},
        {"-133 swallowing claim hides it from the menu", -133, true, true, true, true, true, true, on, 0, 0},
        {"-133 claim that does not swallow lets it through", -133, false, true, true, true, true, true, on, 1, 0},
        {"-133 handler that declines lets it through", -133, true, false, true, true, true, true, on, 1, 0},
        {"older -128 swallowing handler comes after the menu", -128, true, true, true, true, true, true, on, 1, 0, 0},
        {"popup registered at -128 after the menu covers it", -128, true, true, false, true, true, true, on, 0, 0},
        {"disabled menu claims nothing", 0, false, false, true, false, true, true, on, 0, 1},
        {"menu under a hidden parent claims nothing", 0, false, false, true, true, false, true, on, 0, 1},
        {"disabled item claims nothing", 0, false, false, true, true, true, false, on, 0, 1},
    };
    for (const Case& c : cases) {
        Scene* fresh = Scene::create();
        stage.runScene(fresh);
        StandardProbe* standard = StandardProbe::create();
        fresh->addChild(standard);
        TargetedProbe* probe =
            c.probePriority != 0 ? TargetedProbe::create(c.probePriority, c.probeSwallows, c.probeClaims) : nullptr;
        if (probe != nullptr && c.probeBeforeMenu) fresh->addChild(probe);
        int presses = 0;
        engine::Node* parent = engine::Node::create();
        fresh->addChild(parent);
        Menu* menu = Menu::create(countingItem(presses), nullptr);
        parent->addChild(menu);
        EXPECT_EQ(menu->getHandlerPriority(), -128);
        if (probe != nullptr && !c.probeBeforeMenu) fresh->addChild(probe);
        menu->setEnabled(c.menuEnabled);
        parent->setVisible(c.parentVisible);
        static_cast<MenuItem*>(menu->getChildren().at(0))->setEnabled(c.itemEnabled);

        stage.tap(c.where);
        EXPECT_EQ(presses, c.expectedPresses) << c.what;
        EXPECT_EQ(standard->began, c.expectedStandard) << c.what;
        if (probe != nullptr) {
            EXPECT_EQ(probe->began, c.expectedProbe) << c.what;
        }
    }
}

TEST_F(MenuTest, CallbackRunsOnlyWhenTheTouchEndsOnThePressedItem) {
    int presses = 0;
    MenuItemImage* item = countingItem(presses);
    scene->addChild(Menu::create(item, nullptr));

    stage.touchBegan(onItem);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    stage.touchMoved(offItem);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    stage.touchEnded(offItem);
    EXPECT_EQ(presses, 0);
    // A release away from the item counts even without a move reported first.
    stage.touchBegan(onItem);
    stage.touchEnded(offItem);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(item->isSelected());

    stage.touchBegan(onItem);
    stage.touchMoved(offItem);
    stage.touchMoved(onItem);
    stage.touchEnded(onItem);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(item->isSelected());

    // Disabled while the finger is down: nothing happens on release.
    stage.touchBegan(onItem);
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    stage.touchEnded(onItem);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, APressCallbackRunsOnceWhenATouchBeginsOnTheItem) {
    std::vector<std::string> events;
    MenuItemImage* item = MenuItemImage::create("btns/normal.png", "btns/pressed.png", "btns/off.png",
                                                [&events](Ref*) { events.push_back("activated"); });
    item->setPosition(200, 300);
    item->setPressCallback([&events, item](Ref* sender) {
        EXPECT_EQ(sender, item);
        events.push_back("pressed");
    });
    scene->addChild(Menu::create(item, nullptr));

    // Down on the item: pressed at once; moving off and back does not press again.
    stage.touchBegan(onItem);
    EXPECT_EQ(events, std::vector<std::string>{"pressed"});
    stage.touchMoved(offItem);
    stage.touchMoved(onItem);
    stage.touchEnded(onItem);
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "activated"}));
    // Down beside it, or on it while it is disabled: no press.
    events.clear();
    stage.tap(offItem);
    item->setEnabled(false);
    stage.tap(onItem);
    EXPECT_TRUE(events.empty());
    // A press released elsewhere still happened; nothing is activated.
    item->setEnabled(true);
    stage.touchBegan(onItem);
    stage.touchEnded(offItem);
    EXPECT_EQ(events, std::vector<std::string>{"pressed"});
}

TEST_F(MenuTest, HitAreaFollowsTheItemsScaleAndTheTopmostItemWins) {
    int lower = 0, upper = 0;
    MenuItemImage* wide = countingItem(lower);
    wide->setScale(3.0f, 0.5f);  // 300 x 20 around (200, 300)
    MenuItemImage* top = MenuItemImage::create("btns/normal.png", "btns/pressed.png", [&upper](Ref*) { ++upper; });
    top->setPosition(340, 300);
    scene->addChild(Menu::create(wide, top, nullptr));

    stage.tap(Vec2(60, 305));   // inside the stretched item only
    stage.tap(Vec2(200, 315));  // above the squashed height
    stage.tap(Vec2(330, 300));  // where both overlap: the later item is on top
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 1);
}

TEST_F(MenuTest, ToggleSwitchesToTheNextSubItemBeforeItsCallback) {
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        MenuItemImage::create("btns/normal.png", "btns/pressed.png", nullptr),
        MenuItemImage::create("btns/pressed.png", "btns/normal.png", nullptr), nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    toggle->setPosition(200, 300);
    scene->addChild(Menu::create(toggle, nullptr));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    // While pressed, the shown sub-item shows its pressed picture.
    auto* first = static_cast<MenuItemImage*>(toggle->getSubItems().at(0));
    stage.touchBegan(onItem);
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    stage.touchEnded(onItem);
    EXPECT_FALSE(first->isSelected());
    stage.tap(onItem);
    stage.tap(onItem);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems().at(1));
    EXPECT_EQ(toggle->getChildren().at(0), toggle->getSubItems().at(1));  // only the shown one is a child

    toggle->setSelectedIndex(0);
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 3u);  // setting the index by code runs no callback

    // Disabled: no switch, no callback, and every sub-item looks disabled.
    toggle->setEnabled(false);
    stage.tap(onItem);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 3u);
    for (MenuItem* sub : toggle->getSubItems()) EXPECT_FALSE(sub->isEnabled());
    toggle->setEnabled(true);
    stage.tap(onItem);
    EXPECT_EQ(seen.back(), 1u);
    EXPECT_TRUE(toggle->getSelectedItem()->isEnabled());
}

TEST_F(MenuTest, PriorityCanBeMovedWhileOnStage) {
    // A popup swallowing at -129 is above a -128 menu, but below one at -130.
    TargetedProbe* popup = TargetedProbe::create(-129, true);
    scene->addChild(popup);
    int presses = 0;
    Menu* menu = Menu::create(countingItem(presses), nullptr);
    scene->addChild(menu);
    stage.tap(onItem);
    EXPECT_EQ(presses, 0);

    menu->setHandlerPriority(-130);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(menu), -130);
    stage.tap(onItem);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(popup->began, 1);
}

TEST_F(MenuTest, APriorityGivenToTheDispatcherSurvivesLeavingTheStage) {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    int presses = 0;
    Menu* menu = Menu::create(countingItem(presses), nullptr);
    scene->addChild(menu);
    dispatcher->addTargetedDelegate(menu, -131, true);  // how popups lift their menus
    EXPECT_EQ(menu->getTouchPriority(), -131);
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    EXPECT_FALSE(dispatcher->isRegistered(menu));
    scene->addChild(menu);
    menu->release();
    EXPECT_EQ(dispatcher->getPriority(menu), -131);
    stage.tap(onItem);
    EXPECT_EQ(presses, 1);

    // Lifted again, then touches switched off and on (a screen closing and
    // opening its menu).
    dispatcher->addTargetedDelegate(menu, -132, true);
    menu->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher->isRegistered(menu));
    stage.tap(onItem);
    EXPECT_EQ(presses, 1);
    menu->setTouchEnabled(true);
    EXPECT_EQ(dispatcher->getPriority(menu), -132);
    stage.tap(onItem);
    EXPECT_EQ(presses, 2);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenuOrReplaceTheScene) {
    Menu* menu = nullptr;
    int presses = 0;
    MenuItemImage* item = MenuItemImage::create("btns/normal.png", "btns/pressed.png", [&](Ref*) {
        ++presses;
        menu->removeFromParentAndCleanup(true);
    });
    item->setPosition(200, 300);
    menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    stage.tap(onItem);
    stage.step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stage.tap(onItem);  // the menu left the stage with its handler
    EXPECT_EQ(presses, 1);

    MenuItemImage* leave = MenuItemImage::create("btns/normal.png", "btns/pressed.png", [&](Ref*) {
        ++presses;
        engine::Director::getInstance()->replaceScene(Scene::create());
    });
    leave->setPosition(200, 300);
    scene->addChild(Menu::create(leave, nullptr));
    stage.tap(onItem);
    stage.step();
    EXPECT_EQ(presses, 2);
    EXPECT_NE(stage.runningScene(), scene);
}

TEST_F(MenuTest, SpriteItemTakesTheSizeOfItsNormalImage) {
    Sprite* normal = Sprite::create("btns/normal.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    item->selected();
    EXPECT_TRUE(normal->isVisible());  // no pressed image: the normal one stays

    // Items without a callback yet (set later with setCallback).
    MenuItemImage* plain = MenuItemImage::create("btns/normal.png", "btns/pressed.png");
    EXPECT_EQ(plain->getContentSize(), engine::Size(100, 40));
    int presses = 0;
    plain->setCallback([&presses](Ref*) { ++presses; });
    plain->activate();
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, APopupBuiltOffStageKeepsItsMenuAboveItsOwnModalHandler) {
    // A modal popup claims every touch at -128 and lifts its menu to -129
    // while it is being built, before anyone puts it on the stage.
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    TargetedProbe* popup = TargetedProbe::create(-128, true);
    int presses = 0;
    Menu* menu = Menu::create(countingItem(presses), nullptr);
    popup->addChild(menu);
    dispatcher->addTargetedDelegate(menu, -129, true);
    scene->addChild(popup);

    EXPECT_EQ(dispatcher->getPriority(menu), -129);
    stage.tap(onItem);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(popup->began, 0);
    stage.tap(offItem);  // beside the buttons the popup takes it
    EXPECT_EQ(popup->began, 1);
}

namespace {

// What became of a popup that closed itself.
struct CloseOutcome {
    bool destroyed = false;
    bool aliveAfterRemoval = false;
    int closes = 0;
};

// A popup whose close button and back key remove the popup and then go on
// using its members, as a real close button's callback does. The button
// sits in the popup's menu and the key catcher in a panel: each removes its
// grand-parent.
class SelfClosingPopup : public engine::Layer {
public:
    static SelfClosingPopup* create(CloseOutcome* outcome) {
        auto* popup = new SelfClosingPopup();
        popup->init();
        popup->outcome_ = outcome;
        MenuItemImage* close =
            MenuItemImage::create("btns/normal.png", "btns/pressed.png", [popup](Ref*) { popup->close(); });
        close->setPosition(200, 300);
        popup->menu_ = Menu::create(close, nullptr);
        popup->addChild(popup->menu_);
        engine::Node* panel = engine::Node::create();
        popup->addChild(panel);
        auto* keys = KeyCatcher::create([popup] { popup->close(); });
        panel->addChild(keys);
        keys->setKeypadEnabled(true);
        popup->autorelease();
        return popup;
    }
    ~SelfClosingPopup() override { outcome_->destroyed = true; }

private:
    class KeyCatcher : public engine::Layer {
    public:
        static KeyCatcher* create(std::function<void()> onBack) {
            auto* keys = new KeyCatcher();
            keys->init();
            keys->onBack_ = std::move(onBack);
            keys->autorelease();
            return keys;
        }
        void keyBackClicked() override { onBack_(); }

    private:
        std::function<void()> onBack_;
    };

    void close() {
        removeFromParentAndCleanup(true);
        // Freed memory here without the dispatchers holding the ancestors.
        outcome_->aliveAfterRemoval = !outcome_->destroyed;
        menu_->setEnabled(false);
        ++outcome_->closes;
    }

    CloseOutcome* outcome_ = nullptr;
    Menu* menu_ = nullptr;
};

}  // namespace

TEST_F(MenuTest, APopupClosedFromItsOwnCallbackLivesUntilTheCallbackReturns) {
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"its close button", [this] { stage.tap(onItem); }},
        {"the back key", [this] { stage.pressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CloseOutcome outcome;
        scene->addChild(SelfClosingPopup::create(&outcome));
        stage.step();  // the pool lets go: the scene holds the only reference
        ASSERT_FALSE(outcome.destroyed);
        c.close();
        EXPECT_EQ(outcome.closes, 1);
        EXPECT_TRUE(outcome.aliveAfterRemoval);
        EXPECT_TRUE(outcome.destroyed);  // and nothing kept it once the handler returned
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}
