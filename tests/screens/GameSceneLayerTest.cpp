/*
 * Plays the classic screen on the headless stage, from a saved board to the next level or the main
 * menu. A test first sets level, score and board through the manager, then opens the screen, which
 * reads them, so that order must be kept. Taps go in through the stage, and results are read from
 * the HUD labels, the board state, the manager and the recorded host calls. Some tests call the
 * screen's own picture operations directly, and the last one finds its way by touch target labels
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassicScreenFixture.h"
#include "engine/armature/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "game/board/BoomApple.h"
#include "game/board/FruitTile.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

namespace {

using GameSceneLayerTest = ClassicScreenTest;

}  // namespace

TEST_F(GameSceneLayerTest, TheHudShowsWhatTheBoardReports) {
    manager()->setLevel(3);
    manager()->setScore(1200);
    // Rows are written top first, so the last string is row 0. Its two 1s at columns 8 and 9 are
    // the one pair of equal neighbours on the board; the 1 at row 1, column 2 stands alone.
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
    // The pair is worth 20 points: 1200 + 20.
    EXPECT_EQ(screen->getScoreLabel()->getString(), "1220");
    ASSERT_TRUE(
        stage().stepUntil([screen] { return screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning; }, 10));
    // A lone tile empties the line.
    tapCell(screen, 1, 2);
    EXPECT_EQ(screen->getInfoLabel()->getString(), "");
}

// The HUD's scale is stored for the board with its bottom height, 860 HUD
// points on every screen class.
TEST_F(GameSceneLayerTest, TheHudScaleIsStoredWithTheBoardsBottomOnEveryScreenClass) {
    for (const int screenClass : {4, 1}) {
        SCOPED_TRACE(screenClass);
        manager()->setResLabel(screenClass);
        // Plants a scale beforehand. The checks compare with the scale the HUD really has, so a
        // screen that left this value alone would pass only if both happened to be equal.
        manager()->setArmaScale(0.5f);
        GameSceneLayer* screen = openScreen();
        const engine::Node* hud = nullptr;
        for (const engine::Node* child : screen->getChildren()) {
            const auto* armature = dynamic_cast<const engine::Armature*>(child);
            if (armature != nullptr && armature->getName() == "scenenormal") hud = armature;
        }
        ASSERT_NE(hud, nullptr);
        EXPECT_FLOAT_EQ(manager()->getArmaScale(), hud->getScale());
        // The height left over by the HUD is split evenly above and below: with a visible height
        // of 1000 and a scale of 1 the bottom would be (1000 - 860) / 2 = 70.
        EXPECT_FLOAT_EQ(manager()->getBottomHeight(),
                        (ScreenRecipe::visibleRect().size.height - 860.0f * hud->getScale()) * 0.5f);
    }
}

TEST_F(GameSceneLayerTest, AWholeLevelPlaysToTheNextLevelsScreenWithAnInterstitialAfterAnEvenLevel) {
    struct Case {
        int level;
        bool interstitial;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        manager()->setLevel(c.level);
        // Leaves the score short by what this level will bring: 20 for the one pair and 2000 added
        // at the level end for the emptied board. The level therefore ends exactly on its target,
        // the lowest score that passes.
        manager()->setScore(manager()->getTargetScoreByLevel(c.level) - 20 - 2000);
        saveBoard({"11"});
        GameSceneLayer* screen = openScreen();
        // Started anew for each case. A showAd left over from level 2 would otherwise break the
        // check that level 3 shows none.
        engine::testing::recordHostCalls(true);
        // The automatic player's question: the tiles of removable groups.
        std::vector<engine::TouchTarget> targets;
        screen->appendTouchTargets(targets);
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [](const engine::TouchTarget& t) { return t.kind != "tile"; }),
                      targets.end());
        ASSERT_EQ(targets.size(), 2u);
        stage().tap(targets[0].centre());
        // The old screen may already be destroyed when this turns true, so its pointer is compared
        // and not followed. A moment with no screen at all also ends the wait, hence the further
        // step and the null check below.
        ASSERT_TRUE(stage().stepUntil(
            [screen] { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen) != screen; }, 10));
        stage().step();
        auto* next = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(manager()->getLevel(), c.level + 1);
        EXPECT_EQ(manager()->getScore(), manager()->getTargetScoreByLevel(c.level)) << "exactly the target passes";
        EXPECT_EQ(hostCalled("showAd"), c.interstitial) << "level " << c.level;
        // The default is true, so a missing key would fail here: the level end must have stored
        // false.
        EXPECT_FALSE(SecurePrefs::sharedUserDefault()->getBoolForKey("continue", true));
        ASSERT_TRUE(stage().stepUntil([next] { return next->getBoard() != nullptr; }, 10));
        // A full board is 10 rows of 10 tiles.
        EXPECT_EQ(next->getBoard()->getLeftStarNum(), 100) << "the next level starts on a new board";
    }
}

TEST_F(GameSceneLayerTest, AContinuedLevelWithNoGroupLeftGoesToItsEndWithTouchesAndItemsClosed) {
    // The two rows alternate 2 and 3 in opposite phase, so no tile has an equal neighbour and the
    // level is over without a tap.
    saveBoard({"2323232323", "3232323232"});
    GameSceneLayer* screen = openScreen();
    EXPECT_EQ(screen->getBoard()->getCurrentStateId(), FruitBoard::kOver);
    EXPECT_FALSE(screen->isTouchEnabled()) << "no bomb may land inside the level end";
    ASSERT_NE(screen->getHudMenu(), nullptr);
    EXPECT_FALSE(screen->getHudMenu()->isEnabled());
    std::vector<engine::TouchTarget> targets;
    screen->appendTouchTargets(targets);
    EXPECT_TRUE(targets.empty());
}

// The level pictures are operations of the screen itself, also those no
// board asks for on it.
TEST_F(GameSceneLayerTest, TheScreensPictureOperationsShowAndRemoveTheirPictures) {
    saveBoard({"2323232323", "3212323232", "2323232311"});
    GameSceneLayer* screen = openScreen();
    // Collects the screen's direct children anew at each call, so the same name can be counted
    // before and after an operation.
    const auto named = [screen](const std::string& name) {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : screen->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature != nullptr && armature->getName() == name) found.push_back(armature);
        }
        return found;
    };

    screen->getPopupScore(4);
    ASSERT_EQ(named("scene_popup").size(), 1u);
    screen->removePopupScore();
    EXPECT_TRUE(named("scene_popup").empty());
    screen->removePopupScore();  // nothing left: nothing happens

    screen->CongratsOnNumBlocks(5);
    ASSERT_EQ(named("popup_word").size(), 1u);
    // Holds a reference of its own, because the COMPLETE event takes the word off the screen while
    // the test still uses the pointer.
    const engine::RefPtr<engine::Armature> word(named("popup_word").front());
    screen->animationEventWord(word.get(), engine::START, "word1_2");
    EXPECT_EQ(named("popup_word").size(), 1u) << "only a completed movement counts";
    screen->animationEventWord(word.get(), engine::COMPLETE, "word1_2");
    EXPECT_TRUE(named("popup_word").empty());

    engine::RefPtr<engine::Dictionary> tips = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
    const std::string line1 = tips->valueForKey("game_scene_left") + "3" + tips->valueForKey("game_scene_block");
    screen->displayLeftScore(3);
    engine::LabelBMFont* left = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        auto* label = dynamic_cast<engine::LabelBMFont*>(child);
        // The label has no name or tag to go by here, so it is found by its full text, built from
        // the same plist strings around the count 3.
        if (label != nullptr && label->getString() == line1) left = label;
    }
    ASSERT_NE(left, nullptr);
    const engine::Rect visible = ScreenRecipe::visibleRect();
    EXPECT_NEAR(left->getPositionX(), visible.getMidX(), 0.01);
    screen->displayLeftScoreOut();
    stage().stepFor(1.0f);
    // The label comes to rest a whole width beyond the left edge: 200 wide with the edge at 0, it
    // stands at -200, out of sight whether it is anchored at its left, middle or right.
    EXPECT_NEAR(left->getPositionX(), visible.getMinX() - left->getBoundingBox().size.width, 0.01);
}

namespace {

// Asks the running scene again at each call, so the answer follows screen changes and can be
// polled from stepUntil.
std::vector<std::string> labelsOnShow() {
    std::vector<std::string> labels;
    for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene())
        labels.push_back(target.label);
    return labels;
}

bool offers(const std::string& label) {
    const std::vector<std::string> labels = labelsOnShow();
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

engine::Vec2 centreOf(const std::string& label) {
    for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
        if (target.label == label) return target.centre();
    }
    // An absent label gives the origin, and a tap there would quietly miss. Callers check with
    // offers first.
    return engine::Vec2::ZERO;
}

}  // namespace

// What an automatic player is offered: the HUD's buttons beside the tiles,
// and under the pause layer only that layer's buttons, one of them home.
TEST_F(GameSceneLayerTest, AnAutomaticPlayerFindsThePauseButtonAndTheWayHome) {
    saveBoard({"2323232323", "3212323232", "2323232311"});
    openScreen();
    for (const char* label : {"diamonds", "bomb", "paint", "refresh", "pause", "tile 0,8"}) {
        EXPECT_TRUE(offers(label)) << label;
    }
    stage().tap(centreOf("pause"));
    // The layer's buttons need not be there in the frame of the tap, so the test steps until one
    // is offered. The ASSERT also guards the tap on the same label below.
    ASSERT_TRUE(stage().stepUntil([] { return offers("main menu"); }, 10));
    EXPECT_TRUE(offers("continue"));
    EXPECT_FALSE(offers("pause")) << "the paused screen is covered";
    EXPECT_FALSE(offers("tile 0,8"));
    stage().tap(centreOf("main menu"));
    EXPECT_TRUE(stage().stepUntil([this] { return stage().findByTag(555) != nullptr; }, 10));
}
