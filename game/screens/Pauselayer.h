#pragma once
// The pause layer over a game screen: continue, or go back to the main
// menu. It holds back every touch (ModalLayer at -128, its menu at -129) but
// stops nothing: the board's states, the tiles' movements and the timed
// clock go on underneath. Opening it shows an interstitial advert and the
// banner, and writes the game data.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

namespace engine {
class Menu;
}

class Pauselayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;

    static Pauselayer* create();
    ~Pauselayer() override;
    bool init() override;

    void goonCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    engine::Armature* getPanel() const { return m_animations.front(); }
    // Null until the opening movement has ended.
    engine::Menu* getMenu() const { return m_menu; }

    // Its buttons, for an automatic player.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

protected:
    Pauselayer() = default;

private:
    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
};
