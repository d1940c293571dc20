/*
 * Plays two animations side by side: a frame, whose "award" movement decides how long the overlay
 * lives, and a card placed on the frame's box_card bone, which reveals the prize. Each has its own
 * handler. The prize is looked up in the manager when the card opens, not when the overlay is
 * made.
 */
#include "game/screens/ScenePrompt.h"

#include "game/data/OrchardPopManager.h"
#include "game/screens/ScreenRecipe.h"

namespace {

const int kPriority = -133;
const int kZ = 4;
// Applied to both the frame and the card; a different speed for one would shift the moment the
// card opens within the frame's movement.
const float kSpeed = 0.6f;
const float kBackgroundExtra = 0.05f;

}  // namespace

ScenePrompt* ScenePrompt::create() { return engine::initAndAutorelease(new ScenePrompt()); }

ScenePrompt::~ScenePrompt() = default;

bool ScenePrompt::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    claimTouches(kPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", kZ, ScreenRecipe::Cover::FromOrigin, kBackgroundExtra);

    engine::Armature* frame = ScreenRecipe::openWithMovement(
        this, "popup_award", "award", kZ, ScreenRecipe::movementHandler(this, &ScenePrompt::animationEvent));
    if (frame == nullptr) return true;
    frame->getAnimation()->setSpeedScale(kSpeed);
    m_animations.pushBack(frame);

    const engine::Rect cardRect = ScreenRecipe::boneRect(frame, "box_card");
    m_card = engine::Armature::create("arma_card");
    // The frame already has its handler, so without a card it still plays and closes the overlay.
    if (m_card == nullptr) return true;
    ScreenRecipe::placeOnBone(m_card, cardRect, ScreenRecipe::Fit::Stretch);
    addChild(m_card, kZ);
    m_animations.pushBack(m_card);
    m_card->getAnimation()->play("close2");
    m_card->getAnimation()->setSpeedScale(kSpeed);
    m_card->getAnimation()->setMovementEventCallFunc(
        ScreenRecipe::movementHandler(this, &ScenePrompt::animationEvent_card));
    return true;
}

// Mode 0 with prize 7 gives "open7"; modes 2 and 3 ignore the prize.
std::string ScenePrompt::cardMovement(int promptMode, int lastPrize) {
    switch (promptMode) {
        case 0:
        case 1:
            return "open" + std::to_string(lastPrize);
        case 2:
            return "open5";
        case 3:
            return "open2";
        default:
            return "";
    }
}

void ScenePrompt::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (ScreenRecipe::completes(type, movement, "award")) close();
}

void ScenePrompt::animationEvent_card(engine::Armature* card, engine::MovementEventType type,
                                      const std::string& movement) {
    // The end of the opening movement arrives here too and is dropped by this check.
    if (!ScreenRecipe::completes(type, movement, "close2")) return;
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    // The prompt mode and the prize must still be set in the manager at this point, well after the
    // overlay was created.
    const std::string open = cardMovement(data->getisDrawOrNot(), data->getItemDrawed());
    if (!open.empty()) card->getAnimation()->play(open);
}
