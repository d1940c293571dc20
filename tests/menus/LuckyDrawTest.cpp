// The lucky draw on the main menu: the free and the paid draw, the spin's
// movements to the prize, the grant and its card, the offer when short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/ScenePrompt.h"
#include "game/screens/rules/LuckyDrawOdds.h"

namespace {

// Helpers for opening the draw, forcing its prize and recording the wheel. A draw takes 5 diamonds
// unless IsFirstDraw is 1, which makes it free.
class LuckyDrawTest : public MenuTest {
protected:
    // Returns the layer only when its "draw" button can be pressed, and null if any step on the
    // way fails. The button comes after the opening movement, so a press straight after opening
    // would find no target.
    Drawlayer* openDraw(int freeDraw, int diamonds) {
        manager()->setIsFirstDraw(freeDraw);
        manager()->setNumBombs(diamonds);
        MainSceneLayer* menu = openMainMenu();
        // The menu re-arms the free draw only on a new day; set it again after.
        manager()->setIsFirstDraw(freeDraw);
        if (menu == nullptr || !press("lucky draw")) return nullptr;
        Drawlayer* draw = find<Drawlayer>(menu);
        if (draw == nullptr || !waitForButton("draw")) return nullptr;
        return draw;
    }

    // Seeds the generator so that the next draw picks `prize`.
    static void seedForPrize(int prize) {
        // Tries seeds in turn until the first lrand48() value, taken modulo 1000, falls on the
        // wanted prize. This holds for the very next number, so call it right before the press;
        // any other lrand48() in between would shift the result.
        for (long seed = 1; seed < 100000; ++seed) {
            srand48(seed);
            if (LuckyDrawOdds::prizeForRoll(lrand48() % 1000) == prize) {
                // The trial above has used up the first number, so the generator is seeded again
                // to make the draw receive that same number.
                srand48(seed);
                return;
            }
        }
        FAIL() << "no seed for prize " << prize;
    }

    engine::Vec2 centreOf(const std::string& label) {
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene())
            if (target.label == label) return target.centre();
        // ADD_FAILURE records the problem and carries on, which suits a function that returns a
        // value; FAIL would not compile here.
        ADD_FAILURE() << "no target " << label;
        return engine::Vec2();
    }

    // Steps until the draw layer shows a prize card; the wheel's plays on the way.
    std::vector<std::string> spinUntilTheCard(Drawlayer* draw) {
        std::vector<std::string> played;
        std::string current;
        double lastTime = -1;
        // Stops after 1200 frames even without a card, so a wheel that gets stuck yields a wrong
        // list instead of an endless loop.
        for (int frame = 0; frame < 60 * 20 && find<ScenePrompt>(draw) == nullptr; ++frame) {
            engine::ArmatureAnimation* wheel = draw->getDrawNode()->getAnimation();
            // A changed name marks a new movement, and a time that runs backwards marks the same
            // movement starting again. Without the second test the seven plays of "roll2" would be
            // counted as one.
            if (wheel->getCurrentMovementID() != current || wheel->getCurrentTime() < lastTime) {
                current = wheel->getCurrentMovementID();
                played.push_back(current);
            }
            lastTime = wheel->getCurrentTime();
            stage().step();
        }
        return played;
    }

    // The expected list: "roll1", seven times "roll2", "roll3", then one stop movement for each
    // prize up to the one drawn. Prize 3 gives 1 + 7 + 1 + 3 = 12 entries, ending in "roll3_1",
    // "roll3_2", "roll3_3".
    static std::vector<std::string> spinTo(int prize) {
        std::vector<std::string> spin{"roll1"};
        for (int i = 0; i < 7; ++i) spin.push_back("roll2");
        spin.push_back("roll3");
        for (int k = 1; k <= prize; ++k) spin.push_back("roll3_" + std::to_string(k));
        return spin;
    }
};

TEST_F(LuckyDrawTest, OpensOnItsFreeOrPaidFaceWithTheButtonsAfterTheOpening) {
    for (int freeDraw : {1, 0}) {
        Drawlayer* draw = openDraw(freeDraw, 20);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->getDrawNode()->getAnimation()->getCurrentMovementID(), freeDraw == 1 ? "draw2" : "draw3");
        EXPECT_EQ(targetLabels(), (std::vector<std::string>{"close", "draw"}));
        // The count runs on over both rounds: one banner call after the free face, a second after
        // the paid one.
        EXPECT_EQ(hostCallsOf("showBannerAd"), freeDraw == 1 ? 1 : 2);
    }
}

// A paid draw takes the 5 diamonds first, so the column shows the prize alone: 50, 20, 10, 5 and
// 99 for prizes 3, 4, 5, 6 and 8. Prizes 1, 2 and 7 add one paint, bomb or refresh to the 2 set
// for each case and leave 0 diamonds.
TEST_F(LuckyDrawTest, EachPrizeStopsOnItsMovementIsGrantedOnceAndShowsItsCard) {
    struct Case {
        int prize;
        int diamonds, bombs, paints, refreshes;  // after the grant, from a paid draw with 5 diamonds
    } cases[] = {{1, 0, 2, 3, 2},  {2, 0, 3, 2, 2}, {3, 50, 2, 2, 2}, {4, 20, 2, 2, 2},
                 {5, 10, 2, 2, 2}, {6, 5, 2, 2, 2}, {7, 0, 2, 2, 3},  {8, 99, 2, 2, 2}};
    for (const Case& c : cases) {
        manager()->setNumBombLeft(2);
        manager()->setNumPaintLeft(2);
        manager()->setNumRefreshLeft(2);
        Drawlayer* draw = openDraw(0, 5);
        ASSERT_NE(draw, nullptr);
        manager()->setisDrawOrNot(3);  // a reward advert's card was shown earlier in the run
        // Comes after the layer is open and directly before the press, so the draw takes the first
        // number after the seeding.
        seedForPrize(c.prize);
        ASSERT_TRUE(press("draw"));
        EXPECT_EQ(draw->getPrize(), c.prize);
        EXPECT_EQ(manager()->getNumBombs(), 0) << "the price is taken at the press";
        EXPECT_FALSE(hasTarget("draw")) << "the menu is off during the spin";

        EXPECT_EQ(spinUntilTheCard(draw), spinTo(c.prize)) << "prize " << c.prize;
        ScenePrompt* card = find<ScenePrompt>(draw);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLocalZOrder(), 2);
        EXPECT_EQ(manager()->getItemDrawed(), c.prize);
        // The draw must put the mode back to 0. Left at 3, the card would not open on the movement
        // with the prize's number, which is checked next.
        EXPECT_EQ(manager()->getisDrawOrNot(), 0);
        EXPECT_EQ(manager()->getIsFirstDraw(), 0);

        // The card opens on the prize, then goes; the grant stays as it was.
        std::vector<std::string> cardPlays = movementsPlayed(card->getCard(), 1.5f);
        EXPECT_EQ(cardPlays, (std::vector<std::string>{"close2", "open" + std::to_string(c.prize)}));
        stage().stepFor(4.0f);
        EXPECT_EQ(find<ScenePrompt>(draw), nullptr) << "the card removes itself";
        // Read once more after the card has gone, so a grant repeated by the card or its removal
        // would show up.
        EXPECT_EQ(manager()->getNumBombs(), c.diamonds) << "prize " << c.prize;
        EXPECT_EQ(manager()->getNumBombLeft(), c.bombs) << "prize " << c.prize;
        EXPECT_EQ(manager()->getNumPaintLeft(), c.paints) << "prize " << c.prize;
        EXPECT_EQ(manager()->getNumRefreshLeft(), c.refreshes) << "prize " << c.prize;
        EXPECT_TRUE(hasTarget("draw")) << "ready for another draw";
    }
}

TEST_F(LuckyDrawTest, TheFreeDrawNeedsNoDiamondsAndTheNextDrawThatDayIsPaid) {
    Drawlayer* draw = openDraw(1, 0);
    ASSERT_NE(draw, nullptr);
    // Prize 1 pays a paint and no diamonds, so the player still has 0 when the paid draw is tried
    // below.
    seedForPrize(1);
    ASSERT_TRUE(press("draw"));
    EXPECT_EQ(manager()->getIsFirstDraw(), 0);
    spinUntilTheCard(draw);
    EXPECT_EQ(manager()->getNumPaintLeft(), 3);
    // Gives the card time to remove itself; until then it holds back touches and the next press
    // could not reach the button.
    stage().stepFor(5.0f);

    // No diamonds for the paid draw: the offer instead of a spin.
    ASSERT_TRUE(press("draw"));
    Buylayer* offer = find<Buylayer>(draw);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 9);
    EXPECT_EQ(prefs()->getIntegerForKey("itemLabel", 0), 2);
    EXPECT_EQ(draw->getDrawNode()->getAnimation()->getCurrentMovementID(), "roll3_1") << "no spin";
    EXPECT_EQ(manager()->getNumBombs(), 0);

    // With 4 diamonds after an advert result on this screen: nothing at all.
    Drawlayer* again = openDraw(0, 4);
    ASSERT_NE(again, nullptr);
    manager()->setAwardWatched(1);
    ASSERT_TRUE(press("draw"));
    EXPECT_EQ(find<Buylayer>(again), nullptr);
    EXPECT_EQ(again->getDrawNode()->getAnimation()->getCurrentMovementID(), "draw3");
    EXPECT_EQ(manager()->getNumBombs(), 4);
}

TEST_F(LuckyDrawTest, PressesDuringTheSpinAndUnderTheCardDoNothing) {
    Drawlayer* draw = openDraw(0, 20);
    ASSERT_NE(draw, nullptr);
    // The positions are taken while the buttons can still be found. During the spin they are no
    // longer touch targets, so press() could not look them up by name, and the test taps the bare
    // points instead.
    const engine::Vec2 drawButton = centreOf("draw");
    const engine::Vec2 closeButton = centreOf("close");
    // Prize 6 pays 5 diamonds, exactly the price: 20 - 5 = 15 during the spin, then 15 + 5 = 20. A
    // tap that got through would take another 5 and be seen in either place.
    seedForPrize(6);
    stage().tap(drawButton);
    ASSERT_EQ(manager()->getNumBombs(), 15);
    stage().stepFor(1.0f);
    stage().tap(drawButton);
    stage().tap(closeButton);
    EXPECT_EQ(manager()->getNumBombs(), 15) << "a second press during the spin";
    EXPECT_EQ(draw->getPrize(), 6);
    EXPECT_NE(draw->getDrawNode(), nullptr) << "the close button is off too";

    spinUntilTheCard(draw);
    ASSERT_NE(find<ScenePrompt>(draw), nullptr);
    EXPECT_EQ(manager()->getNumBombs(), 20);
    stage().tap(drawButton);
    EXPECT_EQ(manager()->getNumBombs(), 20) << "the card holds back touches";
    EXPECT_EQ(draw->getDrawNode()->getAnimation()->getCurrentMovementID(), "roll3_6");
}

// Closing removes the layer's children but not the layer, which stays attached to the menu with
// nothing in it. The menu's own button must work again and open a usable draw despite that
// leftover layer.
TEST_F(LuckyDrawTest, CloseEmptiesTheDrawAndGivesTheMenuBack) {
    Drawlayer* draw = openDraw(1, 0);
    ASSERT_NE(draw, nullptr);
    engine::testing::recordHostCalls(true);
    ASSERT_TRUE(press("close"));
    EXPECT_EQ(engine::testing::recordedHostMethods(), (std::vector<std::string>{"hideBannerAd"}));
    EXPECT_EQ(draw->getChildrenCount(), 0u);
    EXPECT_EQ(draw->getParent(), mainMenu()) << "the emptied layer stays";
    EXPECT_TRUE(hasTarget("lucky draw"));
    ASSERT_TRUE(press("lucky draw")) << "and the draw opens again";
    EXPECT_TRUE(waitForButton("draw"));
}

}  // namespace
