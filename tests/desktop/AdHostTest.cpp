/*
 * Drives the simulated advert host without a window, using synthetic touches and fixed time steps.
 * A rewarded advert must be loaded, then shown, and ends in exactly one success or failure
 * callback, which the fixture counts. Interstitials must be prepared first and report nothing. The
 * touch and back-key calls return whether the host took the input, and the game gets what it
 * refuses. Time moves only through update, so nothing expires unless a test runs the clock.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/OverlayPanel.h"
#include "hosts/desktop/phone/RewardedOverlay.h"

using desktop::AdHost;
using desktop::OverlayPanel;

namespace {

constexpr float kW = 720;
constexpr float kH = 1280;

struct Outcomes {
    int success = 0;
    int failure = 0;
};

struct AdHostFixture : ::testing::Test {
    Outcomes outcomes;
    // The callbacks write to outcomes, which is declared first so that it outlives the host. The
    // 5.0 is the rewarded countdown in seconds.
    AdHost ads{AdHost::Callbacks{[this] { ++outcomes.success; }, [this] { ++outcomes.failure; }}, 5.0};

    void tap(float x, float y) {
        ads.touchBegan(x, y, kW, kH);
        ads.touchEnded(x, y, kW, kH);
    }
    void tapClose() {
        const auto box = OverlayPanel::closeButton(kW, kH);
        tap(box.centreX(), box.centreY());
    }
    // Steps in whole frames and can overshoot by about one, so the tests keep a 0.1 s margin
    // around a deadline: 4.9 s is still before the 5 s countdown ends, and 0.2 s more is past it.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) ads.update(1.0 / 60);
    }
};

}  // namespace

TEST_F(AdHostFixture, RewardedAdvertWatchedToTheEndSucceedsOnceThenCloses) {
    ads.loadAwardAd();
    ads.showAwardAd();
    ASSERT_TRUE(ads.isShowingAdvert());
    run(4.9);
    EXPECT_EQ(outcomes.success, 0) << "no reward before the countdown ends";
    run(0.2);
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_TRUE(ads.isShowingAdvert()) << "the earned card stays a moment";
    // Closing after the reward must not count as an early close, so the failure count stays 0 and
    // the success is not repeated.
    tapClose();
    run(2);
    EXPECT_FALSE(ads.isShowingAdvert());
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.failure, 0);
}

TEST_F(AdHostFixture, RewardedAdvertClosesByItselfAfterTheReward) {
    ads.loadAwardAd();
    ads.showAwardAd();
    run(5.0 + desktop::RewardedOverlay::kLingerSeconds + 0.1);
    EXPECT_FALSE(ads.isShowingAdvert());
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.failure, 0);
}

TEST_F(AdHostFixture, RewardedAdvertClosedEarlyFailsOnce) {
    // Both ways of leaving early, the close button and the back key, run on the same host, so the
    // second pass also shows that it can be loaded again after a failure.
    for (int way = 0; way < 2; ++way) {
        outcomes = {};
        ads.loadAwardAd();
        ads.showAwardAd();
        run(2);
        if (way == 0) {
            tapClose();
        } else {
            EXPECT_TRUE(ads.backPressed());
        }
        // Runs well past the 5 s countdown, to show that a closed advert neither pays out later
        // nor fails a second time.
        run(10);
        EXPECT_FALSE(ads.isShowingAdvert()) << way;
        EXPECT_EQ(outcomes.failure, 1) << way;
        EXPECT_EQ(outcomes.success, 0) << way;
    }
}

TEST_F(AdHostFixture, RewardedAdvertWithoutLoadingFailsAtOnceAndEachLoadServesOneShow) {
    ads.showAwardAd();
    EXPECT_FALSE(ads.isShowingAdvert());
    // No update has run yet, so the failure must be reported from within showAwardAd itself.
    EXPECT_EQ(outcomes.failure, 1);

    ads.loadAwardAd();
    ads.showAwardAd();
    run(7);
    EXPECT_EQ(outcomes.success, 1);
    ads.showAwardAd();  // the loaded advert was used up
    EXPECT_EQ(outcomes.failure, 2);
    EXPECT_FALSE(ads.isShowingAdvert());
}

TEST_F(AdHostFixture, InterstitialNeedsPreparationAndClosesOnlyByItsButtonOrBack) {
    ads.showAd();
    EXPECT_FALSE(ads.isShowingAdvert()) << "nothing prepared";
    ads.askAd();
    ads.showAd();
    ASSERT_TRUE(ads.isShowingAdvert());
    tap(kW / 2, kH / 2);
    // Thirty seconds without input show that an interstitial, unlike a rewarded advert, has no
    // timer that closes it.
    run(30);
    EXPECT_TRUE(ads.isShowingAdvert()) << "a tap beside the close button keeps it";
    tapClose();
    EXPECT_FALSE(ads.isShowingAdvert());

    ads.askAd();
    ads.showAd();
    EXPECT_TRUE(ads.backPressed());
    EXPECT_FALSE(ads.isShowingAdvert());
    EXPECT_FALSE(ads.backPressed()) << "with no advert the back key is the game's";
    EXPECT_EQ(outcomes.success + outcomes.failure, 0) << "interstitials never report rewards";
}

TEST_F(AdHostFixture, ShownAdvertTakesEveryTouchAndBannerOnlyItsStrip) {
    EXPECT_FALSE(ads.touchBegan(kW / 2, 10, kW, kH));
    EXPECT_FALSE(ads.touchEnded(kW / 2, 10, kW, kH));

    ads.showBannerAd();
    // The strip covers y from 0 up to this height, so half of it lies inside and 5 more lies
    // outside.
    const float strip = AdHost::bannerHeight(kW, kH);
    EXPECT_TRUE(ads.touchBegan(kW / 2, strip / 2, kW, kH));
    EXPECT_TRUE(ads.touchMoved());
    EXPECT_TRUE(ads.touchEnded(kW / 2, kH / 2, kW, kH)) << "the touch stays the host's where it ends";
    EXPECT_FALSE(ads.touchBegan(kW / 2, strip + 5, kW, kH));
    EXPECT_FALSE(ads.touchEnded(kW / 2, strip + 5, kW, kH));
    ads.hideBannerAd();
    EXPECT_FALSE(ads.touchBegan(kW / 2, strip / 2, kW, kH));
    // Ends the touch begun above, so that the next touch starts from a clean state.
    ads.touchEnded(kW / 2, strip / 2, kW, kH);

    ads.askAd();
    ads.showAd();
    EXPECT_TRUE(ads.touchBegan(10, kH - 10, kW, kH));
    EXPECT_TRUE(ads.touchMoved());
    EXPECT_TRUE(ads.touchEnded(10, kH - 10, kW, kH));
}

// Ownership is settled when a touch begins and holds until it ends. If the advert took this end,
// the game would be left with a touch that never finishes.
TEST_F(AdHostFixture, TouchBegunBeforeAnAdvertEndsInTheGame) {
    EXPECT_FALSE(ads.touchBegan(100, 600, kW, kH));
    ads.askAd();
    ads.showAd();
    EXPECT_FALSE(ads.touchEnded(100, 600, kW, kH)) << "the game must see the end of its own touch";
    EXPECT_TRUE(ads.isShowingAdvert());
}
