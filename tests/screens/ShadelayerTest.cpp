#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ScreenFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace {

// A screen with a 10-column board standing on a bottom height, a HUD button
// at the default menu priority, and a record of what the picker asked.
class PaintingScreen : public engine::Layer, public PaintScreen {
public:
    static PaintingScreen* create() { return engine::initAndAutorelease(new PaintingScreen()); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        const engine::Rect visible = ScreenRecipe::visibleRect();
        // The button sits in the top left corner of the visible area, far from the bottom left
        // corner where the tests tap the board, so one tap can't count for both.
        hudButton = ScreenRecipe::boneButton(engine::Rect(visible.getMinX(), visible.getMaxY() - 80, 80, 80),
                                             "menu_bg1.png", "menu_bg1.png", ScreenRecipe::Fit::Stretch,
                                             [this](engine::Ref*) { ++hudPresses; });
        addChild(engine::Menu::create(hudButton));
        return true;
    }
    void onItemPaint(int row, int col, int kind) override { paints.emplace_back(row, col, kind); }
    // Kept apart from the paints, so a paint without a charge, or a charge without a paint, shows
    // up.
    void usePaint() override { ++charges; }
    // Ten columns centred on the visible middle, rows counted upwards from 90 above the visible
    // bottom. With a visible width of 640 a cell is 61.44 wide, and column 0 begins 5 cells left
    // of the middle, 12.8 from the edge.
    engine::Rect getCellRect(int row, int col) override {
        const engine::Rect visible = ScreenRecipe::visibleRect();
        const float c = visible.size.width * 0.96f / 10;
        const float bottom = 90;
        return engine::Rect(visible.getMidX() + c * (col - 5), visible.getMinY() + bottom + c * row, c, c);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        boardTouches += static_cast<int>(touches.size());
    }

    std::vector<std::tuple<int, int, int>> paints;
    int charges = 0;
    int boardTouches = 0;
    int hudPresses = 0;
    engine::MenuItem* hudButton = nullptr;
};

class ShadelayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_ = PaintingScreen::create();
        stage().runScene(ScreenRecipe::sceneWith(screen_.get()));
    }
    void TearDown() override {
        // The references are dropped before the base class takes down the stage and the
        // singletons, so no node outlives them through this fixture.
        picker_ = nullptr;
        screen_ = nullptr;
        ScreenTest::TearDown();
    }
    // The third number is the tile's present colour, the one that must not be paid for again. The
    // new picker takes the place of the held one, so an earlier picker should be closed first.
    Shadelayer* open(int row, int col, int kind) {
        picker_ = Shadelayer::create(screen_.get(), row, col, kind);
        screen_->addChild(picker_.get(), 0);
        return picker_.get();
    }
    void pressBone(const char* bone) {
        const engine::Rect r = ScreenRecipe::boneRect(picker_->getPanel(), bone);
        stage().tap(engine::Vec2(r.getMidX(), r.getMidY()));
    }
    // Closing means leaving the parent; the held reference is what makes the question possible
    // afterwards.
    bool isOpen() const { return picker_->getParent() != nullptr; }

    engine::RefPtr<PaintingScreen> screen_;
    engine::RefPtr<Shadelayer> picker_;
};

TEST_F(ShadelayerTest, TheArrowStandsOnTheTouchedTileAndThePanelAboveIt) {
    // The tiles are picked at the limits: the bottom left corner, the right edge, and a high row
    // where the least room is left above.
    for (const auto& [row, col] : {std::pair{0, 0}, std::pair{4, 9}, std::pair{8, 5}}) {
        SCOPED_TRACE(row * 10 + col);
        Shadelayer* picker = open(row, col, 2);
        const engine::Rect cell = screen_->getCellRect(row, col);
        EXPECT_NEAR(picker->getArrow()->getPositionX(), cell.getMidX(), 0.01);
        EXPECT_NEAR(picker->getArrow()->getPositionY(), cell.getMaxY(), 0.01);
        const engine::Rect panel = picker->getPanel()->getBoundingBox();
        EXPECT_NEAR(panel.size.width, ScreenRecipe::visibleRect().size.width, 0.5) << "fitted to the visible width";
        EXPECT_NEAR(panel.getMidX(), ScreenRecipe::visibleCenter().x, 0.5);
        // Compared with the middle of the tile, not its top, so the panel may overlap the upper
        // half.
        EXPECT_GT(panel.getMinY(), cell.getMidY()) << "the panel is above the tile";
        EXPECT_EQ(picker->getPanel()->getAnimation()->getCurrentMovementID(), "wait1");
        picker->removeFromParent();
    }
}

TEST_F(ShadelayerTest, AnotherColourPaintsChargesAndClosesTheOwnColourDoesNothing) {
    const char* bones[] = {"red", "yellow", "blue", "green", "purple"};
    // Colours count from 1 and the names from 0, so kind 3 is "blue". The tile is of kind 3 in
    // every round, which makes that round the one where nothing may happen.
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(bones[kind - 1]);
        screen_->paints.clear();
        screen_->charges = 0;
        open(6, 3, 3);
        pressBone(bones[kind - 1]);
        if (kind == 3) {
            EXPECT_TRUE(isOpen()) << "the tile's own colour leaves the picker open";
            EXPECT_TRUE(screen_->paints.empty());
            EXPECT_EQ(screen_->charges, 0);
            // The picker is still open here and would lie under the one of the next round.
            picker_->removeFromParent();
            continue;
        }
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(screen_->paints, (std::vector<std::tuple<int, int, int>>{{6, 3, kind}}));
        EXPECT_EQ(screen_->charges, 1);
        engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
        // Leaving the parent isn't enough: a picker or menu still registered would go on taking
        // touches from the screen.
        EXPECT_FALSE(dispatcher->isRegistered(picker_.get()));
        EXPECT_FALSE(dispatcher->isRegistered(picker_->getMenu()));
    }
}

TEST_F(ShadelayerTest, CloseButtonAndBackKeyCloseWithoutPaintingOrCharging) {
    open(2, 2, 1);
    pressBone("back");
    EXPECT_FALSE(isOpen());
    open(2, 2, 1);
    stage().pressBack();
    EXPECT_FALSE(isOpen());
    // Nothing is cleared between the two closings, so these checks cover the button and the back
    // key together.
    EXPECT_TRUE(screen_->paints.empty());
    EXPECT_EQ(screen_->charges, 0);
}

TEST_F(ShadelayerTest, TheAutomaticPlayerIsOfferedEachSwatchOnItsBoneAndClose) {
    open(6, 3, 3);
    const std::vector<engine::TouchTarget> offered = engine::collectTouchTargetsOfRunningScene();
    std::vector<std::string> labels;
    for (const engine::TouchTarget& target : offered) labels.push_back(target.label);
    ASSERT_EQ(labels, (std::vector<std::string>{"red", "yellow", "blue", "green", "purple", "close"}));
    // Same order as the labels, but the last bone is called "back" while its target is labelled
    // "close".
    const char* bones[] = {"red", "yellow", "blue", "green", "purple", "back"};
    for (size_t i = 0; i < offered.size(); ++i) {
        const engine::Rect bone = ScreenRecipe::boneRect(picker_->getPanel(), bones[i]);
        EXPECT_TRUE(offered[i].area.containsPoint(engine::Vec2(bone.getMidX(), bone.getMidY()))) << labels[i];
    }

    // Target 1 is "yellow", the second colour, so the paint recorded is {6, 3, 2}. A tap at the
    // centre of an offered area must do the same as one on the bone.
    stage().tap(offered[1].centre());
    EXPECT_EQ(screen_->paints, (std::vector<std::tuple<int, int, int>>{{6, 3, 2}}));
    EXPECT_TRUE(engine::collectTouchTargetsOfRunningScene().empty()) << "a closed picker offers nothing";
}

TEST_F(ShadelayerTest, WhileOpenNeitherTheBoardNorTheHudMenuReacts) {
    open(2, 2, 1);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(picker_->getMenu()), -130);
    stage().tapNode(screen_->hudButton);
    // This point lies below the first row, which starts 90 up, but the screen counts any touch
    // that reaches it, on a cell or not.
    stage().tap(ScreenRecipe::visibleRect().origin + engine::Vec2(5, 5));
    EXPECT_EQ(screen_->hudPresses, 0);
    EXPECT_EQ(screen_->boardTouches, 0);
    pressBone("back");
    // The same two taps now count once each, which shows that the zeros above were due to the
    // picker and not to taps that missed.
    stage().tapNode(screen_->hudButton);
    stage().tap(ScreenRecipe::visibleRect().origin + engine::Vec2(5, 5));
    EXPECT_EQ(screen_->hudPresses, 1);
    EXPECT_EQ(screen_->boardTouches, 1);
}

}  // namespace
