/*
 * Drives the result screen on the headless stage and checks what it pays out, shows and opens.
 * Test and screen meet in the shared manager: a test stores the score, the diamonds and the
 * stamina clock there, open() then runs the scene, and the checks read both the labels and the
 * stored values. Taps are sent to bones of the screen's animation, so they take the same way as a
 * player's touch. The clock is pinned for the whole test, so the time away is exactly what
 * storeClock() was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/Buylayer.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Staminapopup.h"

namespace {

constexpr long kNow = 1700000000;

class ResultlayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Clock::setFixed(kNow);
    }
    // The clock goes back to system time before anything else, so a pinned time can't leak into
    // the tests of another fixture in the same program.
    void TearDown() override {
        engine::Clock::useSystemClock();
        ScreenTest::TearDown();
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    // The stamina clock as stored `secondsAgo` seconds before the screen opens.
    void storeClock(int stamina, int secondsToNext, int secondsAgo) {
        // setLastTime() takes no argument, so the clock itself is moved back while the values are
        // stored, then returned to kNow. After storeClock(2, 50, 70) the store holds 2 points and
        // 50 seconds to the next, stamped 70 seconds ago.
        engine::Clock::setFixed(kNow - secondsAgo);
        manager()->setEnergyLeft(stamina);
        manager()->setTimeRecover(secondsToNext);
        manager()->setLastTime();
        engine::Clock::setFixed(kNow);
    }
    // The score must be in the manager before the scene is made, because scene() takes no argument
    // to carry it. The screen is then looked up by its tag on the running scene; the scene owns
    // it, not the caller.
    Resultlayer* open(int score) {
        manager()->setGameclassscore(score);
        stage().runScene(Resultlayer::scene());
        auto* screen = ScreenRecipe::findScreen<Resultlayer>(kTagResultScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Both switches count: the menu's items and the layer's own touches. A screen with just one of
    // them on is still treated as blocked.
    bool buttonsWork(Resultlayer* screen) const { return screen->getMenu()->isEnabled() && screen->isTouchEnabled(); }
    // Looks at direct children only and returns the first of the wanted type, or null, which the
    // tests read as "no such popup is open".
    template <typename T>
    static T* childOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // Taps the middle of the bone as it stands on the stage now, so the press is subject to
    // whatever covers or disables the button.
    void pressBone(Resultlayer* screen, const char* bone) {
        const engine::Rect r = ScreenRecipe::boneRect(screen->getResultNode(), bone);
        stage().tap(engine::Vec2(r.getMidX(), r.getMidY()));
    }
};

TEST_F(ResultlayerTest, DiamondsByScoreAreCreditedAsEachAwardStartsAndTheButtonsWaitForTheLast) {
    struct Case {
        int score, diamonds;
    };
    // One diamond for each full 1000 points, at most five: 999 gives 0, 4999 gives 4, and 73000 is
    // cut from 73 to 5.
    for (const Case& c : {Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{4999, 4}, Case{5000, 5}, Case{73000, 5}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Resultlayer::diamondsForScore(c.score), c.diamonds);
        // The manager lives through all rounds, so the count is put back to 10; without this the
        // awards of earlier rounds would add up.
        manager()->setNumBombs(10);
        engine::testing::recordAudioCalls();
        Resultlayer* screen = open(c.score);
        EXPECT_EQ(screen->getTag(), 777);
        EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(c.score));
        if (c.diamonds == 0) {
            EXPECT_TRUE(buttonsWork(screen)) << "no award: the buttons work at once";
            EXPECT_EQ(manager()->getNumBombs(), 10);
            continue;
        }
        EXPECT_FALSE(buttonsWork(screen));
        EXPECT_EQ(manager()->getNumBombs(), 11) << "the first award is credited as it starts";
        // Award k is seen by the stored total reaching 10 + k. The buttons are checked at the last
        // one too: for 4999 the total is already 14 when award 4 starts, yet they stay off until
        // it has ended.
        for (int k = 2; k <= c.diamonds; ++k) {
            ASSERT_TRUE(stage().stepUntil([&] { return manager()->getNumBombs() == 10 + k; }, 10)) << k;
            EXPECT_FALSE(buttonsWork(screen)) << "award " << k << " is still playing";
        }
        ASSERT_TRUE(stage().stepUntil([&] { return buttonsWork(screen); }, 10));
        EXPECT_EQ(manager()->getNumBombs(), 10 + c.diamonds);
        EXPECT_EQ(stage().playedEffects(), std::vector<std::string>(static_cast<size_t>(c.diamonds), "music/coin.mp3"));
        // The store is credited as an award starts, but the label is only compared after another
        // second of play.
        stage().stepFor(1.0f);
        EXPECT_EQ(screen->getDiamondLabel()->getString(), std::to_string(10 + c.diamonds));
    }
}

TEST_F(ResultlayerTest, TheTimeAwayIsCreditedWhenTheScreenOpens) {
    manager()->setMaxStamina(5);
    // Of the 70 seconds away, 50 complete the running countdown and raise 2 points to 3. The other
    // 20 are taken off the next full period, hence the maximum minus 20 below.
    storeClock(2, 50, 70);
    Resultlayer* screen = open(0);
    EXPECT_EQ(screen->getStamina().state().stamina, 3);
    EXPECT_EQ(screen->getStamina().state().secondsToNext, manager()->getMaxTimeRecover() - 20);
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "3") << "the bar is shown when the screen opens";
    EXPECT_EQ(screen->getCountdownLabel()->getString(), StaminaClock::countdownText(screen->getStamina().state(), 5));
    EXPECT_EQ(screen->getDiamondLabel()->getString(), std::to_string(manager()->getNumBombs()));
    stage().stepFor(1.0f);
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "3");
    EXPECT_EQ(screen->getCountdownLabel()->getString(), StaminaClock::countdownText(screen->getStamina().state(), 5));
    EXPECT_EQ(manager()->getEnergyLeft(), 3) << "every tick stores the clock";
}

TEST_F(ResultlayerTest, RestartSpendsAPointOrOpensTheStaminaPopup) {
    struct Case {
        int stamina, secondsToNext;
        int staminaAfter, countdownAfter;  // -1: the refill period
    };
    // Spending from a full bar (5 of 5, no countdown) starts a whole refill period. Spending from
    // 3 leaves the countdown that is already running at 100.
    for (const Case& c : {Case{5, 0, 4, -1}, Case{3, 100, 2, 100}}) {
        SCOPED_TRACE(c.stamina);
        manager()->setMaxStamina(5);
        storeClock(c.stamina, c.secondsToNext, 0);
        Resultlayer* screen = open(0);
        pressBone(screen, "box_num3");
        EXPECT_EQ(manager()->getEnergyLeft(), c.staminaAfter);
        EXPECT_EQ(manager()->getTimeRecover(),
                  c.countdownAfter < 0 ? manager()->getMaxTimeRecover() : c.countdownAfter);
        EXPECT_EQ(childOf<Staminapopup>(screen), nullptr);
        // A new scene only takes over on the next step, so the game screen can't be found before
        // it.
        stage().step();
        EXPECT_NE(ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen), nullptr) << "a new timed game";
    }

    storeClock(0, 300, 0);
    Resultlayer* screen = open(0);
    pressBone(screen, "box_num3");
    EXPECT_NE(childOf<Staminapopup>(screen), nullptr);
    EXPECT_EQ(manager()->getEnergyLeft(), 0) << "nothing is charged";
    EXPECT_EQ(manager()->getStaminaClass(), 1);
    EXPECT_EQ(manager()->getGameclass(), 2) << "the popup starts a timed game after a purchase";
    // This step would bring in any scene that had been requested, so finding the same screen
    // afterwards shows that none was.
    stage().step();
    EXPECT_EQ(ScreenRecipe::findScreen<Resultlayer>(kTagResultScreen), screen) << "no game starts";
}

TEST_F(ResultlayerTest, PurchasesNeverPassTheStoredMaximumAndEmptyTheCountdownAtIt) {
    manager()->setMaxStamina(5);
    storeClock(1, 200, 0);
    Resultlayer* screen = open(0);
    // From 1 point with a maximum of 5 the result is exactly 5, and the 200 seconds still to run
    // are dropped, as a full bar has nothing to wait for.
    screen->getNewStamina5();
    EXPECT_EQ(manager()->getEnergyLeft(), 5);
    EXPECT_EQ(manager()->getTimeRecover(), 0);
    EXPECT_EQ(screen->getCountdownLabel()->getString(), "");
    // Here the maximum itself rises to 8 and the points follow it, so the old limit of 5 no longer
    // holds them back.
    screen->getNewStamina8();
    EXPECT_EQ(manager()->getMaxStamina(), 8);
    EXPECT_EQ(manager()->getEnergyLeft(), 8);
}

TEST_F(ResultlayerTest, TheOtherButtonsOpenTheirPopupOrTheMainMenu) {
    Resultlayer* screen = open(0);
    pressBone(screen, "main_health_kuang0");
    ASSERT_NE(childOf<Staminapopup>(screen), nullptr);
    // The popup is taken away by hand so that the next tap reaches the screen's own buttons.
    childOf<Staminapopup>(screen)->removeFromParent();
    pressBone(screen, "main_highscore_kuang0");
    EXPECT_NE(childOf<Buylayer>(screen), nullptr);
    EXPECT_EQ(SecurePrefs::sharedUserDefault()->getIntegerForKey("itemLabel", 0), 2);
    childOf<Buylayer>(screen)->removeFromParent();
    pressBone(screen, "box_back");
    stage().step();
    EXPECT_NE(ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu), nullptr);
}

TEST_F(ResultlayerTest, AnAutomaticPlayerIsOfferedTheButtonsOnceTheyWorkAndNotUnderAPopup) {
    // 2500 points give two awards, so the screen opens with its buttons off.
    Resultlayer* screen = open(2500);
    auto labels = [] {
        std::vector<std::string> found;
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene())
            found.push_back(target.label);
        return found;
    };
    EXPECT_TRUE(labels().empty()) << "the awards are still running";
    stage().stepUntil([&] { return buttonsWork(screen); }, 30.0f);
    ASSERT_TRUE(buttonsWork(screen));
    EXPECT_EQ(labels(), (std::vector<std::string>{"main menu", "restart", "stamina", "diamonds"}));
    pressBone(screen, "main_health_kuang0");
    ASSERT_NE(childOf<Staminapopup>(screen), nullptr);
    // The popup may offer targets of its own, so the list needn't be empty; it just must not hold
    // a button from below.
    for (const std::string& label : labels()) EXPECT_NE(label, "main menu") << "the popup covers the screen";
}

}  // namespace
