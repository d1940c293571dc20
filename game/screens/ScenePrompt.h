#pragma once
// The prize card: a button-less overlay that shows what the player has just
// received (a lucky-draw prize, the reward of an advert). It claims every
// touch while it plays (priority -133) and removes itself when the frame's
// "award" movement ends. The card plays "close2" and then the movement of
// the manager's prompt mode: modes 0 and 1 "open" + the last prize (open1 to
// open8), 2 "open5", 3 "open2", any other none.
#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "game/screens/ModalLayer.h"

class ScenePrompt : public ModalLayer {
public:
    static ScenePrompt* create();
    ~ScenePrompt() override;
    bool init() override;

    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    void animationEvent_card(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    // The card movement for a prompt mode and last prize; "" for none.
    static std::string cardMovement(int promptMode, int lastPrize);

    engine::Armature* getCard() const { return m_card; }

private:
    ScenePrompt() = default;

    engine::RefVector<engine::Armature> m_animations;
    engine::Armature* m_card = nullptr;
};
