#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/app/GLView.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/phone/OverlayPanel.h"

namespace {

// Records what reaches the game, in view (frame pixel) coordinates.
struct Recorder : engine::TouchDelegate {
    std::vector<std::string> events;
    bool onTouchBegan(engine::Touch* t) override { return note("began", t), true; }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { note("cancelled", t); }
    void note(const char* what, engine::Touch* t) {
        const engine::Vec2& p = t->getLocationInView();
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
};

struct InputRouterFixture : ::testing::Test {
    engine::GLView view;
    Recorder game;
    int backKeys = 0;
    desktop::AdHost ads{desktop::AdHost::Callbacks{}, 5.0};
    desktop::InputRouter input{ads, view};

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        view.setFrameSize(720, 1280);
        director->getTouchDispatcher()->addTargetedDelegate(&game, 0, true);
        // A window of half the frame's size: every window unit is two pixels.
        input.setSizes(360, 640, 720, 1280, desktop::FrameRect{0, 0, 720, 1280});
    }
    void TearDown() override {
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(&game);
        engine::Director::getInstance()->reset();
    }
};

}  // namespace

TEST_F(InputRouterFixture, MouseBecomesOneTouchInFramePixels) {
    input.mouseDown(100, 200);
    input.mouseMoved(110, 210);
    input.mouseUp(120, 220);
    input.mouseMoved(130, 230);  // button released: no touch
    EXPECT_EQ(game.events, (std::vector<std::string>{"began 200,400", "moved 220,420", "ended 240,440"}));
}

TEST_F(InputRouterFixture, AdvertTakesTouchesAndBackKeyWhileShown) {
    ads.askAd();
    ads.showAd();
    input.mouseDown(10, 10);
    input.mouseUp(10, 10);
    EXPECT_TRUE(game.events.empty());
    // Its close button, converted back to window units (y down).
    const auto close = desktop::OverlayPanel::closeButton(720, 1280);
    input.mouseDown(close.centreX() / 2, (1280 - close.centreY()) / 2);
    input.mouseUp(close.centreX() / 2, (1280 - close.centreY()) / 2);
    EXPECT_FALSE(ads.isShowingAdvert());
    EXPECT_TRUE(game.events.empty());

    ads.askAd();
    ads.showAd();
    input.backKey();
    EXPECT_FALSE(ads.isShowingAdvert()) << "Escape closes the advert, not the game's back key";
    input.mouseDown(50, 50);
    input.mouseUp(50, 50);
    EXPECT_EQ(game.events, (std::vector<std::string>{"began 100,100", "ended 100,100"}));
}

TEST_F(InputRouterFixture, FocusLossCancelsTheGamesTouch) {
    input.mouseDown(100, 100);
    input.cancelTouch();
    input.mouseUp(100, 100);
    ASSERT_EQ(game.events.size(), 2u);
    EXPECT_EQ(game.events[0], "began 200,200");
    EXPECT_EQ(game.events[1].rfind("cancelled", 0), 0u);
    EXPECT_EQ(view.activeTouchCount(), 0u);
}

TEST_F(InputRouterFixture, WindowOfAnotherShapeMapsThroughTheBorder) {
    // A wide window of 500x300 units on a double-density screen (1000x600
    // pixels): the 9:16 frame is 338x600 pixels, 331 pixels from the left.
    const desktop::FrameRect frame = desktop::fitFrame(720, 1280, 1000, 600);
    ASSERT_EQ(frame, (desktop::FrameRect{331, 0, 338, 600}));
    view.setFrameSize(338, 600);
    input.setSizes(500, 300, 1000, 600, frame);

    input.mouseDown(100, 150);  // on the left border: no touch
    input.mouseUp(100, 150);
    EXPECT_TRUE(game.events.empty());

    input.mouseDown(250, 150);   // the window's centre is the frame's
    input.mouseMoved(450, 299);  // a touch begun on the frame follows the pointer over the border
    input.mouseUp(334, 10);
    EXPECT_EQ(game.events, (std::vector<std::string>{"began 169,300", "moved 569,598", "ended 337,20"}));
}
