// The reward-advert offer: the poll for the host's result, what a watched
// and a failed advert do for each opener, and results that must not count.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/screens/Buylayer.h"
#include "game/screens/ScenePrompt.h"

namespace {

// The same advert result ends differently by opener: from the main menu's button the player stays
// on that menu, while from the replay a new main menu is run. The tests call the host's callbacks
// themselves, which lets them place a result before, during or after the offer's polling.
class RewardOfferTest : public MenuTest {
protected:
    // The offer opened by the main menu's diamond button ("itemLabel" 2),
    // with its buttons up.
    Buylayer* openFromDiamondButton(int diamonds) {
        // Set before the menu opens, so menu and offer both start from this balance. A step that
        // fails returns null, which the tests assert on.
        manager()->setNumBombs(diamonds);
        MainSceneLayer* menu = openMainMenu();
        if (menu == nullptr || !press("diamonds")) return nullptr;
        Buylayer* offer = find<Buylayer>(menu);
        // The buttons come only after the opening movement, so callers get an offer that can
        // already be pressed.
        if (offer == nullptr || !waitForButton("watch advert")) return nullptr;
        return offer;
    }

    // An offer opened by the game-over replay ("itemLabel" 1) on a bare screen.
    Buylayer* openForReplay() {
        // A scene without a main menu, so a menu found later must be a new one.
        engine::Scene* scene = engine::Scene::create();
        stage().runScene(scene);
        prefs()->setIntegerForKey("itemLabel", 1);
        // Switched on so that a test can see it switched off when the offer ends.
        manager()->setGameoverlayerEnabled(true);
        Buylayer* offer = Buylayer::create();
        scene->addChild(offer, 4);
        return waitForButton("watch advert") ? offer : nullptr;
    }

    // Looks only at the direct children of the running scene, where the card is put beside the
    // menu and not under it. A scene must be running.
    static ScenePrompt* rewardCard() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : running->getChildren())
            if (auto* card = dynamic_cast<ScenePrompt*>(child)) return card;
        return nullptr;
    }
};

// Crediting and showing are separate steps: the host's callback adds 50 to the 3 diamonds at once,
// and the offer's next poll replaces the offer with the card.
TEST_F(RewardOfferTest, AWatchedAdvertFromAButtonShowsTheRewardCard) {
    Buylayer* offer = openFromDiamondButton(3);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getTag(), 777);
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"close", "watch advert"}));
    EXPECT_TRUE(offer->isPolling());

    // Starts the record afresh, so that the exact list below holds only the calls made by the
    // press.
    engine::testing::recordHostCalls(true);
    ASSERT_TRUE(press("watch advert"));
    EXPECT_EQ(engine::testing::recordedHostMethods(), (std::vector<std::string>{"hideBannerAd", "showAwardAd"}));
    reportAdvertWatched();
    EXPECT_EQ(manager()->getNumBombs(), 53) << "the callback credits the reward";
    // Polls are 1.5 s apart, so 1.6 s is sure to contain one.
    ASSERT_TRUE(stage().stepUntil([] { return rewardCard() != nullptr; }, 1.6f)) << "the next poll acts";
    ScenePrompt* card = rewardCard();
    EXPECT_EQ(card->getLocalZOrder(), 4);
    EXPECT_EQ(manager()->getisDrawOrNot(), 3);
    EXPECT_EQ(find<Buylayer>(), nullptr) << "the offer closed";
    // Each movement appears once, so the card turns over a single time and does not repeat.
    EXPECT_EQ(movementsPlayed(card->getCard(), 1.5f), (std::vector<std::string>{"close2", "open2"}));
    // Read again after the card has played, to show that neither the poll nor the card adds the 50
    // a second time.
    EXPECT_EQ(manager()->getNumBombs(), 53) << "credited once";
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
}

// The poll is the offer's update step: one call looks once for a result.
TEST_F(RewardOfferTest, EachUpdateOfTheOfferPollsOnce) {
    Buylayer* offer = openFromDiamondButton(3);
    ASSERT_NE(offer, nullptr);
    // Even a step of zero seconds polls, so the call does not wait for time to add up.
    offer->update(0.0f);
    EXPECT_EQ(find<Buylayer>(), offer) << "no result yet";
    reportAdvertWatched();
    // The result is acted upon inside this call: the card is there without another step of the
    // stage.
    offer->update(0.0f);
    EXPECT_NE(rewardCard(), nullptr);
    EXPECT_EQ(find<Buylayer>(), nullptr);
}

TEST_F(RewardOfferTest, AFailedAdvertOrTheCloseButtonFromAButtonJustCloseTheOffer) {
    // false takes the failed advert, true the close button; both must leave the same state.
    for (bool useClose : {false, true}) {
        Buylayer* offer = openFromDiamondButton(3);
        ASSERT_NE(offer, nullptr);
        MainSceneLayer* menu = mainMenu();
        if (useClose) {
            ASSERT_TRUE(press("close"));
        } else {
            ASSERT_TRUE(press("watch advert"));
            reportAdvertFailed();
            stage().stepFor(1.6f);
        }
        // The offer node stays on the menu without children, so its closing shows in the child
        // count and not in a search for the node.
        EXPECT_EQ(offer->getChildrenCount(), 0u) << "emptied in place";
        EXPECT_EQ(offer->getParent(), menu);
        EXPECT_FALSE(offer->isPolling()) << "the poll stops with the offer";
        EXPECT_EQ(rewardCard(), nullptr);
        EXPECT_EQ(manager()->getNumBombs(), 3);
        EXPECT_EQ(mainMenu(), menu) << "still the same menu";
        EXPECT_TRUE(hasTarget("diamonds")) << "the menu takes touches again";

        // A result arriving after the offer closed is never acted upon.
        reportAdvertWatched();
        // Three seconds would hold two polls if the polling still ran. The callback has credited
        // its 50 all the same, so the next pass sets the balance to 3 again.
        stage().stepFor(3.0f);
        EXPECT_EQ(rewardCard(), nullptr);
    }
}

TEST_F(RewardOfferTest, OnlyAResultThatArrivesWhileTheOfferIsOpenCounts) {
    // Before the offer opened: consumed by its opening.
    manager()->setNumBombs(0);
    reportAdvertWatched();
    EXPECT_EQ(manager()->getNumBombs(), 50);
    // Passes 50 to keep the balance the early result has just credited.
    Buylayer* offer = openFromDiamondButton(50);
    ASSERT_NE(offer, nullptr);
    // Long enough for polls at 1.5 s and 3 s, either of which would act on a result left over from
    // before.
    stage().stepFor(4.0f);
    EXPECT_EQ(rewardCard(), nullptr);
    EXPECT_EQ(find<Buylayer>(), offer) << "still waiting";

    // During the opening movement: acted upon by the first poll, 1.5 s after the buttons.
    MainSceneLayer* menu = openMainMenu();
    // Does not use openFromDiamondButton, which would wait for the buttons and so miss the opening
    // movement.
    ASSERT_TRUE(press("diamonds"));
    reportAdvertWatched();
    ASSERT_TRUE(waitForButton("watch advert"));
    // 1.4 s ends just before the first poll and 0.2 s more just after it, which pins the poll to
    // about 1.5 s.
    stage().stepFor(1.4f);
    EXPECT_EQ(rewardCard(), nullptr);
    stage().stepFor(0.2f);
    EXPECT_NE(rewardCard(), nullptr);
    EXPECT_EQ(find<Buylayer>(menu), nullptr);
}

TEST_F(RewardOfferTest, OpenedByTheReplayAFailedAdvertOrCloseLeadToANewMainMenu) {
    for (bool useClose : {false, true}) {
        Buylayer* offer = openForReplay();
        ASSERT_NE(offer, nullptr);
        if (useClose) {
            ASSERT_TRUE(press("close"));
        } else {
            // The result is reported without pressing the advert button, since the poll looks only
            // for a result.
            reportAdvertFailed();
            stage().stepFor(1.6f);
        }
        EXPECT_EQ(find<Buylayer>(), nullptr);
        // The new menu is looked for one step after the offer has gone, which gives the change of
        // scene time to happen.
        stage().step();
        EXPECT_NE(mainMenu(), nullptr) << (useClose ? "close" : "failed advert");
        EXPECT_FALSE(manager()->getGameoverlayerEnabled());
        // A new player's 10 diamonds, which this test leaves untouched.
        EXPECT_EQ(manager()->getNumBombs(), 10) << "nothing granted";
    }
}

}  // namespace
