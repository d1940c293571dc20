#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicScreenFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "game/board/FruitTile.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/Pauselayer.h"

namespace {

class PauseAndGameOverTest : public ClassicScreenTest {
protected:
    static bool stored(const char* key) { return SecurePrefs::sharedUserDefault()->getBoolForKey(key, false); }

    // A lost level: a continued board with no pair left and a score below the
    // target ends at once; the board clears its tiles and opens the layer.
    GameSceneLayer* loseALevel(int diamonds, int levelStartScore) {
        manager()->setLevel(2);
        manager()->setScore(levelStartScore + 40);
        manager()->setLevelStartScore(levelStartScore);
        manager()->setNumBombs(diamonds);
        saveBoard({"12", "21"});
        GameSceneLayer* screen = openScreen();
        EXPECT_TRUE(stage().stepUntil([screen] { return childOf<Gameoverlayer>(screen) != nullptr; }, 20));
        return screen;
    }
    // Steps until the layer's buttons are up.
    Gameoverlayer* buttonsUp(GameSceneLayer* screen) {
        Gameoverlayer* layer = childOf<Gameoverlayer>(screen);
        EXPECT_NE(layer, nullptr);
        if (layer == nullptr) return nullptr;
        EXPECT_TRUE(stage().stepUntil([layer] { return layer->getMenu() != nullptr; }, 20));
        return layer;
    }
    engine::Node* runningScreen(int tag) const {
        return engine::Director::getInstance()->getRunningScene()->getChildByTag(tag);
    }
};

TEST_F(PauseAndGameOverTest, PausingDuringARemovalLetsTheTilesFallAndHoldsTouchesBackUntilContinue) {
    manager()->setScore(0);
    saveBoard({"3232323223", "2323232323", "1111111111", "1111111111"});
    GameSceneLayer* screen = openScreen();
    BoomApple* board = screen->getBoard();
    tapCell(screen, 0, 0);  // the twenty 1s
    ASSERT_EQ(board->getCurrentStateId(), FruitBoard::kEliminate);
    const int scoreAfterRemoval = manager()->getScore();
    FruitTile* falling = board->getTile(3, 0);
    ASSERT_NE(falling, nullptr);
    const float startY = falling->getPositionY();

    // The HUD menu is off during a removal; the pause opens as its button does.
    engine::testing::recordHostCalls(true);
    screen->pauseCallback(nullptr);
    auto* pause = childOf<Pauselayer>(screen);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 9);
    EXPECT_EQ(hostCalls("showAd"), 1) << "an interstitial each time the pause opens";
    EXPECT_TRUE(hostCalled("showBannerAd"));

    // Under the layer the board finishes the removal and the tiles fall.
    ASSERT_TRUE(stage().stepUntil([board] { return board->getCurrentStateId() == FruitBoard::kRunning; }, 20));
    EXPECT_LT(falling->getPositionY(), startY);
    EXPECT_EQ(board->getTile(1, 0), falling) << "the tile two rows up fell two rows";
    ASSERT_TRUE(screen->isTouchEnabled()) << "the board opened touches again";

    // Held back: the board and the HUD see nothing while the layer is up.
    tapCell(screen, 1, 8);
    stage().step();
    EXPECT_EQ(manager()->getScore(), scoreAfterRemoval);
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kRunning);

    ASSERT_TRUE(stage().stepUntil([pause] { return pause->getMenu() != nullptr; }, 10));
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(pause->getMenu()), -129);
    tapBone(pause->getPanel(), "btn_goon");
    EXPECT_EQ(childOf<Pauselayer>(screen), nullptr);
    EXPECT_TRUE(hostCalled("hideBannerAd"));
    tapCell(screen, 1, 8);
    EXPECT_GT(manager()->getScore(), scoreAfterRemoval) << "touches reach the board again";

    screen->pauseCallback(nullptr);
    EXPECT_EQ(hostCalls("showAd"), 2);
}

TEST_F(PauseAndGameOverTest, ThePauseLayersMainMenuButtonLeavesTheLevel) {
    saveBoard({"3232323223"});
    GameSceneLayer* screen = openScreen();
    screen->pauseCallback(nullptr);
    auto* pause = childOf<Pauselayer>(screen);
    ASSERT_TRUE(stage().stepUntil([pause] { return pause->getMenu() != nullptr; }, 10));
    tapBone(pause->getPanel(), "btn_back");
    stage().step();
    EXPECT_NE(dynamic_cast<MainSceneLayer*>(runningScreen(kTagMainMenu)), nullptr);
}

TEST_F(PauseAndGameOverTest, TheCountdownRunsFromFiveToZeroAndStaysThereWithTheLayerOpen) {
    GameSceneLayer* screen = loseALevel(5, 300);
    Gameoverlayer* layer = childOf<Gameoverlayer>(screen);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 9);
    EXPECT_TRUE(manager()->getGameoverlayerEnabled());
    EXPECT_FALSE(layer->isTouchEnabled()) << "no buttons while the panel opens";
    EXPECT_EQ(layer->getMenu(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(layer), -128);

    ASSERT_NE(buttonsUp(screen), nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getPanel()->getAnimation()->getCurrentMovementID(), "over2");
    std::vector<std::string> shown{layer->getCountdownLabel()->getString()};
    for (int second = 0; second < 8; ++second) {
        stage().stepFor(1.0f);
        shown.push_back(layer->getCountdownLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(layer->getParent(), screen) << "reaching 0 triggers nothing";
}

TEST_F(PauseAndGameOverTest, TheLayerNeverStacksTwice) {
    GameSceneLayer* screen = loseALevel(5, 300);
    screen->getBoard()->gotoGoonLayer();  // a second request from the board
    stage().stepFor(1.0f);
    EXPECT_EQ(countChildren<Gameoverlayer>(screen), 1);
}

TEST_F(PauseAndGameOverTest, ReplayWithExactlyFiveDiamondsRestartsTheLevelFromItsStartScoreWithNoneLeft) {
    GameSceneLayer* screen = loseALevel(5, 300);
    Gameoverlayer* layer = buttonsUp(screen);
    ASSERT_NE(layer, nullptr);
    tapBone(layer->getPanel(), "box_num3");
    stage().step();
    auto* next = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, screen);
    EXPECT_EQ(next->getBombNum(), 0);
    EXPECT_EQ(manager()->getNumBombs(), 0);
    EXPECT_EQ(manager()->getScore(), 300);
    EXPECT_EQ(manager()->getLevel(), 2);
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
    EXPECT_FALSE(SecurePrefs::sharedUserDefault()->getBoolForKey("continue", true));
    ASSERT_TRUE(stage().stepUntil([next] { return next->getBoard() != nullptr; }, 10));
    EXPECT_EQ(next->getBoard()->getLeftStarNum(), 100) << "the level starts again on a new board";
}

TEST_F(PauseAndGameOverTest, ReplayWithoutEnoughDiamondsOpensTheOfferOrAfterAnAdvertGoesToTheMenu) {
    GameSceneLayer* screen = loseALevel(4, 300);
    Gameoverlayer* layer = buttonsUp(screen);
    ASSERT_NE(layer, nullptr);
    tapBone(layer->getPanel(), "box_num3");
    EXPECT_EQ(childOf<Gameoverlayer>(screen), nullptr);
    EXPECT_TRUE(manager()->getGameoverlayerEnabled()) << "the board must not open a second layer";
    EXPECT_EQ(SecurePrefs::sharedUserDefault()->getIntegerForKey("itemLabel", 0), 1);
    auto* offer = childOf<Buylayer>(screen);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 4);
    EXPECT_EQ(manager()->getScore(), 340) << "nothing restarted";

    offer->removeFromParent();
    screen->addChild(Gameoverlayer::create(), 9);
    manager()->setAwardWatched(1);
    layer = buttonsUp(screen);
    ASSERT_NE(layer, nullptr);
    tapBone(layer->getPanel(), "box_num3");
    stage().step();
    EXPECT_NE(dynamic_cast<MainSceneLayer*>(runningScreen(kTagMainMenu)), nullptr);
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
    EXPECT_EQ(manager()->getNumBombs(), 4);
}

TEST_F(PauseAndGameOverTest, ReturnClosesTheCoverMarksTheLossAndThenShowsTheMainMenu) {
    GameSceneLayer* screen = loseALevel(9, 300);
    Gameoverlayer* layer = buttonsUp(screen);
    ASSERT_NE(layer, nullptr);
    engine::testing::recordHostCalls(true);
    tapBone(layer->getPanel(), "box_back");
    EXPECT_TRUE(stored("isDeadOrNot"));
    EXPECT_EQ(manager()->getGameclass(), 1);
    EXPECT_TRUE(hostCalled("hideBannerAd"));
    ASSERT_EQ(ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen), screen) << "the cover closes first";
    ASSERT_TRUE(stage().stepUntil([this] { return runningScreen(kTagMainMenu) != nullptr; }, 20));
    EXPECT_NE(dynamic_cast<MainSceneLayer*>(runningScreen(kTagMainMenu)), nullptr);
    EXPECT_EQ(manager()->getNumBombs(), 9);
}

TEST_F(PauseAndGameOverTest, WithoutAClassicScreenReplayActsAsReturnAndTheSavedClassicLevelStays) {
    // The layer over a screen that is not the classic one (the timed screen),
    // with a classic level saved to be continued.
    engine::Layer* timed = engine::Layer::create();
    timed->setTag(kTagTimedScreen);
    stage().runScene(ScreenRecipe::sceneWith(timed));
    manager()->setNumBombs(20);
    SecurePrefs::sharedUserDefault()->setBoolForKey("isDeadOrNot", false);
    auto* layer = Gameoverlayer::create();
    timed->addChild(layer, 0);
    ASSERT_TRUE(stage().stepUntil([layer] { return layer->getMenu() != nullptr; }, 20));
    tapBone(layer->getPanel(), "box_num3");
    EXPECT_FALSE(stored("isDeadOrNot")) << "no classic level was lost";
    ASSERT_TRUE(stage().stepUntil([this] { return runningScreen(kTagMainMenu) != nullptr; }, 20));
    EXPECT_EQ(manager()->getNumBombs(), 20) << "nothing was charged";
}

}  // namespace

// An automatic player over a lost level sees only the layer's two buttons.
TEST_F(PauseAndGameOverTest, AnAutomaticPlayerIsOfferedReplayAndTheWayHome) {
    GameSceneLayer* screen = loseALevel(5, 300);
    ASSERT_NE(buttonsUp(screen), nullptr);
    std::vector<std::string> labels;
    for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene())
        labels.push_back(target.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"main menu", "replay"}));
}
