#pragma once
// The new-player gift: 5 diamonds, once a day. The accept button grants
// them through the platform bridge (which marks "isNewGiftHave"); the popup
// sees the mark on its next frame, records the gift as taken
// ("isNewGiftPopup", "popup_flag_gift") and closes. The close button and
// the back key close it without granting anything. Claims every touch
// (priority -129, its menu -130).
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

class NewGiftLayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static NewGiftLayer* create();
    ~NewGiftLayer() override;
    bool init() override;

    void update(float dt) override;
    void keyBackClicked() override;
    void newgiftCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Menu* getMenu() const { return m_menu; }
    engine::Armature* getGiftNode() const { return m_animations.at(0); }

private:
    NewGiftLayer() = default;

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
};
