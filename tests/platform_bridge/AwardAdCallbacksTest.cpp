// The exported advert callbacks, called natively as the host's JNI calls
// them: a result reported on the game thread applies at once, one reported
// from another thread waits for the next frame, and either way they apply in
// the order they arrived.
#include <gtest/gtest.h>

#include <thread>

#include "BridgeGameData.h"
#include "engine/scene/Director.h"
#include "game/platform/AwardAdCallbacks.h"
#include "game/platform/AwardAdRelay.h"
#include "game/platform/PlatformInfo.h"

namespace {

void reportSuccess() { Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(nullptr, nullptr); }
void reportFailure() { Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(nullptr, nullptr); }

// Runs `report` on a thread of its own (an advert network's) and waits for it.
void reportFromAnotherThread(void (*report)()) { std::thread(report).join(); }

void runFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

class AwardAdCallbacksTest : public BridgeGameData {
protected:
    void SetUp() override {
        BridgeGameData::SetUp();
        engine::Director::getInstance()->reset();
        // This test's thread asks for the advert, as a screen does.
        PlatformInfo::loadAwardAd();
        manager()->setNumBombs(20);
        offerWaiting();
    }

    void TearDown() override {
        runFrame();  // nothing may stay queued for the next test
        engine::Director::getInstance()->reset();
        BridgeGameData::TearDown();
    }

    // What an open reward-advert offer leaves before the advert ends.
    static void offerWaiting() {
        SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);
        manager()->setAwardWatched(0);
        manager()->setisAdFinished(0);
    }

    static void expectState(int diamonds, bool isBuyOver, int awardWatched, int isAdFinished) {
        EXPECT_EQ(manager()->getNumBombs(), diamonds);
        EXPECT_EQ(SecurePrefs::sharedUserDefault()->getBoolForKey("isBuyOver", false), isBuyOver);
        EXPECT_EQ(manager()->getAwardWatched(), awardWatched);
        EXPECT_EQ(manager()->getisAdFinished(), isAdFinished);
    }
};

TEST_F(AwardAdCallbacksTest, OnTheGameThreadResultsApplyAtOnce) {
    reportSuccess();
    expectState(70, false, 1, 1);
    reportSuccess();
    expectState(120, false, 1, 1);

    offerWaiting();
    reportFailure();
    expectState(120, false, 1, 0);
    runFrame();
    expectState(120, false, 1, 0);  // and only once

    restart();
    EXPECT_EQ(manager()->getNumBombs(), 120) << "the diamonds were saved";
}

TEST_F(AwardAdCallbacksTest, FromAnotherThreadResultsWaitForTheNextFrameInArrivalOrder) {
    reportFromAnotherThread(&reportSuccess);
    reportFromAnotherThread(&reportFailure);
    expectState(20, true, 0, 0);

    runFrame();
    expectState(70, false, 1, 0);  // the failure came last
    runFrame();
    expectState(70, false, 1, 0);
}

TEST_F(AwardAdCallbacksTest, AResultOnTheGameThreadComesAfterTheOnesStillWaiting) {
    reportFromAnotherThread(&reportFailure);
    reportSuccess();
    SCOPED_TRACE("the waiting failure first, then the success");
    expectState(70, false, 1, 1);
    runFrame();
    expectState(70, false, 1, 1);
}

TEST_F(AwardAdCallbacksTest, AWaitingRewardSurvivesADirectorReset) {
    reportFromAnotherThread(&reportSuccess);
    engine::Director::getInstance()->reset();  // drops the frame task that would apply it
    runFrame();
    expectState(20, true, 0, 0);

    reportFailure();
    expectState(70, false, 1, 0);
}

TEST_F(AwardAdCallbacksTest, TheGameThreadIsTheOneThatAsksForAdverts) {
    std::thread([] { PlatformInfo::showAwardAd(); }).join();
    EXPECT_FALSE(AwardAdRelay::isOnGameThread());
    reportSuccess();
    expectState(20, true, 0, 0);  // this thread no longer runs the game

    runFrame();  // the frame runs here, so this is the game thread again
    expectState(70, false, 1, 1);
    EXPECT_TRUE(AwardAdRelay::isOnGameThread());
    reportFailure();
    expectState(70, false, 1, 0);
}

}  // namespace
