// The hub's screens played with the desktop mouse: each side screen opened
// and closed again by clicks on the buttons the automatic player is offered,
// through the desktop host's input router as the window delivers them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/MenuItemToggle.h"
#include "game/screens/GameSceneLayer.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/RewardedTrigger.h"
#include "hosts/desktop/window/InputRouter.h"
#include "menus/MenuFixture.h"

namespace {

class MenuMouseTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        input_ = std::make_unique<desktop::InputRouter>(ads_, stage().view());
        const engine::Size frame = stage().view().getFrameSize();
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        // A window half the frame's size on a double-density screen.
        input_->setSizes(w / 2, h / 2, w, h, desktop::FrameRect{0, 0, w, h});
    }

    // Clicks the centre of the offered button; false when it is not offered.
    bool click(const std::string& label) {
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
            if (target.label != label) continue;
            const engine::Vec2 pixel = engine::Director::getInstance()->convertToUI(target.centre());
            input_->mouseDown(pixel.x / 2, pixel.y / 2);
            input_->mouseUp(pixel.x / 2, pixel.y / 2);
            return true;
        }
        return false;
    }
    bool clickWhenShown(const std::string& label) { return waitForButton(label) && click(label); }

    desktop::AdHost ads_{desktop::rewardedAdvertCallbacks(), 5.0};
    std::unique_ptr<desktop::InputRouter> input_;  // on the stage's view, made with the stage
};

TEST_F(MenuMouseTest, EverySideScreenOpensAndClosesWithTheMouse) {
    const struct {
        const char* opener;
        const char* closer;
    } screens[] = {
        {"stamina", "close"},         {"help", "close"}, {"lucky draw", "close"}, {"diamonds", "close"},
        {"new-player gift", "close"},
    };
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& screen : screens) {
        ASSERT_TRUE(click(screen.opener)) << screen.opener;
        EXPECT_FALSE(hasTarget("classic start")) << screen.opener << ": the popup covers the menu";
        ASSERT_TRUE(clickWhenShown(screen.closer)) << screen.opener;
        EXPECT_TRUE(hasTarget("classic start")) << screen.opener << ": closed again";
        EXPECT_EQ(mainMenu(), menu);
    }
}

TEST_F(MenuMouseTest, TheSoundAndTheStartButtonsWorkWithTheMouse) {
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(click("sound"));
    EXPECT_FALSE(manager()->getSoundEnable());
    EXPECT_EQ(menu->getSoundToggle()->getSelectedIndex(), 1u);
    ASSERT_TRUE(click("classic start"));
    ASSERT_TRUE(stage().stepUntil([] { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen); }, 5.0f));
    EXPECT_EQ(manager()->getEnergyLeft(), 4);
}

TEST_F(MenuMouseTest, AMousePurchaseAndADrawWorkLikeTouches) {
    manager()->setNumBombs(40);
    openMainMenu();
    ASSERT_TRUE(click("stamina"));
    storeClock(1, 100);
    ASSERT_TRUE(click("buy 8"));
    EXPECT_EQ(manager()->getNumBombs(), 0);
    EXPECT_EQ(manager()->getMaxStamina(), 8);

    ASSERT_TRUE(click("lucky draw"));
    ASSERT_TRUE(clickWhenShown("draw")) << "the day's free draw";
    EXPECT_EQ(manager()->getIsFirstDraw(), 0);
    EXPECT_FALSE(hasTarget("draw")) << "spinning";
}

}  // namespace
