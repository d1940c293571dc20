#pragma once
// The timed screen's cover: "Ready" then "Go!" before the clock starts
// (the time-up flag is 0), or "Time's up" when the clock has run out (the
// flag is 1). It swallows every touch while it is up (ModalLayer at -133,
// above the HUD, the board and the bone buttons). After "Go!" it starts the
// timed screen's clock and removes itself; the time-up cover stays until
// the scene is replaced.
#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "game/screens/ModalLayer.h"

class SceneCover : public ModalLayer {
public:
    static constexpr int kTouchPriority = -133;

    static SceneCover* create();
    ~SceneCover() override;
    bool init() override;

    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    engine::Armature* getPopup() const { return m_animations.front(); }

protected:
    SceneCover() = default;

private:
    engine::RefVector<engine::Armature> m_animations;
};
