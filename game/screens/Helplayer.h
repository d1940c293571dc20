#pragma once
// The help page: an animated page of instructions over the main menu with a
// close button on the bone "box_back"; the close button and the back key
// both close it. Claims every touch (priority -129, its menu -130).
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

class Helplayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static Helplayer* create();
    ~Helplayer() override;
    bool init() override;

    void keyBackClicked() override;
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Menu* getMenu() const { return m_menu; }
    engine::Armature* getPage() const { return m_animations.at(0); }

private:
    Helplayer() = default;

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
};
