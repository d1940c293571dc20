#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/base/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/analytics/kvAnalysis.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/ItemBar.h"
#include "game/screens/ScreenRecipe.h"

namespace {

struct FakeScreen : ItemBarScreen {
    void displayInfo(int tip) override { tips.push_back(tip); }
    void refreshBoard() override { ++refreshes; }
    void openBuyOffer() override {
        offers.push_back(SecurePrefs::sharedUserDefault()->getIntegerForKey("itemLabel", 0));
    }
    std::vector<int> tips;
    int refreshes = 0;
    std::vector<int> offers;  // "itemLabel" as stored when each offer opened
};

// The four buttons in a menu on a bare screen, pressed by touches.
class ItemBarTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Clock::setFixed(1700000500);
        manager()->setLevel(4);
        build(ItemBar::Style{});
    }
    void TearDown() override {
        bar_.reset();
        engine::Clock::useSystemClock();
        ScreenTest::TearDown();
    }
    void build(ItemBar::Style style) {
        bar_ = std::make_unique<ItemBar>(screen_, style);
        const engine::Vec2 o = ScreenRecipe::visibleRect().origin;
        diamond_ = bar_->createDiamondButton(engine::Rect(o.x + 20, o.y + 700, 100, 60));
        bomb_ = bar_->createBombToggle(engine::Rect(o.x + 20, o.y + 20, 100, 100));
        paint_ = bar_->createPaintToggle(engine::Rect(o.x + 140, o.y + 20, 100, 100));
        refresh_ = bar_->createRefreshButton(engine::Rect(o.x + 260, o.y + 20, 100, 100));
        engine::Layer* layer = engine::Layer::create();
        layer->addChild(engine::Menu::create(diamond_, bomb_, paint_, refresh_));
        stage().runScene(ScreenRecipe::sceneWith(layer));
    }
    void press(engine::MenuItem* item) { stage().tapNode(item); }
    void setWallet(int freeBombs, int freePaints, int freeRefreshes, int diamonds) {
        manager()->setNumBombLeft(freeBombs);
        manager()->setNumPaintLeft(freePaints);
        manager()->setNumRefreshLeft(freeRefreshes);
        manager()->setNumBombs(diamonds);
        bar_->setDiamonds(diamonds);
    }
    static Json::Value itemRecords() { return kvAnalysis::sharedkvAnalysis()->get_items_info(); }
    static Json::Value record(int id) {
        Json::Value r;
        r["id"] = std::to_string(id);
        r["num"] = "1";
        r["usetype"] = "-1";
        r["level"] = "4";
        r["scene"] = "GameScene";
        r["time"] = std::to_string(1700000500);
        return r;
    }

    FakeScreen screen_;
    std::unique_ptr<ItemBar> bar_;
    engine::MenuItem* diamond_ = nullptr;
    engine::MenuItemToggle* bomb_ = nullptr;
    engine::MenuItemToggle* paint_ = nullptr;
    engine::MenuItem* refresh_ = nullptr;
};

TEST_F(ItemBarTest, AnUnaffordableBombOpensTheOfferOnceNoAdvertResultCameAndNeverArms) {
    setWallet(0, 2, 2, 4);
    press(bomb_);
    EXPECT_FALSE(bar_->getIsBombing());
    EXPECT_EQ(bomb_->getSelectedIndex(), 0u) << "the toggle returns to its first picture";
    EXPECT_EQ(screen_.offers, std::vector<int>{2});
    EXPECT_TRUE(screen_.tips.empty());

    manager()->setAwardWatched(1);
    press(bomb_);
    EXPECT_FALSE(bar_->getIsBombing());
    EXPECT_EQ(bomb_->getSelectedIndex(), 0u);
    EXPECT_EQ(screen_.offers.size(), 1u) << "after an advert result the press does nothing more";
    EXPECT_TRUE(itemRecords().isNull() || itemRecords().empty());
}

TEST_F(ItemBarTest, FiveDiamondsArmTheBombItsUseTakesThemAndPressingAgainDisarmsFree) {
    setWallet(0, 2, 2, 5);
    press(bomb_);
    EXPECT_TRUE(bar_->getIsBombing());
    EXPECT_EQ(bomb_->getSelectedIndex(), 1u);
    EXPECT_EQ(screen_.tips, std::vector<int>{1});
    press(bomb_);
    EXPECT_FALSE(bar_->getIsBombing()) << "the armed bomb pressed again";
    EXPECT_EQ(bomb_->getSelectedIndex(), 0u);
    EXPECT_EQ(bar_->getBombNum(), 5) << "arming and disarming cost nothing";

    press(bomb_);
    bar_->useBomb();  // the board has set it off
    EXPECT_EQ(bar_->getBombNum(), 0);
    EXPECT_EQ(manager()->getNumBombs(), 0);
    EXPECT_EQ(SecurePrefs::sharedUserDefault()->getIntegerForKey("numBombs", -1), 0);
    EXPECT_EQ(manager()->getNumBombLeft(), 0);
    ASSERT_EQ(itemRecords().size(), 1u);
    EXPECT_EQ(itemRecords()[0], record(1));
}

TEST_F(ItemBarTest, FreeUsesGoFirstAndRecordTheSameAsPaidOnes) {
    struct Case {
        ItemBar::Item item;
        int analyticsId;
    };
    for (const Case& c : {Case{ItemBar::kBomb, 1}, Case{ItemBar::kPaint, 2}, Case{ItemBar::kRefresh, 3}}) {
        SCOPED_TRACE(c.analyticsId);
        const Json::Value::ArrayIndex before = itemRecords().size();
        setWallet(2, 2, 2, 9);
        const auto use = [&] {
            if (c.item == ItemBar::kBomb) bar_->useBomb();
            if (c.item == ItemBar::kPaint) bar_->usePaint();
            if (c.item == ItemBar::kRefresh) bar_->useRefresh();
        };
        use();
        use();
        EXPECT_EQ(ItemBar::freeUses(c.item), 0);
        EXPECT_EQ(bar_->getBombNum(), 9) << "free uses took no diamonds";
        use();
        EXPECT_EQ(bar_->getBombNum(), 4);
        EXPECT_EQ(manager()->getNumBombs(), 4);
        EXPECT_EQ(ItemBar::freeUses(c.item), 0);
        const Json::Value records = itemRecords();
        ASSERT_EQ(records.size(), before + 3);
        for (Json::Value::ArrayIndex i = before; i < records.size(); ++i) EXPECT_EQ(records[i], record(c.analyticsId));
    }
}

TEST_F(ItemBarTest, ArmingOneItemClearsTheOtherAndThePaintShowsItsTip) {
    setWallet(1, 1, 1, 0);
    press(bomb_);
    ASSERT_TRUE(bar_->getIsBombing());
    press(paint_);
    EXPECT_TRUE(bar_->getIsPainting());
    EXPECT_FALSE(bar_->getIsBombing());
    EXPECT_EQ(bomb_->getSelectedIndex(), 0u);
    EXPECT_EQ(paint_->getSelectedIndex(), 1u);
    EXPECT_EQ(screen_.tips, (std::vector<int>{1, 2}));
    bar_->setIsPainting(false);  // the board used the mode
    EXPECT_EQ(paint_->getSelectedIndex(), 0u);
}

// The callbacks called without a press (no toggle switched first) leave
// each toggle's picture on its mode, as the modes' setters do.
TEST_F(ItemBarTest, CallbacksWithoutAPressKeepTheTogglesOnTheirModes) {
    setWallet(1, 1, 0, 0);
    struct Step {
        void (ItemBar::*callback)(engine::Ref*);
        bool bombing, painting;
    };
    const Step steps[] = {{&ItemBar::bombCallback, true, false},
                          {&ItemBar::paintCallback, false, true},
                          {&ItemBar::paintCallback, false, false},
                          {&ItemBar::bombCallback, true, false},
                          {&ItemBar::bombCallback, false, false}};
    for (const Step& step : steps) {
        (bar_.get()->*step.callback)(nullptr);
        EXPECT_EQ(bar_->getIsBombing(), step.bombing);
        EXPECT_EQ(bar_->getIsPainting(), step.painting);
        EXPECT_EQ(bomb_->getSelectedIndex(), step.bombing ? 1u : 0u);
        EXPECT_EQ(paint_->getSelectedIndex(), step.painting ? 1u : 0u);
    }
    setWallet(0, 0, 0, 4);
    bar_->bombCallback(nullptr);  // unaffordable: never armed
    EXPECT_FALSE(bar_->getIsBombing());
    EXPECT_EQ(bomb_->getSelectedIndex(), 0u);
}

TEST_F(ItemBarTest, RefreshActsAtOnceAndWhenUnaffordableOpensItsOwnOffer) {
    setWallet(1, 1, 1, 0);
    press(bomb_);
    press(refresh_);
    EXPECT_EQ(screen_.refreshes, 1);
    EXPECT_FALSE(bar_->getIsBombing());
    EXPECT_FALSE(bar_->getIsPainting());
    EXPECT_EQ(manager()->getNumRefreshLeft(), 0);
    ASSERT_EQ(itemRecords().size(), 1u);
    EXPECT_EQ(itemRecords()[0], record(3));

    press(paint_);
    press(refresh_);  // nothing left to pay with
    EXPECT_EQ(screen_.refreshes, 1);
    EXPECT_TRUE(bar_->getIsPainting()) << "the modes stay as they are";
    EXPECT_EQ(screen_.offers, std::vector<int>{4});
}

TEST_F(ItemBarTest, TheDiamondButtonOpensTheOfferOnlyBeforeAnAdvertResult) {
    setWallet(1, 1, 1, 0);
    press(paint_);
    press(diamond_);
    EXPECT_FALSE(bar_->getIsPainting());
    EXPECT_EQ(screen_.offers, std::vector<int>{2});
    manager()->setAwardWatched(1);
    press(paint_);
    press(diamond_);
    EXPECT_TRUE(bar_->getIsPainting());
    EXPECT_EQ(screen_.offers.size(), 1u);
}

TEST_F(ItemBarTest, TheTimedStyleShowsNoTipAndOffersWithLabelTwo) {
    build(ItemBar::Style{false, false});
    setWallet(0, 0, 0, 5);
    press(paint_);
    EXPECT_TRUE(bar_->getIsPainting());
    EXPECT_TRUE(screen_.tips.empty());
    bar_->usePaint();
    press(bomb_);
    press(paint_);
    press(refresh_);
    EXPECT_EQ(screen_.offers, (std::vector<int>{2, 2, 2}));
}

}  // namespace
