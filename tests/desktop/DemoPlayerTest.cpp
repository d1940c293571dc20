/*
 * Runs the automatic player against a small scene and checks where and when it touches. A scene
 * node offers target points, the player picks one and sends it through the input router, and a
 * touch delegate standing in for the game records where the touch ended. Each simulated frame
 * updates the adverts before the player, so the player acts on their current state. The engine
 * director is shared by the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/app/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/measurement/DemoPlayer.h"
#include "hosts/desktop/window/InputRouter.h"

namespace {

struct Taps : engine::TouchDelegate {
    std::vector<engine::Vec2> ended;
    // Claims the touch. A targeted delegate that returned false here would not be given its end.
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchEnded(engine::Touch* t) override { ended.push_back(t->getLocationInView()); }
};

// A screen that offers the points it was given to the automatic player.
class Offers : public engine::Node, public engine::TouchTargetSource {
public:
    static Offers* create() { return engine::initAndAutorelease(new Offers()); }
    std::vector<engine::Vec2> points;
    std::vector<std::string> labels;  // by index; "point" beyond
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override {
        for (size_t i = 0; i < points.size(); ++i) {
            // A zero-size rectangle leaves one possible place to touch, so the recorded positions
            // can be compared exactly.
            targets.push_back(
                {engine::Rect(points[i], engine::Size::ZERO), i < labels.size() ? labels[i] : "point", "test"});
        }
    }
};

struct DemoFixture : ::testing::Test {
    engine::GLView view;
    Taps game;
    int rewards = 0;
    // The reward countdown is 2 s here, and early closing has no callback. The host and view come
    // before the router, which is built from them.
    desktop::AdHost ads{desktop::AdHost::Callbacks{[this] { ++rewards; }, nullptr}, 2.0};
    desktop::InputRouter input{ads, view};
    desktop::DemoPlayer demo;
    Offers* offers = nullptr;

    void SetUp() override {
        engine::Director::getInstance()->reset();
        view.setFrameSize(100, 100);
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&game, 0, true);
        // The sizes all match at 100, so one world unit is one pixel and the expected positions
        // can be worked out by hand.
        input.setSizes(100, 100, 100, 100, desktop::FrameRect{0, 0, 100, 100});
        demo.setEnabled(true);
        engine::Scene* scene = engine::Scene::create();
        offers = Offers::create();
        offers->points = {{10, 10}, {50, 50}, {90, 20}};
        scene->addChild(offers);
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The delegate is a member of the fixture, so the dispatcher has to let go of it before
        // the fixture is destroyed.
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(&game);
        engine::Director::getInstance()->reset();
    }
    // World points map to frame pixels unchanged here (y flipped).
    void play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            ads.update(1.0 / 60);
            demo.update(1.0 / 60, ads, input, 100, 100,
                        [](const engine::Vec2& w) { return engine::Vec2(w.x, 100 - w.y); });
        }
    }
};

}  // namespace

TEST_F(DemoFixture, TouchesOnlyListedTargetsAtItsPace) {
    // At 0.8 s a touch, the tenth falls at 8.0 s and the eleventh at 8.8 s. The extra 0.1 s
    // absorbs frame rounding.
    play(8.1);
    EXPECT_EQ(demo.touches(), 10u) << "one touch every 0.8 s";
    ASSERT_EQ(game.ended.size(), 10u);
    std::set<std::pair<int, int>> seen;
    for (const auto& p : game.ended) seen.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
    // The offered points after the y flip: {10, 10} arrives as {10, 90} and {90, 20} as {90, 80}.
    const std::set<std::pair<int, int>> allowed = {{10, 90}, {50, 50}, {90, 80}};
    for (const auto& p : seen) EXPECT_TRUE(allowed.count(p)) << p.first << "," << p.second;
    EXPECT_GE(seen.size(), 2u) << "it varies its choice";
}

TEST_F(DemoFixture, ClosesInterstitialsAndWatchesRewardedAdvertsToTheEnd) {
    ads.askAd();
    ads.showAd();
    play(1.0);
    EXPECT_TRUE(ads.isShowingAdvert()) << "it looks at the advert for a moment";
    play(1.0);
    EXPECT_FALSE(ads.isShowingAdvert());
    EXPECT_TRUE(game.ended.empty()) << "closing the advert is not a touch for the game";

    ads.loadAwardAd();
    ads.showAwardAd();
    // Long enough for the 2 s countdown and for the card to go away afterwards. The reward count
    // shows that the player did not close this advert early, as it did the interstitial.
    play(4.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads.isShowingAdvert());
}

TEST_F(DemoFixture, DisabledOrWithoutTargetsOrWithTheScreenHiddenDoesNothing) {
    demo.setEnabled(false);
    // Three seconds would hold three touches at the usual pace, so a count of 0 is not just a wait
    // that was too short.
    play(3);
    EXPECT_EQ(demo.touches(), 0u);
    demo.setEnabled(true);
    offers->points.clear();
    play(3);
    offers->points = {{50, 50}};
    // The point is still in the list, so it is the hidden node alone that keeps the player from
    // touching it.
    offers->setVisible(false);
    play(3);
    EXPECT_EQ(demo.touches(), 0u);
    EXPECT_TRUE(game.ended.empty());
}

TEST_F(DemoFixture, PrefersWhatItIsAfterAndNeverTouchesWhatItAvoids) {
    // Labels go with points by index, so after the flip "leave" is {10, 90}, classic is {50, 50}
    // and timed is {90, 80}.
    offers->labels = {"button leave", "button classic start", "button timed start"};
    const struct {
        std::vector<std::string> prefer;
        std::vector<std::string> avoid;
        std::set<std::pair<int, int>> touched;
    } cases[] = {
        {{"timed", "classic"}, {"leave"}, {{90, 80}}},
        {{"help", "classic"}, {"leave"}, {{50, 50}}},
        {{"leave"}, {"leave"}, {{50, 50}, {90, 80}}},  // avoiding wins; the rest at random
        {{}, {"start"}, {{10, 90}}},
    };
    for (const auto& c : cases) {
        game.ended.clear();
        demo.setPreferences(c.prefer, c.avoid);
        play(8.1);
        std::set<std::pair<int, int>> seen;
        for (const auto& p : game.ended) seen.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
        // The sets must be equal, so in the third case both remaining points have to come up
        // within about ten touches.
        EXPECT_EQ(seen, c.touched) << (c.prefer.empty() ? "" : c.prefer.front());
    }
}
