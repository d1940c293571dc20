/*
 * Puts a level's short-lived pictures on the screen: number pop-ups, praise words, particle bursts
 * and the two lines about leftover blocks. Everything is added to the screen it is given, and
 * pop-up armatures also join the shared animation list, whose front armature supplies the bones
 * that place the praise. createBatches has to run before any burst can show, and createLeftLabels
 * before displayLeftScore and displayLeftScoreOut have an effect. A praise word runs through two
 * movements, driven by animationEventWord, while a pop-up stays until removePopupLevel or the next
 * pop-up.
 */
#include "game/screens/LevelPictures.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/EaseSineIn.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "game/data/OrchardPopManager.h"
#include "game/screens/ScreenRecipe.h"

namespace {

// Batch images in the order of the screen's batch list; the star bursts of
// kinds 1..5 use batches 2..6.
const char* const kBatchImages[LevelPictures::kBatchCount] = {
    "particle/popup1.png",     "particle/popup2.png",     "particle/popstars01.png", "particle/popstars02.png",
    "particle/popstars03.png", "particle/popstars04.png", "particle/popstars05.png",
};
// Must keep the order of the star images in kBatchImages, because playflash derives both the file
// and the batch from the kind: kind 3 takes popstars03.plist and batch 4.
const char* const kStarBursts[5] = {
    "particle/popstars01.plist", "particle/popstars02.plist", "particle/popstars03.plist",
    "particle/popstars04.plist", "particle/popstars05.plist",
};
constexpr int kFirstStarBatch = 2;

// animationEventWord finds the row by movement name alone, so no movement name may appear twice in
// this table.
const LevelPictures::Praise kPraises[] = {
    {"word1_1", "word1_2", "music/nice.mp3", false},
    {"word2_1", "word2_2", "music/pretty.mp3", false},
    {"word3_1", "word3_2", "music/amazing.mp3", false},
    {"word4_1", "word4_2", "music/contnuousMatch.mp3", true},
};

// The pop-up numbers: a character map whose first glyph is '+'.
constexpr int kGlyphWidth = 107;
constexpr int kGlyphHeight = 160;
constexpr float kPopupNumberScale = 0.65f;

constexpr float kLeftLineScale = 2.0f;
constexpr float kLeftLineOutSeconds = 0.8f;
constexpr float kLeftLineOutPause = 2.0f;

}  // namespace

// The upper limits are inclusive: 6 or fewer gives the first row, 7 and 8 the second, 9 and 10 the
// third, and 11 or more the last.
const LevelPictures::Praise& LevelPictures::praiseFor(int removed) {
    if (removed <= 6) return kPraises[0];
    if (removed <= 8) return kPraises[1];
    if (removed <= 10) return kPraises[2];
    return kPraises[3];
}

// Variant 0 has no number in its bone name; variant 2 gives "box_congrat2".
std::string LevelPictures::praiseBoxBone(int variant) {
    return variant == 0 ? std::string("box_congrat") : "box_congrat" + std::to_string(variant);
}

// The screen and the animation list are held by reference and must outlive this object.
LevelPictures::LevelPictures(engine::Layer& screen, engine::RefVector<engine::Armature>& animations, Style style)
    : m_screen(screen), m_animations(animations), m_style(style) {}

void LevelPictures::createBatches() {
    for (int i = 0; i < kBatchCount; ++i) {
        m_batches[i] = engine::ParticleBatchNode::create(kBatchImages[i], kBatchCapacity);
        // A batch that could not be created leaves its slot null, and addParticles then skips the
        // bursts meant for it.
        if (m_batches[i]) m_screen.addChild(m_batches[i].get(), kBatchZ);
    }
}

// An index out of range gives null just like a missing batch, so callers need one check for both.
engine::ParticleBatchNode* LevelPictures::getBatch(int index) const {
    return index >= 0 && index < kBatchCount ? m_batches[index].get() : nullptr;
}

// The texts are looked up when the lines are shown, not here. With null tips the labels are still
// made, but displayLeftScore does nothing.
void LevelPictures::createLeftLabels(const engine::Dictionary* tips) {
    m_tips = tips;
    const engine::Rect visible = ScreenRecipe::visibleRect();
    for (engine::RefPtr<engine::LabelBMFont>* line : {&m_leftLabel1, &m_leftLabel2}) {
        engine::LabelBMFont* label = engine::LabelBMFont::create("", "018.fnt");
        label->setScale(1.5f);
        const engine::Rect shown = label->getBoundingBox();
        // The lines wait, empty, at the right-hand side until displayLeftScore fills them and
        // moves them to the middle.
        label->setPosition(visible.getMaxX() + shown.size.width, visible.getMidY() + 1.5f * shown.size.height);
        m_screen.addChild(label);
        *line = label;
    }
}

engine::Armature* LevelPictures::showPopup(const char* movement) {
    removePopupLevel();  // a pop-up still up would be left behind otherwise
    // No movement handler is passed, so the end of the movement does not remove the pop-up.
    engine::Armature* popup = ScreenRecipe::openWithMovement(&m_screen, "scene_popup", movement, kPopupZ, nullptr);
    if (popup == nullptr) return nullptr;
    m_popupNode = popup;
    // Added at the back, so a HUD armature already at the front stays the one that praiseBox
    // reads.
    m_animations.pushBack(popup);
    return popup;
}

engine::Node* LevelPictures::addPopupNumber(const std::string& text, const engine::Rect& box) {
    // The map runs on from '+' in character order, so '0' is five glyphs further on. Only
    // characters from '+' upwards can be drawn.
    engine::LabelAtlas* label = engine::LabelAtlas::create(text, "020.png", kGlyphWidth, kGlyphHeight, '+');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ScreenRecipe::placeOnBone(label, box, ScreenRecipe::Fit::Centre);
    // Set after the placement, so the fixed scale is the one that remains.
    label->setScale(kPopupNumberScale);
    m_screen.addChild(label, kPopupZ);
    return label;
}

void LevelPictures::getPopupLevel() {
    engine::Armature* popup = showPopup("popup5_1");
    if (popup == nullptr) return;
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    const int level = data->getLevel();
    m_popupLabel1 = addPopupNumber(std::to_string(level), ScreenRecipe::boneRect(popup, "box_num_guan"));
    const engine::Rect targetBox = ScreenRecipe::boneRect(popup, "box_num_fen");
    m_popupLabel2 = addPopupNumber(std::to_string(data->getTargetScoreByLevel(level)), targetBox);
    // Only the target score is also fitted to the width of its box. This has to follow
    // addPopupNumber, which ends by setting the fixed scale.
    ScreenRecipe::placeOnBone(m_popupLabel2.get(), targetBox, ScreenRecipe::Fit::Width);
}

// Uses the same two bones and label fields as the level pop-up, so showing one replaces the other.
// The bonus is only displayed here, not added to any score.
void LevelPictures::getPopupScore(int left) {
    engine::Armature* popup = showPopup("popup6_1");
    if (popup == nullptr) return;
    const int bonus = OrchardPopManager::sharedDataSave()->getScoreByLeftNum(left);
    m_popupLabel1 = addPopupNumber(std::to_string(left), ScreenRecipe::boneRect(popup, "box_num_guan"));
    m_popupLabel2 = addPopupNumber("+" + std::to_string(bonus), ScreenRecipe::boneRect(popup, "box_num_fen"));
}

// The armature has to leave both the shared list and the screen. The numbers are children of the
// screen, not of the armature, so they are removed separately. Cleared fields make a repeated call
// harmless.
void LevelPictures::removePopupLevel() {
    if (m_popupNode) {
        m_animations.eraseObject(m_popupNode.get());
        m_popupNode->removeFromParentAndCleanup(true);
        m_popupNode = nullptr;
    }
    for (engine::RefPtr<engine::Node>* label : {&m_popupLabel1, &m_popupLabel2}) {
        if (*label) {
            (*label)->removeFromParentAndCleanup(true);
            *label = nullptr;
        }
    }
}

// Needs a non-empty animation list; both callers check that first.
engine::Rect LevelPictures::praiseBox(bool firstBox) const {
    return ScreenRecipe::boneRect(m_animations.front(), praiseBoxBone(firstBox ? 0 : m_praiseVariant));
}

void LevelPictures::CongratsOnNumBlocks(int removed) {
    // Gives 0, 1 or 2 and is kept in a field, so that the bursts in animationEventWord use the
    // same box as the word. Removing 9 blocks with variant 2 plays word3_1 at "box_congrat2",
    // while 12 blocks play word4_1 at "box_congrat" whatever the variant.
    m_praiseVariant = static_cast<int>(lrand48() % 3);
    if (m_animations.empty()) return;  // no HUD to place the word on
    const Praise& praise = praiseFor(removed);
    const engine::Rect box = praiseBox(praise.alwaysFirstBox);
    engine::Armature* word = engine::Armature::create("popup_word");
    if (word == nullptr) return;
    word->setPosition(box.getMidX(), box.getMidY());
    m_screen.addChild(word, m_style.wordZ);
    word->getAnimation()->setMovementEventCallFunc(
        ScreenRecipe::movementHandler(this, &LevelPictures::animationEventWord));
    word->getAnimation()->play(praise.firstMovement);
    word->getAnimation()->setSpeedScale(0.4f);
    engine::AudioEngine::getInstance()->playEffect(praise.sound);
}

// The end of the first movement starts the second and sets off two bursts; the end of the second
// removes the word.
void LevelPictures::animationEventWord(engine::Armature* word, engine::MovementEventType type,
                                       const std::string& movement) {
    if (type != engine::COMPLETE) return;
    for (const Praise& praise : kPraises) {
        if (movement == praise.firstMovement) {
            // Played before the HUD check, so that without a HUD only the bursts are dropped and
            // the word still reaches its second movement and its removal.
            word->getAnimation()->play(praise.secondMovement);
            if (m_animations.empty()) return;
            const engine::Rect box = praiseBox(praise.alwaysFirstBox);
            const engine::Vec2 centre(box.getMidX(), box.getMidY());
            addParticles("particle/popup1.plist", 0, centre);
            addParticles("particle/popup2.plist", 1, centre);
            return;
        }
        if (movement == praise.secondMovement) {
            // Removal may release the word, so nothing may touch it afterwards.
            word->removeFromParentAndCleanup(true);
            return;
        }
    }
}

void LevelPictures::addParticles(const char* file, int batch, const engine::Vec2& at) {
    engine::ParticleBatchNode* target = getBatch(batch);
    if (target == nullptr) return;
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (particles == nullptr) return;
    particles->setPosition(at);
    // Lets a finished burst leave its batch by itself; no pointer to it is kept here for a later
    // removal.
    particles->setAutoRemoveOnFinish(true);
    target->addChild(particles);
}

void LevelPictures::playflash(float x, float y, int kind) {
    // Other kinds are ignored altogether, sound included. For a valid kind the sound depends only
    // on the style and plays even if the burst could not be created.
    if (kind < 1 || kind > 5) return;
    addParticles(kStarBursts[kind - 1], kFirstStarBatch + kind - 1, engine::Vec2(x, y));
    if (m_style.popOnBurst) engine::AudioEngine::getInstance()->playEffect("music/pop.mp3");
}

void LevelPictures::displayLeftScore(int left) {
    if (!m_leftLabel1 || !m_leftLabel2 || m_tips == nullptr) return;
    const int bonus = OrchardPopManager::sharedDataSave()->getScoreByLeftNum(left);
    m_leftLabel1->setString(m_tips->valueForKey("game_scene_left") + std::to_string(left) +
                            m_tips->valueForKey("game_scene_block"));
    m_leftLabel2->setString(m_tips->valueForKey("game_scene_jiang") + std::to_string(bonus) +
                            m_tips->valueForKey("game_scene_fen"));
    // The scale is set before the bounding box is measured, because the line height below must be
    // that of the enlarged text.
    m_leftLabel1->setScale(kLeftLineScale);
    m_leftLabel2->setScale(kLeftLineScale);
    const engine::Rect visible = ScreenRecipe::visibleRect();
    const float lineHeight = m_leftLabel1->getBoundingBox().size.height;
    // The lines sit half a line height above and below the middle: with a height of 60 and the
    // middle at 400 they are at 430 and 370. The first line's height serves for both.
    m_leftLabel1->setPosition(visible.getMidX(), visible.getMidY() + 0.5f * lineHeight);
    m_leftLabel2->setPosition(visible.getMidX(), visible.getMidY() - 0.5f * lineHeight);
}

void LevelPictures::displayLeftScoreOut() {
    if (!m_leftLabel1 || !m_leftLabel2) return;
    const engine::Rect visible = ScreenRecipe::visibleRect();
    const engine::Size line1 = m_leftLabel1->getBoundingBox().size;
    const engine::Size line2 = m_leftLabel2->getBoundingBox().size;
    const auto moveOut = [](engine::Node* label, const engine::Vec2& to) {
        // The pause after the move keeps the action running for 2.8 seconds in all, 0.8 of them
        // moving.
        label->runAction(
            engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(kLeftLineOutSeconds, to)),
                                     engine::DelayTime::create(kLeftLineOutPause)));
    };
    moveOut(m_leftLabel1.get(), engine::Vec2(visible.getMinX() - line1.width, visible.getMidY() + 1.5f * line1.height));
    moveOut(m_leftLabel2.get(), engine::Vec2(visible.getMinX() - line2.width, visible.getMidY()));
}

// displayLeftScore sets text, scale and position but not visibility, so lines hidden here stay
// hidden through a later call of it.
void LevelPictures::hideleftscore() {
    if (m_leftLabel1) m_leftLabel1->setVisible(false);
    if (m_leftLabel2) m_leftLabel2->setVisible(false);
}
