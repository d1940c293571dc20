/*
 * Checks how boards come into being and go away: a new classic board with its drop-in, a board
 * destroyed with its screen during a removal, and boards made by their constructor or by create().
 * Kinds are predicted by seeding lrand48, drawing the expected kinds, and seeding it again with
 * the same number before the board is built. Another draw in between would shift the kinds and
 * fail the comparison.
 */
#include "BoardFixture.h"

#include <algorithm>
#include <functional>

TEST_F(BoardTest, ANewBoardDropsInFromFifteenRowsAboveAndOpensWhenTheTopRightTileRests) {
    data()->setLevel(4);
    data()->setScore(3000);
    srand48(42);
    std::vector<int> kinds;
    // The board draws row by row from the bottom left, so the tile at (2, 3) takes draw 2 * 10 + 3
    // = 23.
    for (int i = 0; i < 100; ++i) kinds.push_back(static_cast<int>(lrand48() % 5 + 1));
    srand48(42);
    BoomApple* board = newBoard();
    ASSERT_EQ(board->getLeftStarNum(), 100);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const FruitTile* tile = board->getTile(row, col);
            EXPECT_EQ(tile->getIndex(), kinds[static_cast<size_t>(row * 10 + col)]);
            EXPECT_EQ(data()->getBlockIndex(row, col), tile->getIndex());
            EXPECT_EQ(tile->getPhase(), APPLE_FALL_IN);
            // Row 0 starts 15 cells above its place and row 9 starts 24 above, so the top row has
            // the longest way down.
            EXPECT_FLOAT_EQ(tile->getPositionY() - tile->getDestPos().y, board->getCellWidth() * (row + 15));
            EXPECT_NEAR(tile->getBoundingBox().size.width, board->getCellWidth(), 1e-3) << "one cell wide";
        }
    }
    // The first events: the score, then the level's target.
    const auto gui = screen->calls("gui");
    ASSERT_GE(gui.size(), 2u);
    EXPECT_EQ(gui[0].a, 0);
    EXPECT_EQ(gui[0].b, 3000);
    EXPECT_EQ(gui[1].a, 1);
    EXPECT_EQ(gui[1].b, data()->getTargetScoreByLevel(4));
    EXPECT_EQ(data()->getLevelStartScore(), 3000);
    EXPECT_FALSE(prefs()->getBoolForKey("isDeadOrNot", true));
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kInit);
    EXPECT_TRUE(data()->getIntiating());
    EXPECT_TRUE(screen->calls("OnOpenTouch").empty());
    const auto methods = stage.recordedHostMethods();
    EXPECT_NE(std::find(methods.begin(), methods.end(), "askAd"), methods.end());

    bool openedEarly = false;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            // Checked before the state is returned, so the very frame that opens the board is
            // looked at as well.
            if (board->getCurrentStateId() == FruitBoard::kRunning && !board->getTile(9, 9)->isResting()) {
                openedEarly = true;
            }
            return board->getCurrentStateId() == FruitBoard::kRunning;
        },
        10));
    EXPECT_FALSE(openedEarly);
    EXPECT_EQ(screen->calls("OnOpenTouch").size(), 1u);
    EXPECT_EQ(screen->calls("removePopupLevel").size(), 1u) << "the banner goes when the drop-in ends";
    EXPECT_FALSE(data()->getIntiating());
}

TEST_F(BoardTest, AStateThatReplacesItselfAndABoardThatGoesWithItsScreenStaySafe) {
    // The board goes away with its screen while tiles are still dying: no
    // tile may report to it afterwards (run under the sanitizers).
    BoomApple* board = continueBoard({"2323232323", "1111132323"});
    tapCell(0, 0);
    // Short enough that the removal of five tiles is still under way, as the state check below
    // confirms.
    stage.stepFor(0.12f);
    ASSERT_EQ(board->getCurrentStateId(), FruitBoard::kEliminate);
    const int destroyed = RecordingScreen::s_destroyed;
    // Both pointers are cleared so that the change of scene drops the last hold on the screen;
    // board must not be used after that. The extra second gives late callbacks time to fire.
    screen = nullptr;
    keepScreen = nullptr;
    stage.runScene(engine::Scene::create());
    stage.stepFor(1.0f);
    EXPECT_EQ(RecordingScreen::s_destroyed, destroyed + 1);
}

TEST_F(BoardTest, ABoardAllocatedByItsScreenIsSetUpByItsConstructionAsCreateSetsItUp) {
    struct Case {
        const char* what;
        int tiles;
        std::function<FruitBoard*(RecordingScreen*)> allocate;
    };
    const Case cases[] = {
        {"classic", 100, [](RecordingScreen* s) -> FruitBoard* { return new BoomApple(s); }},
        {"timed", 56, [](RecordingScreen* s) -> FruitBoard* { return new BoomAppleTime(s); }},
    };
    for (const Case& c : cases) {
        // Without a level to continue, the classic board fills its 100 cells with new draws
        // instead of reading the saved ones.
        prefs()->setBoolForKey("continue", false);
        engine::Scene* scene = engine::Scene::create();
        screen = RecordingScreen::create(&stage);
        keepScreen = screen;
        scene->addChild(screen);
        stage.runScene(scene);
        srand48(7);
        FruitBoard* board = c.allocate(screen);  // the only reference, as a screen keeps it
        EXPECT_EQ(board->getLeftStarNum(), c.tiles) << c.what;
        EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kInit) << c.what;
        EXPECT_EQ(screen->guiEvents(0).size(), 1u) << c.what;
        EXPECT_EQ(board->getReferenceCount(), 1u) << c.what;
        srand48(7);
        const FruitBoard* created =
            c.tiles == 100 ? static_cast<FruitBoard*>(BoomApple::create(screen)) : BoomAppleTime::create(screen);
        ASSERT_NE(created, nullptr) << c.what;
        for (int i = 0; i < c.tiles; ++i) {
            const BoardShape shape = board->getShape();
            EXPECT_EQ(board->getTile(shape.rowOf(i), shape.columnOf(i))->getIndex(),
                      created->getTile(shape.rowOf(i), shape.columnOf(i))->getIndex())
                << c.what << ": the same draws, once";
        }
        // The constructor leaves the caller with the one reference, so it has to be released here,
        // after the comparison has read the tiles.
        board->release();
    }
    EXPECT_EQ(BoomApple::create(nullptr), nullptr);
    EXPECT_EQ(BoomAppleTime::create(nullptr), nullptr);
}
