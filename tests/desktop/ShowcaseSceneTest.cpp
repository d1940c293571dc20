/*
 * Runs the showcase board on a headless stage and checks it through the touch targets that the
 * running scene offers. The fixture starts the scene and waits until all 100 tiles are idle, so
 * each test begins with a full board. From there the tests map points to cells, tap a tile and
 * wait for its replacement, and let the automatic player touch the board through the input router.
 * A dying or falling tile is not offered as a target, which is why the number of targets tells how
 * far the board has come.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "engine/testing/Stage.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/measurement/DemoPlayer.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/showcase/ShowcaseScene.h"

using desktop::ShowcaseScene;

namespace {

struct ShowcaseFixture : ::testing::Test {
    // 720 x 1280 with the game's design size for it (640k x 1136k).
    static constexpr float kK = (1280.0f / 1136.0f) / (720.0f / 640.0f);
    // The factor is (1280/1136) / (720/640), about 1.0016, which makes the design size about 641 x
    // 1137.8.
    engine::testing::Stage stage{engine::Size(720, 1280), engine::Size(640 * kK, 1136 * kK)};
    ShowcaseScene* board = nullptr;

    void SetUp() override {
        ShowcaseScene::registerAssets();
        engine::Scene* scene = ShowcaseScene::scene();
        stage.runScene(scene);
        // The board is the scene's first child. Should that change, the cast gives null and the
        // assertion stops the test before board is used.
        board = dynamic_cast<ShowcaseScene*>(scene->getChildren().at(0));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(stage.stepUntil([this] { return idleTiles().size() == 100; }, 5))
            << "all 100 tiles land and bounce";
    }

    // The centres of what the running scene offers an automatic player; the
    // board offers only its idle tiles, each the size of its cell.
    std::vector<engine::Vec2> idleTiles() const {
        std::vector<engine::Vec2> centres;
        // A target of another kind or one that is not square fails the test but is still counted.
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
            EXPECT_EQ(target.kind, "tile") << target.label;
            EXPECT_EQ(target.area.size.width, target.area.size.height) << target.label;
            centres.push_back(target.centre());
        }
        return centres;
    }
};

}  // namespace

TEST_F(ShowcaseFixture, CellsMapToTheBoardAndOutsideIsNoCell) {
    const auto tiles = idleTiles();
    const auto targets = engine::collectTouchTargetsOfRunningScene();
    EXPECT_EQ(targets.front().label, "tile 0,0");
    // The label gives column, then row: 1 * 10 + 3 = 13.
    EXPECT_EQ(targets[13].label, "tile 3,1");
    // Row-major from the bottom row: the first tile is the lower-left cell.
    EXPECT_EQ(board->cellAt(tiles.front()), 0);
    EXPECT_EQ(board->cellAt(tiles.back()), 99);
    EXPECT_EQ(board->cellAt(tiles[13]), 13);
    // The distance between neighbouring centres is one cell, so one such step outwards from an
    // edge tile lands in the middle of a cell that does not exist.
    const float cell = tiles[1].x - tiles[0].x;
    EXPECT_EQ(board->cellAt(tiles[0] - engine::Vec2(cell, 0)), -1) << "left of the board";
    EXPECT_EQ(board->cellAt(tiles[0] - engine::Vec2(0, cell)), -1) << "below the board";
    EXPECT_EQ(board->cellAt(tiles[99] + engine::Vec2(0, cell)), -1) << "above the board";
}

TEST_F(ShowcaseFixture, TouchedTileDiesWithASoundAndIsReplaced) {
    // Drops the sounds recorded while the board filled up, so any playEffect found below comes
    // from the tap.
    engine::AudioEngine::getInstance()->clearRecordedCalls();
    // Index and cell number agree only while the board is full. With 99 idle tiles the later ones
    // move up by one, so the point is kept for the final check.
    const engine::Vec2 target = idleTiles()[42];
    stage.tap(target);
    EXPECT_EQ(idleTiles().size(), 99u) << "the touched tile is dying";
    EXPECT_FALSE(board->touchTile(42)) << "a dying tile cannot be touched again";
    bool played = false;
    for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
        played = played || call.name == "playEffect";
    }
    EXPECT_TRUE(played);
    ASSERT_TRUE(stage.stepUntil([this] { return idleTiles().size() == 100; }, 5))
        << "a new tile drops into the emptied cell";
    EXPECT_EQ(board->cellAt(target), 42);
}

TEST_F(ShowcaseFixture, TheAutomaticPlayerTouchesTilesOnlyWhileTheBoardIsOnStage) {
    desktop::AdHost ads{desktop::AdHost::Callbacks{}, 5.0};
    desktop::InputRouter input{ads, stage.view()};
    // All sizes are equal and the frame starts at 0,0, so no border or scale shifts the touches.
    input.setSizes(720, 1280, 720, 1280, desktop::FrameRect{0, 0, 720, 1280});
    desktop::DemoPlayer demo;
    demo.setEnabled(true);
    const auto toFrame = [this](const engine::Vec2& world) { return stage.director().convertToUI(world); };
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            demo.update(1.0 / 60, ads, input, 720, 1280, toFrame);
            stage.step();
        }
    };
    // 60 frames are one second, enough for exactly one touch.
    play(60);
    ASSERT_EQ(demo.touches(), 1u);
    EXPECT_EQ(idleTiles().size(), 99u) << "its touch reached a tile through the real input path";

    stage.runScene(engine::Scene::create());
    stage.step();
    // Twice the time that gave a touch before, now on an empty scene that offers no target.
    play(120);
    EXPECT_EQ(demo.touches(), 1u) << "nothing to touch once the board has left";
}
