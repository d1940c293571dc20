/*
 * Plays one of two animations over the timed screen, chosen once in init from the manager's
 * time-mode flag. The movement events then drive everything else, including the start of the clock
 * and the layer's own removal.
 */
#include "game/screens/SceneCover.h"

#include "game/data/OrchardPopManager.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/ScreenRecipe.h"

SceneCover* SceneCover::create() { return engine::initAndAutorelease(new SceneCover()); }

SceneCover::~SceneCover() = default;

bool SceneCover::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    claimTouches(kTouchPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", 0, ScreenRecipe::Cover::FromOrigin, 0.05f);
    const bool timeUp = OrchardPopManager::sharedDataSave()->getTimeModeStart() != 0;
    engine::Armature* popup =
        ScreenRecipe::openWithMovement(this, "scene_popup", timeUp ? "popup4" : "popup1", 0,
                                       ScreenRecipe::movementHandler(this, &SceneCover::animationEvent));
    if (popup == nullptr) return false;
    m_animations.pushBack(popup);
    return true;
}

// The end of popup1 starts popup2, and the end of popup2 closes the cover. popup4 matches neither
// name, so its end changes nothing.
void SceneCover::animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement) {
    if (ScreenRecipe::completes(type, movement, "popup1")) {
        node->getAnimation()->play("popup2");
    } else if (ScreenRecipe::completes(type, movement, "popup2")) {
        // If no timed screen is found, no clock is started but the cover still closes.
        if (GameSceneTime* screen = ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen)) screen->setStart();
        close();
    }
}
