// The new-player gift, the help page and the prize card's movements.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/screens/Helplayer.h"
#include "game/screens/NewGiftLayer.h"
#include "game/screens/ScenePrompt.h"

namespace {

// The helpers return null instead of asserting, since gtest's ASSERT macros work only in functions
// that return void. Callers must check the pointer before using it.
class GiftAndHelpTest : public MenuTest {
protected:
    // Opens a new main menu on every call, so a popup left over from an earlier round is not the
    // one returned.
    NewGiftLayer* openGift() {
        MainSceneLayer* menu = openMainMenu();
        if (menu == nullptr || !press("new-player gift")) return nullptr;
        return find<NewGiftLayer>(menu);
    }
    Helplayer* openHelp() {
        MainSceneLayer* menu = openMainMenu();
        if (menu == nullptr || !press("help")) return nullptr;
        return find<Helplayer>(menu);
    }
};

TEST_F(GiftAndHelpTest, TheGiftIsGrantedOnceAndThePopupClosesOneFrameLater) {
    NewGiftLayer* gift = openGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(targetLabels().empty()) << "no buttons before \"newgift1\" ends";
    ASSERT_TRUE(waitForButton("accept gift"));
    // The comparison includes the order: "close" is listed before "accept gift".
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"close", "accept gift"}));

    ASSERT_TRUE(press("accept gift"));
    // The fixture starts with 10 diamonds, so 10 + 5 = 15.
    EXPECT_EQ(manager()->getNumBombs(), 15) << "5 diamonds, not 10";
    EXPECT_EQ(find<NewGiftLayer>(), gift) << "still up until the next frame";
    EXPECT_FALSE(press("accept gift")) << "a second press before it closes grants nothing";
    stage().step();
    EXPECT_EQ(find<NewGiftLayer>(), nullptr);
    EXPECT_EQ(manager()->getNumBombs(), 15);
    // Each fallback is the opposite of the expected value, so all three flags must really have
    // been written by the grant.
    EXPECT_TRUE(prefs()->getBoolForKey("isNewGiftPopup", false));
    EXPECT_TRUE(prefs()->getBoolForKey("popup_flag_gift", false));
    EXPECT_FALSE(prefs()->getBoolForKey("isNewGiftHave", true));

    // The menu's gift box goes and its button does nothing for the rest of the day...
    stage().stepFor(1.0f);
    // On the menu that was open during the grant, the box is still there but fully transparent. A
    // menu opened later the same day has no box at all, hence the null check below.
    EXPECT_EQ(mainMenu()->getGiftAnimation()->getOpacity(), 0);
    ASSERT_TRUE(press("new-player gift"));
    EXPECT_EQ(find<NewGiftLayer>(), nullptr);
    openMainMenu();
    EXPECT_EQ(mainMenu()->getGiftAnimation(), nullptr) << "no gift box on a menu opened the same day";

    // ...and the gift comes back on a menu opened on a later day.
    engine::Clock::advance(24 * 3600);
    ASSERT_NE(openGift(), nullptr);
    ASSERT_TRUE(pressWhenShown("accept gift"));
    // The popup needs one more frame to close after the press; the second gift then makes 15 + 5 =
    // 20.
    stage().step();
    EXPECT_EQ(manager()->getNumBombs(), 20);
}

// Runs once with the close button and once with the back key, which must have the same effect: no
// diamonds granted, the flag left false and the gift still on offer.
TEST_F(GiftAndHelpTest, DismissingTheGiftKeepsItAvailable) {
    for (bool useBackKey : {false, true}) {
        NewGiftLayer* gift = openGift();
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(waitForButton("close"));
        // Switched on just before the popup is dismissed, so the list holds what closing it calls:
        // a single hideBannerAd and nothing else.
        engine::testing::recordHostCalls(true);
        dismiss(useBackKey);
        EXPECT_EQ(find<NewGiftLayer>(), nullptr);
        EXPECT_EQ(engine::testing::recordedHostMethods(), (std::vector<std::string>{"hideBannerAd"}));
        EXPECT_FALSE(prefs()->getBoolForKey("isNewGiftPopup", true));
        EXPECT_EQ(manager()->getNumBombs(), 10);
        ASSERT_TRUE(press("new-player gift")) << "the button opens it again";
        EXPECT_NE(find<NewGiftLayer>(), nullptr);
    }
}

// "newgift1" and "newgift2" lead in, and "newgift3" returning after "newgift6" shows where the
// loop starts again. "newgift4" does not appear in this sequence.
TEST_F(GiftAndHelpTest, TheGiftLoopsItsIdleMovements) {
    NewGiftLayer* gift = openGift();
    ASSERT_NE(gift, nullptr);
    std::vector<std::string> played = movementsPlayed(gift->getGiftNode(), 12.0f);
    // Must stop the test when it fails: the range below reads six entries and would run past the
    // end of a shorter list.
    ASSERT_GE(played.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 6),
              (std::vector<std::string>{"newgift1", "newgift2", "newgift3", "newgift5", "newgift6", "newgift3"}));
}

TEST_F(GiftAndHelpTest, TheHelpPageClosesByItsButtonAsByTheBackKey) {
    for (bool useBackKey : {false, true}) {
        Helplayer* help = openHelp();
        ASSERT_NE(help, nullptr);
        EXPECT_FALSE(hasTarget("help")) << "the page covers the menu";
        ASSERT_TRUE(waitForButton("close"));
        engine::testing::recordHostCalls(true);
        dismiss(useBackKey);
        EXPECT_EQ(find<Helplayer>(), nullptr);
        EXPECT_EQ(engine::testing::recordedHostMethods(), (std::vector<std::string>{"hideBannerAd"}));
        EXPECT_TRUE(hasTarget("help"));
        // The first back press may have closed the page; this one arrives with no page open, and
        // the menu must survive it.
        stage().pressBack();
        EXPECT_NE(mainMenu(), nullptr) << "the back key does nothing on the menu itself";
    }
}

// The "givebomb" flag asks for the second page, and opening the page uses the request up. With the
// flag already false, "popuphelp1" is shown and the flag stays false.
TEST_F(GiftAndHelpTest, TheHelpPageTurnsToItsSecondPageOnlyWhenAsked) {
    for (bool givebomb : {false, true}) {
        prefs()->setBoolForKey("givebomb", givebomb);
        Helplayer* help = openHelp();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(waitForButton("close"));
        EXPECT_EQ(help->getPage()->getAnimation()->getCurrentMovementID(), givebomb ? "popuphelp2" : "popuphelp1");
        EXPECT_FALSE(prefs()->getBoolForKey("givebomb", true)) << "the second page shows once";
    }
}

// In mode 0 the movement carries the prize's number, as in "open6" for prize 6. Modes 2 and 3 do
// not follow the prize: prize 3 gives "open5" and prize 6 gives "open2". Modes 4 and -1 give an
// empty name, which means no opening movement.
TEST_F(GiftAndHelpTest, ThePrizeCardOpensOnThePromptModesMovement) {
    const struct {
        int mode, prize;
        const char* movement;
    } cases[] = {{0, 6, "open6"}, {0, 1, "open1"}, {1, 8, "open8"}, {2, 3, "open5"},
                 {3, 6, "open2"}, {4, 6, ""},      {-1, 2, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScenePrompt::cardMovement(c.mode, c.prize), c.movement) << c.mode << "/" << c.prize;
    }

    // On stage: the card closes, opens, and the whole card goes when "award" ends.
    engine::Scene* scene = engine::Scene::create();
    stage().runScene(scene);
    // The mode is set before the card is created, so that the card finds it already in place.
    manager()->setisDrawOrNot(4);
    ScenePrompt* card = ScenePrompt::create();
    scene->addChild(card, 4);
    EXPECT_EQ(movementsPlayed(card->getCard(), 1.5f), (std::vector<std::string>{"close2"})) << "mode 4 stays closed";
    // The card is the only child the test adds, so an empty scene means it has removed itself.
    ASSERT_TRUE(stage().stepUntil([scene] { return scene->getChildrenCount() == 0; }, 5.0f));
}

}  // namespace
