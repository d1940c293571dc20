/*
 * Runs one fruit through its states: Dropping, Bouncing, Idle, Dying, Dead. create() dresses the
 * armature and queues the fall, whose last action calls landed(); after that, completed movements
 * drive the changes, except that die() can cut in at any stage before Dying. The action and the
 * movement handler both hold a raw pointer to the tile, so the owner must delete it through the
 * destructor, which cancels both.
 */
#include "hosts/desktop/showcase/ShowcaseTile.h"

#include <utility>

#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/EaseSineIn.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"

namespace desktop {

// Rows follow kind - 1; columns are the display indices on the bone, which kNormal, kOpen and
// kDead select.
const char* const ShowcaseTile::kFrameNames[5][4] = {
    {"apple.png", "apple_open.png", "apple_dead.png", "apple_open1.png"},
    {"mango.png", "mango_open.png", "mango_dead.png", "mango_open1.png"},
    {"blueberry.png", "blueberry_open.png", "blueberry_dead.png", "blueberry_open1.png"},
    {"watermelon.png", "watermelon_open.png", "watermelon_dead.png", "watermelon_open1.png"},
    {"grape.png", "grape_open.png", "grape_dead.png", "grape_open1.png"},
};

namespace {
constexpr int kNormal = 0, kOpen = 1, kDead = 2;
constexpr float kTileSpeed = 2.0f;
}  // namespace

ShowcaseTile::ShowcaseTile(engine::Armature* armature, int kind, const engine::Vec2& cell)
    : armature_(armature), kind_(kind), cell_(cell) {
    // This reference keeps the armature valid for the tile even if its parent lets go of it; the
    // destructor gives it back last, after its final use.
    armature_->retain();
}

ShowcaseTile::~ShowcaseTile() {
    armature_->getAnimation()->setMovementEventCallFunc(nullptr);
    armature_->stopAllActions();
    armature_->removeFromParentAndCleanup(true);
    armature_->release();
}

ShowcaseTile* ShowcaseTile::create(engine::Node* parent, int kind, const engine::Vec2& cellCentre, float cellSize,
                                   const engine::Vec2& dropFrom, float delay) {
    if (kind < 1 || kind > 5) return nullptr;
    engine::Armature* armature = engine::Armature::create("fruit");
    if (armature == nullptr) return nullptr;
    engine::Bone* jelly = armature->getBone("jelly");
    if (jelly == nullptr) {
        engine::log("ShowcaseTile: the fruit project has no bone \"jelly\"");
        return nullptr;
    }
    for (int index = 0; index < 4; ++index) {
        engine::Skin* skin = engine::Skin::createWithSpriteFrameName(kFrameNames[kind - 1][index]);
        if (skin == nullptr) return nullptr;
        jelly->addDisplay(skin, index);
    }
    jelly->changeDisplayByIndex(kOpen, true);
    const float width = armature->getContentSize().width;
    if (width > 0) armature->setScale(cellSize / width);
    armature->getAnimation()->setSpeedScale(kTileSpeed);
    armature->setPosition(dropFrom);
    // Attached only after the bone and all four skins were found, so a failed create() leaves
    // nothing in the parent.
    parent->addChild(armature, 1);

    auto* tile = new ShowcaseTile(armature, kind, cellCentre);
    const float distance = dropFrom.y - cellCentre.y;
    // Longer falls take longer: 1200 units last 0.25 + 0.5 = 0.75 s. A start at or below the cell
    // gets a token 0.01 s.
    const float fall = distance > 0 ? 0.25f + distance / 2400.0f : 0.01f;
    armature->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::EaseSineIn::create(engine::MoveTo::create(fall, cellCentre)),
                                                 engine::CallFunc::create([tile] { tile->landed(); })));
    armature->getAnimation()->setMovementEventCallFunc(
        [tile](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (type != engine::MovementEventType::COMPLETE) return;
            if (movement == "fruit1_luoxia1" && tile->state_ == State::Bouncing) {
                tile->state_ = State::Idle;
                tile->armature_->getBone("jelly")->changeDisplayByIndex(kNormal, true);
            } else if (movement == "fruit1_dead" && tile->state_ == State::Dying) {
                tile->state_ = State::Dead;
                // Only hidden here; the armature leaves its parent when the tile is destroyed.
                tile->armature_->setVisible(false);
                if (tile->onDead_) {
                    // The owner may delete the tile from inside the callback.
                    auto onDead = std::move(tile->onDead_);
                    // Has to stay the last step, since the tile may no longer exist afterwards.
                    onDead();
                }
            }
        });
    return tile;
}

void ShowcaseTile::landed() {
    if (state_ != State::Dropping) return;
    state_ = State::Bouncing;
    armature_->getAnimation()->play("fruit1_luoxia1");
}

void ShowcaseTile::die(std::function<void()> onDead) {
    // A repeated call is ignored, and its callback is dropped without being run.
    if (state_ == State::Dying || state_ == State::Dead) return;
    // Ends a fall still under way, so landed() cannot fire later, and the next line puts the fruit
    // in its cell to die there.
    armature_->stopAllActions();
    armature_->setPosition(cell_);
    state_ = State::Dying;
    onDead_ = std::move(onDead);
    armature_->getBone("jelly")->changeDisplayByIndex(kDead, true);
    armature_->getAnimation()->play("fruit1_dead");
}

}  // namespace desktop
