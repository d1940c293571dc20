#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/LabelBMFont.h"
#include "game/board/BoomApple.h"
#include "game/board/FruitTile.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

namespace {

class GameSceneLayerTest : public ScreenTest {
protected:
    void TearDown() override {
        ScreenTest::TearDown();
        // The screens' music and effects are not the next test's.
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    // Saves a classic board (kinds, top row first, bottom-aligned) to be continued.
    void saveBoard(const std::vector<std::string>& picture) {
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) manager()->setBlockIndex(row, col, 0);
        }
        const int rows = static_cast<int>(picture.size());
        for (int line = 0; line < rows; ++line) {
            for (size_t col = 0; col < picture[static_cast<size_t>(line)].size(); ++col) {
                const char c = picture[static_cast<size_t>(line)][col];
                if (c != '.') manager()->setBlockIndex(rows - 1 - line, static_cast<int>(col), c - '0');
            }
        }
        SecurePrefs::sharedUserDefault()->setBoolForKey("continue", true);
    }
    GameSceneLayer* openScreen() {
        stage().runScene(GameSceneLayer::scene());
        auto* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(stage().stepUntil([screen] { return screen->getBoard() != nullptr; }, 10))
            << "the board comes when the opening movement ends";
        return screen;
    }
    void tapCell(GameSceneLayer* screen, int row, int col) { stage().tap(screen->getBoard()->getCellCentre(row, col)); }
    bool hostCalled(const std::string& method) const {
        const auto methods = stage_->recordedHostMethods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }
};

}  // namespace

TEST_F(GameSceneLayerTest, TheHudShowsWhatTheBoardReports) {
    manager()->setLevel(3);
    manager()->setScore(1200);
    saveBoard({"2323232323", "3212323232", "2323232311"});
    GameSceneLayer* screen = openScreen();
    EXPECT_EQ(screen->getTag(), 666);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1200");
    EXPECT_EQ(screen->getTargetLabel()->getString(), std::to_string(manager()->getTargetScoreByLevel(3)));
    EXPECT_TRUE(screen->isTouchEnabled()) << "a continued level opens touches at once";

    // A pair: the removal line is the count, "game_scene_lian", the points, "game_scene_fen".
    engine::RefPtr<engine::Dictionary> tips = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
    tapCell(screen, 0, 8);
    EXPECT_EQ(screen->getInfoLabel()->getString(),
              "2" + tips->valueForKey("game_scene_lian") + "20" + tips->valueForKey("game_scene_fen"));
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1220");
    ASSERT_TRUE(
        stage().stepUntil([screen] { return screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning; }, 10));
    // A lone tile empties the line.
    tapCell(screen, 1, 2);
    EXPECT_EQ(screen->getInfoLabel()->getString(), "");
}

TEST_F(GameSceneLayerTest, AWholeLevelPlaysToTheNextLevelsScreenWithAnInterstitialAfterAnEvenLevel) {
    struct Case {
        int level;
        bool interstitial;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        manager()->setLevel(c.level);
        manager()->setScore(manager()->getTargetScoreByLevel(c.level) - 20 - 2000);
        saveBoard({"11"});
        GameSceneLayer* screen = openScreen();
        engine::testing::recordHostCalls(true);
        // The automatic player's question: the tiles of removable groups.
        std::vector<engine::TouchTarget> targets;
        screen->appendTouchTargets(targets);
        ASSERT_EQ(targets.size(), 2u);
        stage().tap(targets[0].centre());
        ASSERT_TRUE(stage().stepUntil(
            [screen] { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen) != screen; }, 10));
        stage().step();
        auto* next = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(manager()->getLevel(), c.level + 1);
        EXPECT_EQ(manager()->getScore(), manager()->getTargetScoreByLevel(c.level)) << "exactly the target passes";
        EXPECT_EQ(hostCalled("showAd"), c.interstitial) << "level " << c.level;
        EXPECT_FALSE(SecurePrefs::sharedUserDefault()->getBoolForKey("continue", true));
        ASSERT_TRUE(stage().stepUntil([next] { return next->getBoard() != nullptr; }, 10));
        EXPECT_EQ(next->getBoard()->getLeftStarNum(), 100) << "the next level starts on a new board";
    }
}
