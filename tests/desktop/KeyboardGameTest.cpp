// The game played with the keys alone, as a desktop player may: a whole
// classic level from the main menu, and the lucky draw. Every touch is made
// by the keyboard (KeyboardPlayer through the InputRouter, the program's own
// path); the test looks at the screen only to choose where to go.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/TouchTargets.h"
#include "game/board/BoomApple.h"
#include "game/board/FruitTile.h"
#include "game/board/rules/GroupSelection.h"
#include "game/data/ScoreTables.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScenePrompt.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/window/KeyboardPlayer.h"
#include "menus/MenuFixture.h"

namespace {

using Key = desktop::KeyboardFocus::Key;

// Puts a keyboard player on the menu fixture's stage. The helpers steer by feedback: they read the
// label under the ring, send one key and read again, so they need no knowledge of the screen's
// layout. The members at the end are declared in the order they depend on each other, so the
// keyboard goes before the router it uses, and the router before the advert host.
class KeyboardGameTest : public MenuTest {
protected:
    void SetUp() override {
        // First, because the router and the sizes below are taken from the stage's view.
        MenuTest::SetUp();
        const engine::Size frame = stage().view().getFrameSize();
        const int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
        input_ = std::make_unique<desktop::InputRouter>(ads_, stage().view());
        // Window units, pixels and frame are all the same size here, so a touch is neither scaled
        // nor shifted by a border.
        input_->setSizes(width, height, width, height, desktop::FrameRect{0, 0, width, height});
        keys_ = std::make_unique<desktop::KeyboardPlayer>(*input_);
    }

    // With no focus this gives an empty string, which matches no label, so callers need no
    // separate check.
    std::string focused() const {
        const std::optional<engine::TouchTarget> target = keys_->focusedTarget();
        return target ? target->label : std::string();
    }
    // Tab until the ring is on the button (the first key shows the ring).
    bool tabTo(const std::string& label) {
        if (!keys_->isShown()) keys_->key(Key::Next);
        // Tab goes round in a circle, so a label that is not offered would never end the loop;
        // after 40 keys the last comparison returns false.
        for (int i = 0; i < 40 && focused() != label; ++i) keys_->key(Key::Next);
        return focused() == label;
    }
    // Tab onto the board, then the arrow keys to the cell.
    bool cursorTo(int row, int col) {
        if (!keys_->isShown()) keys_->key(Key::Next);
        for (int i = 0; i < 40 && focused().rfind("cell ", 0) != 0; ++i) keys_->key(Key::Next);
        int atRow = -1, atCol = -1;
        for (int step = 0; step < 40; ++step) {
            // Fails when an arrow has carried the ring off the board onto a button, whose label
            // does not parse as a cell.
            if (std::sscanf(focused().c_str(), "cell %d,%d", &atRow, &atCol) != 2) return false;
            if (atRow == row && atCol == col) return true;
            // The row is put right before the column, and rows count upwards. From cell 2,3 to
            // cell 4,1 the keys are Up, Up, Left, Left.
            keys_->key(atRow < row ? Key::Up : atRow > row ? Key::Down : atCol < col ? Key::Right : Key::Left);
        }
        return false;
    }
    void pressKey() { keys_->key(Key::Press); }

    static GameSceneLayer* classicScreen() { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen); }

    // The removable tile of the largest group (the test's own choice of move).
    static std::optional<std::pair<int, int>> bestMove(const BoomApple& board) {
        const BoardShape shape = board.getShape();
        KindGrid kinds(static_cast<size_t>(shape.cellCount()), 0);
        for (int i = 0; i < shape.cellCount(); ++i) {
            const FruitTile* tile = board.getTile(shape.rowOf(i), shape.columnOf(i));
            // Kind 0 stands for a cell without a tile.
            kinds[static_cast<size_t>(i)] = tile ? tile->getIndex() : 0;
        }
        std::optional<std::pair<int, int>> best;
        // Starting at 1 rules out single tiles, and the strict comparison below keeps the first of
        // equal groups: sizes 1, 5, 3, 5 give the first 5. With no group of two or more the result
        // is empty.
        size_t bestSize = 1;
        // Candidates come from the touch targets on offer, not from the grid, so there is no move
        // while the board offers no tiles. The test's waiting loop relies on this.
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
            int row, col;
            if (target.kind != "tile" || std::sscanf(target.label.c_str(), "tile %d,%d", &row, &col) != 2) continue;
            const size_t size = selectGroup(kinds, shape, row, col).size();
            if (size > bestSize) best = std::make_pair(row, col), bestSize = size;
        }
        return best;
    }

    desktop::AdHost ads_{desktop::AdHost::Callbacks{}, 5.0};
    std::unique_ptr<desktop::InputRouter> input_;
    std::unique_ptr<desktop::KeyboardPlayer> keys_;
};

}  // namespace

TEST_F(KeyboardGameTest, AWholeClassicLevelFromTheMainMenu) {
    manager()->setLevel(1);
    manager()->setScore(0);
    ASSERT_NE(openMainMenu(), nullptr);
    const int stamina = manager()->getEnergyLeft();
    ASSERT_TRUE(tabTo("classic start")) << "ring on: " << focused();
    pressKey();
    ASSERT_TRUE(stage().stepUntil([] { return classicScreen() && classicScreen()->getBoard(); }, 15))
        << "the classic screen comes behind its cover, the board after its opening";
    GameSceneLayer* screen = classicScreen();
    EXPECT_EQ(manager()->getEnergyLeft(), stamina - 1) << "a stamina point starts the game";
    BoomApple* board = screen->getBoard();
    // Holds a reference, because the board's state and score are still read after its screen may
    // have been replaced.
    const engine::RefPtr<BoomApple> keepBoard(board);

    int moves = 0;
    // The last condition also covers the moment when no classic screen is found at all. It only
    // compares pointers, so the old screen is not touched.
    const auto levelOver = [&] {
        const int state = board->getCurrentStateId();
        return state == FruitBoard::kOver || state == FruitBoard::kPass || classicScreen() != screen;
    };
    while (!levelOver() && moves < 200) {
        // Wait until the board takes touches again (or the level ends).
        ASSERT_TRUE(stage().stepUntil([&] { return levelOver() || bestMove(*board).has_value(); }, 20));
        // The wait above also ends when the level does; bestMove may then be empty and must not be
        // dereferenced.
        if (levelOver()) break;
        const std::pair<int, int> move = *bestMove(*board);
        ASSERT_TRUE(cursorTo(move.first, move.second)) << "cursor on: " << focused();
        // Read after the cursor has arrived, so only the key press can raise the score. No frame
        // is stepped before the comparison: the touch has to count at once.
        const int before = board->getBoardScore();
        pressKey();
        ++moves;
        EXPECT_GT(board->getBoardScore(), before) << "Space touched the cell under the cursor";
        stage().step();
    }
    ASSERT_TRUE(stage().stepUntil(levelOver, 30)) << "the level ends by itself after " << moves << " moves";
    EXPECT_GT(moves, 3);
    const int target = ScoreTables::targetScoreByLevel(1);
    // Taking the largest group does not guarantee a pass, so either ending is accepted, each with
    // its own proof. For a pass the wait needs a new screen that exists, not just the old one
    // gone.
    if (board->getBoardScore() >= target) {
        ASSERT_TRUE(stage().stepUntil([&] { return classicScreen() && classicScreen() != screen; }, 30))
            << "a passed level brings the next level's screen";
        EXPECT_EQ(manager()->getLevel(), 2);
    } else {
        EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kOver);
    }
}

TEST_F(KeyboardGameTest, TheLuckyDrawSpinsAndPaysItsPrize) {
    manager()->setIsFirstDraw(1);
    manager()->setNumBombs(0);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    manager()->setIsFirstDraw(1);  // the menu re-arms the free draw only on a new day

    ASSERT_TRUE(tabTo("lucky draw")) << "ring on: " << focused();
    pressKey();
    Drawlayer* draw = find<Drawlayer>(menu);
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(waitForButton("draw"));
    ASSERT_TRUE(tabTo("draw")) << "ring on: " << focused();
    EXPECT_FALSE(tabTo("classic start")) << "the popup holds the ring: the menu under it is not offered";
    // The failed search above left the ring wherever its 40th Tab fell, so it is brought back
    // before the press.
    ASSERT_TRUE(tabTo("draw"));
    pressKey();
    EXPECT_EQ(manager()->getIsFirstDraw(), 0) << "the free draw is spent";

    ASSERT_TRUE(stage().stepUntil([draw] { return find<ScenePrompt>(draw) != nullptr; }, 20)) << "the prize card";
    const int prize = manager()->getItemDrawed();
    EXPECT_GE(prize, 1);
    EXPECT_LE(prize, 8);
    // No key is sent here: the card has to go away by itself before the popup can be closed.
    ASSERT_TRUE(stage().stepUntil([draw] { return find<ScenePrompt>(draw) == nullptr; }, 10));

    ASSERT_TRUE(tabTo("close"));
    pressKey();
    EXPECT_EQ(draw->getChildrenCount(), 0u) << "closed";
    EXPECT_TRUE(tabTo("lucky draw")) << "the ring is back on the main menu";
}
