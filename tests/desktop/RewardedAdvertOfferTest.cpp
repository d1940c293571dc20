// The desktop host's simulated rewarded advert drives the game's reward
// offer through the same two native callbacks a phone's host calls: watched
// to the end, closed early, and an advert that never loaded.
#include <gtest/gtest.h>

#include "game/screens/Buylayer.h"
#include "game/screens/ScenePrompt.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/HostMethods.h"
#include "hosts/desktop/phone/OverlayPanel.h"
#include "hosts/desktop/phone/RewardedTrigger.h"
#include "menus/MenuFixture.h"

namespace {

// closeButton and both touches receive this same frame size, so the close box is computed in the
// coordinates in which the touch later has to hit it.
constexpr float kFrameWidth = 768;
constexpr float kFrameHeight = 1024;
constexpr double kAdvertSeconds = 3.0;

class RewardedAdvertOfferTest : public MenuTest {
protected:
    // The host methods are registered on top of the menu fixture and removed before it is torn
    // down, while ads_ still exists.
    void SetUp() override {
        MenuTest::SetUp();
        desktop::registerHostMethods(ads_, nullptr);
    }
    void TearDown() override {
        desktop::unregisterHostMethods();
        MenuTest::TearDown();
    }

    // The offer of the main menu's diamond button, with its watch button up.
    Buylayer* openOffer() {
        // A known balance of 3 lets the tests tell "paid" (53) from "not paid" (3). The result is
        // null when the menu does not open, the button cannot be pressed or the watch button does
        // not appear, so callers assert on it first.
        manager()->setNumBombs(3);
        MainSceneLayer* menu = openMainMenu();
        if (menu == nullptr || !press("diamonds") || !waitForButton("watch advert")) return nullptr;
        return find<Buylayer>(menu);
    }
    // Frames of the game and of the host together, as the desktop program runs them.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += engine::testing::Stage::kFrame) {
            // The host goes first, so what the advert reports in a frame is already there when the
            // game steps that same frame.
            ads_.update(engine::testing::Stage::kFrame);
            stage().step();
        }
    }
    static ScenePrompt* rewardCard() { return find<ScenePrompt>(); }

    desktop::AdHost ads_{desktop::rewardedAdvertCallbacks(), kAdvertSeconds};
};

TEST_F(RewardedAdvertOfferTest, AnAdvertWatchedToTheEndPaysAndShowsTheRewardCard) {
    ASSERT_NE(openOffer(), nullptr);
    ASSERT_TRUE(press("watch advert"));
    ASSERT_TRUE(ads_.isShowingAdvert());
    // The advert lasts 3.0 s. After 2.5 s nothing may be paid yet; the next 1.0 s reaches 3.5 s,
    // past the end, and adds 50 to the 3.
    run(kAdvertSeconds - 0.5);
    EXPECT_EQ(manager()->getNumBombs(), 3);
    run(1.0);
    EXPECT_EQ(manager()->getNumBombs(), 53);
    EXPECT_EQ(manager()->getAwardWatched(), 1);
    ASSERT_TRUE(stage().stepUntil([] { return rewardCard() != nullptr; }, 1.6f)) << "the offer's next poll";
    EXPECT_EQ(find<Buylayer>(), nullptr);
    // Several more polls fit into these 3 s, so a result that was not used up by the first one
    // would show here as a second payment.
    run(3.0);
    EXPECT_EQ(manager()->getNumBombs(), 53) << "paid once";
}

TEST_F(RewardedAdvertOfferTest, AnAdvertClosedEarlyPaysNothingAndTheOfferCloses) {
    Buylayer* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(press("watch advert"));
    run(1.0);
    const desktop::OverlayPanel::Box close = desktop::OverlayPanel::closeButton(kFrameWidth, kFrameHeight);
    // Began and ended both land in the middle of the close box, 1.0 s into a 3.0 s advert, so the
    // end of the advert is never reached.
    ads_.touchBegan(close.centreX(), close.centreY(), kFrameWidth, kFrameHeight);
    ads_.touchEnded(close.centreX(), close.centreY(), kFrameWidth, kFrameHeight);
    EXPECT_FALSE(ads_.isShowingAdvert());
    run(1.6);
    // The pointer from openOffer is still used here: closing empties the layer but leaves the
    // object itself in place.
    EXPECT_EQ(offer->getChildrenCount(), 0u) << "the offer closed in place";
    EXPECT_EQ(rewardCard(), nullptr);
    EXPECT_EQ(manager()->getNumBombs(), 3);
    EXPECT_EQ(manager()->getAwardWatched(), 1) << "the advert counts as used on this screen";
}

TEST_F(RewardedAdvertOfferTest, AnAdvertThatNeverLoadedFailsAtOnce) {
    // Set before the offer opens, so the advert is already missing when the watch button is
    // pressed.
    ads_.setRewardedFill(false);
    Buylayer* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(press("watch advert"));
    EXPECT_FALSE(ads_.isShowingAdvert());
    EXPECT_EQ(manager()->getisAdFinished(), 0);
    run(1.6);
    EXPECT_EQ(offer->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getNumBombs(), 3);
}

}  // namespace
