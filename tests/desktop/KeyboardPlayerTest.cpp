/*
 * Sends keys to a KeyboardPlayer and checks the touches that come out of it, which travel through
 * an InputRouter to scenes on a test stage. Buttons write their names to the fixture's list when
 * pressed, and a small board writes the cell of each touch that ends on it, so a test compares the
 * order of presses with the keys it sent. After a scene's tree is changed the stage is stepped
 * once before the next key. Since the first key only shows the focus, many sequences begin with a
 * key that has no other effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "engine/testing/Stage.h"
#include "engine/ui/KeyboardTargets.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/window/KeyboardPlayer.h"

using Key = desktop::KeyboardFocus::Key;

namespace {

// A 3 x 3 board of 100-point cells with its lower-left corner at (210, 300):
// it lists its cells as "tile" targets and records the cell of every touch
// that ends on it, as a game board does with a finger.
class TestBoard : public engine::Layer, public engine::TouchTargetSource {
public:
    static TestBoard* create() { return engine::initAndAutorelease(new TestBoard()); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Cells are numbered row by row from the bottom left, so 6 is row 2, column 0 (2 *
                // 3 + 0). The default of -1 matches no cell.
                if (row * 3 + column == missingCell) continue;
                targets.push_back({cellArea(row, column), "tile", "tile"});
            }
        }
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override {
        for (engine::Touch* touch : touches) {
            const engine::Vec2 p = touch->getLocation();
            // Undoes cellArea. The centre of cell 1,2 is (460, 450): (450 - 300) / 100 gives row 1
            // and (460 - 210) / 100 gives column 2 once the fractions are cut off. Nothing is
            // clamped, so a touch beyond the board would be recorded with a cell that does not
            // exist.
            touched.push_back(std::to_string(static_cast<int>((p.y - 300) / 100)) + "," +
                              std::to_string(static_cast<int>((p.x - 210) / 100)));
        }
    }
    // The y axis points up, so row 0 is the bottom row and Key::Up raises the row number.
    static engine::Rect cellArea(int row, int column) {
        return engine::Rect(210.0f + 100.0f * column, 300.0f + 100.0f * row, 100, 100);
    }

    std::vector<std::string> touched;
    int missingCell = -1;
};

// A modal popup as the screens make them: a full-screen layer that claims
// and swallows every touch at -130, its menu registered in front at -131.
class TestPopup : public engine::Layer {
public:
    static TestPopup* create() { return engine::initAndAutorelease(new TestPopup()); }
    bool onTouchBegan(engine::Touch*) override { return true; }
    void registerWithTouchDispatcher() override {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -130, true);
    }
};

// The order of the members matters: the router takes the advert host and the stage's view, and the
// player takes the router, so each must be built before the next.
struct KeyboardFixture : ::testing::Test {
    engine::testing::Stage stage{engine::Size(720, 1280)};
    desktop::AdHost ads{desktop::AdHost::Callbacks{}, 5.0};
    desktop::InputRouter input{ads, stage.view()};
    desktop::KeyboardPlayer keys{input};
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::string> pressed;

    void SetUp() override {
        // One window unit is one frame pixel, without a border.
        input.setSizes(720, 1280, 720, 1280, desktop::FrameRect{0, 0, 720, 1280});
        stage.runScene(scene);
    }

    engine::MenuItem* button(const std::string& name, float x, float y) {
        // The name is captured by value because the callback runs long after this function has
        // returned.
        engine::MenuItem* item = engine::MenuItem::create([this, name](engine::Ref*) { pressed.push_back(name); });
        // The item has no picture to take a size from, so it is given an area to be pressed on.
        item->setContentSize(engine::Size(160, 80));
        item->setPosition(engine::Vec2(x, y));
        return item;
    }
    // Drops the result of each key; a test that needs it calls keys.key itself.
    void press(std::initializer_list<Key> sequence) {
        for (Key key : sequence) keys.key(key);
    }
};

}  // namespace

TEST_F(KeyboardFixture, TabAndArrowsMoveOverButtonsAndEnterPressesLikeAFinger) {
    // Reading order: Play (top left), Shop (top right), Help (below).
    engine::MenuItem* help = button("help", 300, 400);
    // The items are added in a different order from the one expected below, so the order of Tab
    // has to come from their positions.
    scene->addChild(engine::Menu::create(help, button("shop", 540, 900), button("play", 180, 900)));
    stage.step();

    EXPECT_TRUE(keys.key(Key::Press)) << "the first key shows the focus";
    EXPECT_TRUE(pressed.empty()) << "and presses nothing";
    press({Key::Press});
    // From Play, Next goes to Shop and Help, then wraps round to Play; Previous wraps the other
    // way, back to Help.
    press({Key::Next, Key::Press, Key::Next, Key::Press, Key::Next, Key::Press, Key::Previous, Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"play", "shop", "help", "play", "help"}));

    pressed.clear();
    // Starts on Help at x 300: Play at 180 is 120 to the side and Shop at 540 is 240, so Up picks
    // Play.
    press({Key::Up, Key::Press, Key::Right, Key::Press, Key::Down, Key::Press, Key::Down, Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"play", "shop", "help", "help"}))
        << "up from Help reaches the nearer top button; down from the bottom stays";

    // Help holds the focus while it is disabled. From (300, 400) Play is about 514 away and Shop
    // about 555. With the ring already shown, the same key both moves it and presses.
    help->setEnabled(false);
    pressed.clear();
    press({Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"})) << "a disabled button is no stop: the nearest one is";
}

TEST_F(KeyboardFixture, MouseHidesTheFocusAndTheNextKeyOnlyShowsItAgain) {
    scene->addChild(engine::Menu::create(button("play", 180, 900), button("shop", 540, 900)));
    stage.step();
    press({Key::Right, Key::Right});  // shows on Play, moves to Shop
    ASSERT_TRUE(keys.isShown());
    keys.mouseUsed();
    EXPECT_FALSE(keys.isShown());
    press({Key::Press});
    EXPECT_TRUE(pressed.empty());
    press({Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"shop"})) << "the focus came back where it was";
}

TEST_F(KeyboardFixture, APopupTakesTheFocusAndWhatLiesUnderItIsNotOffered) {
    TestBoard* board = TestBoard::create();
    scene->addChild(board);
    scene->addChild(engine::Menu::create(button("pause", 600, 1200)));
    stage.step();
    // Up only shows the cursor, on the middle cell and not on the pause button; it does not move
    // it as well.
    press({Key::Up, Key::Press});
    ASSERT_EQ(board->touched, (std::vector<std::string>{"1,1"}));

    TestPopup* popup = TestPopup::create();
    popup->setTouchEnabled(true);
    engine::Menu* popupMenu = engine::Menu::create(button("resume", 360, 500), button("quit", 360, 300));
    // Lower numbers are asked first: at -131 the buttons get a touch before the popup's own -130
    // claims it.
    popupMenu->setHandlerPriority(-131);
    popup->addChild(popupMenu);
    scene->addChild(popup, 10);
    stage.step();

    const std::vector<engine::TouchTarget> targets = engine::collectKeyboardTargets();
    ASSERT_EQ(targets.size(), 2u) << "only the popup's buttons";
    EXPECT_FALSE(keys.focusedTarget()) << "the cursor waits while its board is covered";
    press({Key::Press});
    EXPECT_TRUE(pressed.empty()) << "the first key only brings the ring to the popup";
    // The cursor was on cell 1,1, whose centre is (360, 450): Resume is 50 away and Quit 150.
    EXPECT_EQ(keys.focusedTarget()->area.getCenter(), engine::Vec2(360, 500)) << "the nearest button";
    press({Key::Press, Key::Down, Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"resume", "quit"}));
    EXPECT_EQ(board->touched.size(), 1u);

    // Quit, focused last, lay at (360, 300) on the edge of the board's bottom row, much nearer to
    // the cells than to the pause button. The ring still goes to a button.
    popup->removeFromParentAndCleanup(true);
    stage.step();
    pressed.clear();
    press({Key::Press});
    EXPECT_EQ(board->touched.size(), 1u) << "a button was focused last; the ring goes to the pause button";
    EXPECT_EQ(pressed, (std::vector<std::string>{"pause"}));
}

TEST_F(KeyboardFixture, ArrowsMoveTheCursorCellByCellAndSpaceTouchesTheCell) {
    TestBoard* board = TestBoard::create();
    scene->addChild(board);
    scene->addChild(engine::Menu::create(button("pause", 600, 1200)));
    stage.step();

    press({Key::Press});  // shows the cursor in the board's middle
    // The touches fall on 1,1, then 1,2, then 0,2. The three Lefts lead to 0,1 and 0,0, and the
    // last finds nothing further left.
    press({Key::Press, Key::Right, Key::Press, Key::Down, Key::Press, Key::Left, Key::Left, Key::Left, Key::Press});
    EXPECT_EQ(board->touched, (std::vector<std::string>{"1,1", "1,2", "0,2", "0,0"}))
        << "the cursor stops at the board's edge";

    // Off the top edge onto the button above; Tab comes back to the cell left.
    press({Key::Up, Key::Up, Key::Up, Key::Press, Key::Next, Key::Press});
    // The Ups went from 0,0 through 1,0 and 2,0 to the button, and Tab returned to 2,0 rather than
    // to the board's middle.
    EXPECT_EQ(pressed, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(board->touched.back(), "2,0");

    // The cell under the cursor empties: the cursor takes the nearest cell.
    board->missingCell = 6;
    // The missing cell 6 is 2,0, where the cursor stands. Cells 1,0 and 2,1 are both 100 away, so
    // either will do, and the same key touches the one taken.
    press({Key::Press});
    EXPECT_TRUE(board->touched.back() == "1,0" || board->touched.back() == "2,1") << board->touched.back();
}

TEST_F(KeyboardFixture, NothingToReachMeansNoFocusAndNoTouch) {
    stage.step();
    // False reports that the key had no effect, unlike the first key on a scene with buttons,
    // which returns true although it presses nothing.
    EXPECT_FALSE(keys.key(Key::Press));
    EXPECT_FALSE(keys.isShown());
    EXPECT_EQ(stage.view().activeTouchCount(), 0u);
}
