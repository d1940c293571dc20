// The classic screen's layers drawn with the game's own art, on a fixed
// clock (so the board's seed is fixed) and fixed frame steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameScreenRender.h"
#include "ReferenceImage.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "game/board/BoomApple.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/Pauselayer.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace {

class ClassicScreenReference : public GameScreenRender {
protected:
    // One frame runs before the lookup so that the scene has been entered and its screen can be
    // found by tag. EXPECT is used because ASSERT cannot return from a function that has a result.
    GameSceneLayer* openLevel() {
        engine::Director::getInstance()->runWithScene(GameSceneLayer::scene());
        frames(1);
        GameSceneLayer* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The board may not exist in the first frames, hence the null check before its state is read.
    // The limit of 20 is game time, about 1200 frames, not real waiting time.
    bool playing(GameSceneLayer* screen) {
        return frameUntil(
            [screen] {
                return screen->getBoard() != nullptr && screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning;
            },
            20);
    }
};

TEST_F(ClassicScreenReference, TheLevelBannerOverTheTilesDroppingIn) {
    // Set before the scene is created, so that the level is already in the shared data when the
    // screen opens.
    OrchardPopManager::sharedDataSave()->setLevel(7);
    GameSceneLayer* screen = openLevel();
    // Waits only for the board to exist, not for play to start. Half a second later the tiles are
    // still on their way down.
    ASSERT_TRUE(frameUntil([screen] { return screen->getBoard() != nullptr; }, 10));
    frames(30);
    expectMatchesReference(image_, "classic_level_banner.png");
}

TEST_F(ClassicScreenReference, TheColourPickerOverATile) {
    GameSceneLayer* screen = openLevel();
    ASSERT_TRUE(playing(screen));
    const int kind = screen->getBoard()->getSheetKind(3, 4);
    // The picker is opened with the kind found on the board, so the cell must hold a tile first.
    ASSERT_GE(kind, 1);
    screen->displayPainting(3, 4, kind);
    frames(20);
    expectMatchesReference(image_, "classic_colour_picker.png");
}

TEST_F(ClassicScreenReference, ThePauseLayer) {
    GameSceneLayer* screen = openLevel();
    ASSERT_TRUE(playing(screen));
    screen->pauseCallback(nullptr);
    Pauselayer* pause = nullptr;
    // The callback returns no layer, so it is looked up by type among the screen's children.
    for (engine::Node* child : screen->getChildren()) {
        if (auto* found = dynamic_cast<Pauselayer*>(child)) pause = found;
    }
    ASSERT_NE(pause, nullptr);
    // The layer exists before its menu does, and a picture taken at once would lack the buttons.
    ASSERT_TRUE(frameUntil([pause] { return pause->getMenu() != nullptr; }, 10));
    frames(10);
    expectMatchesReference(image_, "classic_pause.png");
}

TEST_F(ClassicScreenReference, TheGameOverLayerWithItsCountdown) {
    GameSceneLayer* screen = openLevel();
    ASSERT_TRUE(playing(screen));
    screen->getBoard()->gotoGoonLayer();
    Gameoverlayer* over = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* found = dynamic_cast<Gameoverlayer*>(child)) over = found;
    }
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(frameUntil([over] { return over->getMenu() != nullptr; }, 20));
    // 70 frames are about 1.17 seconds.
    frames(70);  // the countdown has ticked once
    expectMatchesReference(image_, "classic_game_over.png");

    // The number is drawn in its full gold, not dimmed under the shade: the
    // brightest pixel around the label's centre is a bright gold.
    const engine::Node* label = over->getCountdownLabel();
    ASSERT_NE(label, nullptr);
    // A node's position is given in its parent's space, so the parent has to convert it, not the
    // label.
    const engine::Vec2 centre = label->getParent()->convertToWorldSpace(label->getPosition());
    // The world is 640 units wide and the frame 320 pixels, so the factor is 0.5. A label at (320,
    // 600) has its centre at column 160 and row 568 - 300 = 268, and the crop starts 12 pixels
    // left of and above that.
    const float toFrame = static_cast<float>(image_.width) / 640.0f;
    const int half = 12;
    const engine::FrameImage around =
        cropImage(image_, static_cast<int>(centre.x * toFrame) - half,
                  image_.height - static_cast<int>(centre.y * toFrame) - half, 2 * half, 2 * half);
    int brightestGold = 0;
    for (int y = 0; y < around.height; ++y)
        for (int x = 0; x < around.width; ++x) {
            const uint8_t* p = around.pixel(x, y);
            // The lesser of red and green, minus blue, is high only for bright yellow tones. White
            // gives 0, a gold of (255, 215, 0) gives 215, and the same gold at half brightness
            // gives 107, which is under the limit.
            brightestGold = std::max(brightestGold, std::min<int>(p[0], p[1]) - p[2]);
        }
    EXPECT_GT(brightestGold, 120) << "the countdown looks dimmed";
}

}  // namespace

TEST_F(ClassicScreenReference, AClassicLevelAtRestWithAFixedSeed) {
    GameSceneLayer* screen = openLevel();
    ASSERT_TRUE(playing(screen)) << "the tiles drop in and play starts";
    frames(60);
    expectMatchesReference(image_, "classic_level.png");
}
