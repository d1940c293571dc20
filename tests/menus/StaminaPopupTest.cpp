// The stamina popup opened from the main menu's stamina button: purchases
// with and without enough diamonds, the raised maximum, closing.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/Staminapopup.h"

namespace {

using State = StaminaClock::State;

// The popup works on the stored clock and balance and also updates the screen it was opened over,
// so the tests compare both sides after each press.
class StaminaPopupTest : public MenuTest {
protected:
    // The main menu with the stored clock and balance, and its stamina popup open.
    Staminapopup* openFromStaminaButton(int stamina, int secondsToNext, int diamonds) {
        // Clock and balance are stored before the menu opens, because it takes its stamina from
        // the store at that moment. The popup is found right after the press, with no wait for an
        // opening movement.
        storeClock(stamina, secondsToNext);
        manager()->setNumBombs(diamonds);
        MainSceneLayer* menu = openMainMenu();
        if (menu == nullptr || !press("stamina")) return nullptr;
        return find<Staminapopup>(menu);
    }
};

TEST_F(StaminaPopupTest, OpensModalWithItsThreeButtonsAtOnce) {
    Staminapopup* popup = openFromStaminaButton(3, 100, 50);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), 777);
    EXPECT_TRUE(prefs()->getBoolForKey("isBuyOver", false));
    // None of the menu's own buttons is in the list, which is what makes the popup modal.
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"buy 5", "buy 8", "close"}));
    EXPECT_EQ(hostCallsOf("showBannerAd"), 1);
    EXPECT_EQ(popup->getDiamonds(), 50);

    // The balance is mirrored every frame.
    manager()->setNumBombs(7);
    // One frame is enough, where the menu's own texts follow a tick of one second.
    stage().step();
    EXPECT_EQ(popup->getDiamonds(), 7);

    stage().pressBack();
    EXPECT_EQ(find<Staminapopup>(), popup) << "the back key does not reach the popup";
}

// Five points cost 30 diamonds and eight cost 40. Buying 5 stops at the maximum: 3 + 5 gives 5,
// not 8, and the 40 s still to wait are dropped. Buying 8 first raises the maximum to 8, so 4 + 8
// gives 8.
TEST_F(StaminaPopupTest, PurchasesFromTheStaminaButton) {
    const struct {
        const char* what;
        const char* button;
        State stored;
        int diamonds;
        int diamondsLeft;
        int staminaAfter;
        int maximumAfter;
        const char* countdown;
    } cases[] = {
        {"5 points, capped", "buy 5", {1, 300}, 30, 0, 5, 5, ""},
        {"5 points of 5 from 3 with 40 s left", "buy 5", {3, 40}, 60, 30, 5, 5, ""},
        {"5 points from 0", "buy 5", {0, 250}, 31, 1, 5, 5, ""},
        {"8 points raise the maximum", "buy 8", {0, 250}, 45, 5, 8, 8, ""},
        {"8 points from 4", "buy 8", {4, 10}, 40, 0, 8, 8, ""},
    };
    for (const auto& c : cases) {
        // The raised maximum is stored and outlives the menu, so without this the cases would
        // depend on their order.
        manager()->setMaxStamina(5);
        ASSERT_NE(openFromStaminaButton(c.stored.stamina, c.stored.secondsToNext, c.diamonds), nullptr) << c.what;
        ASSERT_TRUE(press(c.button)) << c.what;
        EXPECT_EQ(manager()->getNumBombs(), c.diamondsLeft) << c.what;
        EXPECT_EQ(manager()->getEnergyLeft(), c.staminaAfter) << c.what;
        EXPECT_EQ(manager()->getMaxStamina(), c.maximumAfter) << c.what;
        EXPECT_EQ(find<Staminapopup>(), nullptr) << c.what << ": the popup closes";
        // Each case ends with a full clock, so there is nothing to count down. No tick has run
        // since the press: the purchase itself updates the menu's texts.
        EXPECT_EQ(mainMenu()->getCountdownText(), c.countdown) << c.what;
        EXPECT_EQ(mainMenu()->getStaminaText(), std::to_string(c.staminaAfter)) << c.what;
        EXPECT_TRUE(mainMenu()->isClockTicking()) << c.what;
        EXPECT_TRUE(hasTarget("classic start")) << c.what << ": the menu takes touches again";
    }
}

// 29 and 39 are each one diamond short of the price, so they test the exact limit; 0 is the empty
// balance.
TEST_F(StaminaPopupTest, TooFewDiamondsOpenTheOfferAndBuyNothing) {
    const struct {
        const char* button;
        int diamonds;
    } cases[] = {{"buy 5", 29}, {"buy 8", 39}, {"buy 8", 0}};
    for (const auto& c : cases) {
        Staminapopup* popup = openFromStaminaButton(2, 100, c.diamonds);
        ASSERT_NE(popup, nullptr);
        // Cleared after the menu and popup are up, so that the 2 read below must come from this
        // press.
        prefs()->setIntegerForKey("itemLabel", 0);
        ASSERT_TRUE(press(c.button)) << c.button;
        EXPECT_EQ(manager()->getNumBombs(), c.diamonds) << c.button;
        EXPECT_EQ(manager()->getEnergyLeft(), 2) << c.button;
        EXPECT_EQ(manager()->getMaxStamina(), 5) << c.button;
        // Searched from the popup downwards, because the offer is opened on the popup and not on
        // the menu.
        Buylayer* offer = find<Buylayer>(popup);
        ASSERT_NE(offer, nullptr) << c.button;
        EXPECT_EQ(offer->getLocalZOrder(), 9);
        EXPECT_EQ(prefs()->getIntegerForKey("itemLabel", 0), 2);
        EXPECT_EQ(find<Staminapopup>(), popup) << "the popup stays open below the offer";
    }

    // After an advert result on this screen the press only hides the banner.
    Staminapopup* popup = openFromStaminaButton(2, 100, 10);
    ASSERT_NE(popup, nullptr);
    // Set only once the menu is up, since opening a menu resets it to 0.
    manager()->setAwardWatched(1);
    engine::testing::recordHostCalls(true);
    ASSERT_TRUE(press("buy 5"));
    EXPECT_EQ(find<Buylayer>(popup), nullptr);
    EXPECT_EQ(engine::testing::recordedHostMethods(), (std::vector<std::string>{"hideBannerAd"}));
}

TEST_F(StaminaPopupTest, BuyingEightRaisesTheMaximumForLaterMenus) {
    ASSERT_NE(openFromStaminaButton(2, 100, 40), nullptr);
    ASSERT_TRUE(press("buy 8"));
    // The copy is taken when a menu opens, so the menu under the popup goes on with 5 while
    // already showing 8 points.
    EXPECT_EQ(mainMenu()->getMaxStaminaCopy(), 5) << "this menu keeps its copy";
    EXPECT_EQ(mainMenu()->getStaminaText(), "8");

    // Later, 6 of 8: a new menu counts towards 8.
    storeClock(6, 100);
    MainSceneLayer* later = openMainMenu();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getMaxStaminaCopy(), 8);
    stage().stepFor(1.0f);
    // One tick takes 100 s to 99, shown as 1:39. With a maximum of 5, six points would count as
    // full and the text would be empty.
    EXPECT_EQ(later->getCountdownText(), "1:39");
}

TEST_F(StaminaPopupTest, CloseLeavesTheBannerAndStartsNothingLater) {
    Staminapopup* popup = openFromStaminaButton(2, 100, 100);
    ASSERT_NE(popup, nullptr);
    manager()->setStaminaClass(1);  // as if a start button had opened it
    // Begun after the popup has opened, so its showBannerAd is not in the record and an empty list
    // means that closing called nothing on the host.
    engine::testing::recordHostCalls(true);
    ASSERT_TRUE(press("close"));
    EXPECT_EQ(find<Staminapopup>(), nullptr);
    EXPECT_TRUE(engine::testing::recordedHostMethods().empty()) << "the banner stays";
    // Closing must put this back to 0, or the purchase below could still be taken for one made on
    // the way to a start.
    EXPECT_EQ(manager()->getStaminaClass(), 0);

    // Opened again from the stamina button, a purchase only adds the points.
    ASSERT_TRUE(press("stamina"));
    ASSERT_TRUE(press("buy 5"));
    EXPECT_EQ(manager()->getEnergyLeft(), 5);
    EXPECT_EQ(mainMenu(), ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu));
    // A start would replace the menu's scene, so a step is run before looking for the menu once
    // more.
    stage().step();
    EXPECT_NE(mainMenu(), nullptr) << "still on the main menu";
}

// With no main menu on the stage, the purchase has to update the result screen's labels instead.
// From 2 points, buying 5 stops at 5 and leaves 35 - 30 = 5 diamonds; buying 8 stops at 8 and
// leaves none of the 40.
TEST_F(StaminaPopupTest, OverTheResultScreenThePointsGoToTheResultScreen) {
    const struct {
        const char* button;
        int diamonds, diamondsLeft, stamina, maximum;
    } cases[] = {{"buy 5", 35, 5, 5, 5}, {"buy 8", 40, 0, 8, 8}};
    for (const auto& c : cases) {
        // Undoes the 8 stored by a purchase of eight, so that each case begins with a maximum of
        // 5.
        manager()->setMaxStamina(5);
        manager()->setNumBombs(c.diamonds);
        storeClock(2, 100);
        stage().runScene(Resultlayer::scene());
        Resultlayer* result = ScreenRecipe::findScreen<Resultlayer>(kTagResultScreen);
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(manager()->getIsMainlayer());
        // Called directly, as the stamina button's handler, with no sender.
        result->staminaCallback(nullptr);
        Staminapopup* popup = find<Staminapopup>(result);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(press(c.button)) << c.button;
        EXPECT_EQ(manager()->getNumBombs(), c.diamondsLeft) << c.button;
        EXPECT_EQ(manager()->getEnergyLeft(), c.stamina) << c.button;
        EXPECT_EQ(manager()->getMaxStamina(), c.maximum) << c.button;
        // No step lies between the press and this check, so the labels were written by the
        // purchase itself.
        EXPECT_EQ(result->getStaminaLabel()->getString(), std::to_string(c.stamina)) << c.button;
        EXPECT_EQ(result->getCountdownLabel()->getString(), "") << c.button;
        EXPECT_EQ(find<Staminapopup>(), nullptr) << c.button;
    }
}

}  // namespace
