#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/testing/StageHost.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "game/screens/LevelPictures.h"
#include "game/screens/ScreenRecipe.h"

namespace {

// A bare screen: a layer with the classic HUD as the first animation node,
// and the pictures of a screen of the given style.
class PicturesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_ = engine::Layer::create();
        stage().runScene(ScreenRecipe::sceneWith(screen_.get()));
        hud_ = engine::Armature::create("scenenormal");
        ASSERT_NE(hud_, nullptr);
        hud_->setPosition(ScreenRecipe::visibleCenter());
        hud_->setScale(ScreenRecipe::scaleToFitVisible(hud_));
        screen_->addChild(hud_);
        animations_.pushBack(hud_);
        tips_ = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
        ASSERT_TRUE(tips_);
        makePictures(LevelPictures::Style{});
    }
    void TearDown() override {
        pictures_.reset();
        animations_.clear();
        screen_ = nullptr;
        ScreenTest::TearDown();
    }
    void makePictures(LevelPictures::Style style) {
        pictures_ = std::make_unique<LevelPictures>(*screen_, animations_, style);
        pictures_->createBatches();
        pictures_->createLeftLabels(tips_.get());
    }
    engine::Rect praiseBox(int variant) const {
        return ScreenRecipe::boneRect(hud_, LevelPictures::praiseBoxBone(variant));
    }
    // The variant the next praise draws, with the generator left as it was.
    static int nextVariant(long seed) {
        srand48(seed);
        const int variant = static_cast<int>(lrand48() % 3);
        srand48(seed);
        return variant;
    }
    std::vector<engine::Armature*> words() const {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : screen_->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature != nullptr && armature->getName() == "popup_word") found.push_back(armature);
        }
        return found;
    }
    size_t particlesIn(int batch) const { return pictures_->getBatch(batch)->getChildrenCount(); }

    engine::RefPtr<engine::Layer> screen_;
    engine::Armature* hud_ = nullptr;
    engine::RefVector<engine::Armature> animations_;
    engine::RefPtr<engine::Dictionary> tips_;
    std::unique_ptr<LevelPictures> pictures_;
};

TEST_F(PicturesTest, PraiseTableBySizeWithTheDrawnBoxAndItsSound) {
    struct Case {
        int removed;
        const char* movement;
        const char* sound;
        bool firstBox;
    };
    const Case cases[] = {
        {5, "word1_1", "music/nice.mp3", false},           {6, "word1_1", "music/nice.mp3", false},
        {7, "word2_1", "music/pretty.mp3", false},         {8, "word2_1", "music/pretty.mp3", false},
        {9, "word3_1", "music/amazing.mp3", false},        {10, "word3_1", "music/amazing.mp3", false},
        {11, "word4_1", "music/contnuousMatch.mp3", true}, {40, "word4_1", "music/contnuousMatch.mp3", true},
    };
    std::vector<int> variantsSeen;
    long seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        const int variant = nextVariant(++seed);
        engine::testing::recordAudioCalls();
        pictures_->CongratsOnNumBlocks(c.removed);
        EXPECT_EQ(pictures_->getPraiseVariant(), variant);
        variantsSeen.push_back(variant);
        ASSERT_FALSE(words().empty());
        engine::Armature* word = words().back();
        EXPECT_EQ(word->getAnimation()->getCurrentMovementID(), c.movement);
        EXPECT_FLOAT_EQ(word->getAnimation()->getSpeedScale(), 0.4f);
        EXPECT_EQ(word->getLocalZOrder(), 0);
        const engine::Rect box = praiseBox(c.firstBox ? 0 : variant);
        EXPECT_NEAR(word->getPositionX(), box.getMidX(), 0.01);
        EXPECT_NEAR(word->getPositionY(), box.getMidY(), 0.01);
        EXPECT_EQ(stage().playedEffects(), std::vector<std::string>{c.sound});
        word->removeFromParent();
    }
    // The seeds above draw more than one variant, so the boxes really differ.
    EXPECT_NE(std::count(variantsSeen.begin(), variantsSeen.end(), variantsSeen[0]),
              static_cast<long>(variantsSeen.size()));
    EXPECT_NE(praiseBox(1).getMidX(), praiseBox(2).getMidX());
}

TEST_F(PicturesTest, AWordSparksAfterItsFirstMovementAndGoesAfterItsSecond) {
    // A seed whose first two draws choose different boxes.
    long seed = 1;
    for (;; ++seed) {
        srand48(seed);
        const long a = lrand48() % 3;
        if (a != lrand48() % 3) break;
    }
    srand48(seed);
    pictures_->CongratsOnNumBlocks(7);
    const int firstVariant = pictures_->getPraiseVariant();
    pictures_->CongratsOnNumBlocks(12);  // a second word before the first one's sparks
    ASSERT_EQ(words().size(), 2u);
    const engine::RefPtr<engine::Armature> first(words()[0]);
    const engine::RefPtr<engine::Armature> second(words()[1]);
    const int heldVariant = pictures_->getPraiseVariant();
    ASSERT_NE(firstVariant, heldVariant);

    ASSERT_TRUE(stage().stepUntil([&] { return first->getAnimation()->getCurrentMovementID() == "word2_2"; }, 10));
    ASSERT_EQ(particlesIn(0), particlesIn(1));
    ASSERT_GE(particlesIn(0), 1u);
    // The sparks of the 7-tile word stand on the box the later draw chose.
    const engine::Rect box = praiseBox(heldVariant);
    auto* spark = static_cast<engine::ParticleSystemQuad*>(pictures_->getBatch(0)->getChildren().front());
    EXPECT_NEAR(spark->getPositionX(), box.getMidX(), 0.01);
    EXPECT_NEAR(spark->getPositionY(), box.getMidY(), 0.01);
    EXPECT_EQ(static_cast<engine::Node*>(pictures_->getBatch(1)->getChildren().front())->getPosition(),
              spark->getPosition());

    ASSERT_TRUE(stage().stepUntil([&] { return first->getParent() == nullptr; }, 10));
    ASSERT_TRUE(stage().stepUntil([&] { return second->getParent() == nullptr; }, 10));
    EXPECT_TRUE(words().empty());
    // The sparks remove themselves when they have finished.
    ASSERT_TRUE(stage().stepUntil([&] { return particlesIn(0) == 0 && particlesIn(1) == 0; }, 20));
}

TEST_F(PicturesTest, StarBurstsGoToTheBatchOfTheirKindAndOtherKindsShowNothing) {
    // Recording from an empty log, so "no pop" below is checked, whatever ran before.
    engine::testing::recordAudioCalls();
    for (int kind = -1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        std::vector<size_t> before;
        for (int b = 0; b < LevelPictures::kBatchCount; ++b) before.push_back(particlesIn(b));
        pictures_->playflash(120.0f + kind, 340.0f, kind);
        for (int b = 0; b < LevelPictures::kBatchCount; ++b) {
            const bool expected = kind >= 1 && kind <= 5 && b == kind + 1;
            EXPECT_EQ(particlesIn(b), before[b] + (expected ? 1 : 0)) << "batch " << b;
        }
        if (kind >= 1 && kind <= 5) {
            const engine::Node* burst = pictures_->getBatch(kind + 1)->getChildren().back();
            EXPECT_EQ(burst->getPosition(), engine::Vec2(120.0f + kind, 340.0f));
        }
    }
    EXPECT_TRUE(stage().playedEffects().empty()) << "no pop on the classic screen";

    makePictures(LevelPictures::Style{3, true});
    engine::testing::recordAudioCalls();
    pictures_->playflash(10, 10, 2);
    pictures_->playflash(10, 10, 9);
    EXPECT_EQ(stage().playedEffects(), std::vector<std::string>{"music/pop.mp3"});
}

TEST_F(PicturesTest, TheLevelBannerShowsTheLevelAndItsTargetFittedToItsBox) {
    manager()->setLevel(7);
    pictures_->getPopupLevel();
    auto* popup = dynamic_cast<engine::Armature*>(pictures_->getPopupNode());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAnimation()->getCurrentMovementID(), "popup5_1");
    EXPECT_EQ(popup->getLocalZOrder(), 3);
    EXPECT_EQ(animations_.back(), popup);
    auto* level = dynamic_cast<engine::LabelAtlas*>(pictures_->getPopupLabel1());
    auto* target = dynamic_cast<engine::LabelAtlas*>(pictures_->getPopupLabel2());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(level->getString(), "7");
    EXPECT_EQ(target->getString(), std::to_string(manager()->getTargetScoreByLevel(7)));
    EXPECT_FLOAT_EQ(level->getScale(), 0.65f);
    const engine::Rect targetBox = ScreenRecipe::boneRect(popup, "box_num_fen");
    EXPECT_NEAR(target->getBoundingBox().size.width, targetBox.size.width, 0.01);
    EXPECT_NEAR(target->getPositionX(), targetBox.getMidX(), 0.01);
    EXPECT_EQ(level->getLocalZOrder(), 3);

    pictures_->removePopupLevel();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(pictures_->getPopupNode(), nullptr);
    EXPECT_EQ(pictures_->getPopupLabel1(), nullptr);
    EXPECT_EQ(animations_.size(), 1u) << "only the HUD stays in the list";
    pictures_->removePopupLevel();  // nothing left: nothing happens
    EXPECT_EQ(screen_->getChildrenCount(), 1u + LevelPictures::kBatchCount + 2u);
}

TEST_F(PicturesTest, TheScorePopupShowsTheTilesLeftAndTheirBonus) {
    for (int left : {0, 4, 12}) {
        SCOPED_TRACE(left);
        pictures_->getPopupScore(left);
        auto* popup = dynamic_cast<engine::Armature*>(pictures_->getPopupNode());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getAnimation()->getCurrentMovementID(), "popup6_1");
        auto* count = dynamic_cast<engine::LabelAtlas*>(pictures_->getPopupLabel1());
        auto* bonus = dynamic_cast<engine::LabelAtlas*>(pictures_->getPopupLabel2());
        EXPECT_EQ(count->getString(), std::to_string(left));
        EXPECT_EQ(bonus->getString(), "+" + std::to_string(manager()->getScoreByLeftNum(left)));
        EXPECT_FLOAT_EQ(bonus->getScale(), 0.65f) << "not fitted";
    }
    EXPECT_EQ(manager()->getScoreByLeftNum(0), 2000);
    // Each new pop-up replaced the one before it.
    EXPECT_EQ(animations_.size(), 2u);
}

TEST_F(PicturesTest, LeftoverLinesJumpToTheCentreMoveOutToTheLeftAndHide) {
    engine::LabelBMFont* line1 = pictures_->getLeftLabel1();
    engine::LabelBMFont* line2 = pictures_->getLeftLabel2();
    const engine::Rect visible = ScreenRecipe::visibleRect();
    EXPECT_GE(line1->getPositionX(), visible.getMaxX()) << "off screen to the right at first";

    pictures_->displayLeftScore(3);
    EXPECT_EQ(line1->getString(), tips_->valueForKey("game_scene_left") + "3" + tips_->valueForKey("game_scene_block"));
    EXPECT_EQ(line2->getString(), tips_->valueForKey("game_scene_jiang") +
                                      std::to_string(manager()->getScoreByLeftNum(3)) +
                                      tips_->valueForKey("game_scene_fen"));
    EXPECT_FLOAT_EQ(line1->getScale(), 2.0f);
    const float height = line1->getBoundingBox().size.height;
    ASSERT_GT(height, 0);
    EXPECT_NEAR(line1->getPositionX(), visible.getMidX(), 0.01);
    EXPECT_NEAR(line1->getPositionY(), visible.getMidY() + 0.5f * height, 0.01);
    EXPECT_NEAR(line2->getPositionY(), visible.getMidY() - 0.5f * height, 0.01);

    pictures_->displayLeftScoreOut();
    stage().stepFor(0.4f);
    EXPECT_LT(line1->getPositionX(), visible.getMidX());
    EXPECT_GT(line1->getPositionX(), visible.getMinX() - line1->getBoundingBox().size.width);
    stage().stepFor(0.5f);
    EXPECT_NEAR(line1->getPositionX(), visible.getMinX() - line1->getBoundingBox().size.width, 0.01);
    EXPECT_NEAR(line1->getPositionY(), visible.getMidY() + 1.5f * height, 0.01);
    EXPECT_NEAR(line2->getPositionX(), visible.getMinX() - line2->getBoundingBox().size.width, 0.01);
    EXPECT_NEAR(line2->getPositionY(), visible.getMidY(), 0.01);

    pictures_->hideleftscore();
    EXPECT_FALSE(line1->isVisible());
    EXPECT_FALSE(line2->isVisible());
}

}  // namespace
