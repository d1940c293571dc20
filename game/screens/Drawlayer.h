#pragma once
// The lucky draw: a wheel of eight prizes over the main menu. The first draw
// of each calendar day is free, every other costs 5 diamonds; without them
// the reward-advert offer opens instead. The prize is picked when the draw
// button is pressed (LuckyDrawOdds); the wheel then spins towards it
// (LuckyDrawSpin), and its stop grants the prize and shows the prize card.
// The menu is disabled from the press until the grant. Claims every touch
// (priority -129, its menu -131). The close button empties the layer in
// place.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"
#include "game/screens/rules/LuckyDrawSpin.h"

namespace engine {
class ParticleBatchNode;
class ParticleSystemQuad;
}  // namespace engine

class Drawlayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static Drawlayer* create();
    ~Drawlayer() override;
    bool init() override;

    void drawCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    void onOpenTouch();
    void onCloseTouch();

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Menu* getMenu() const { return m_menu; }
    engine::Armature* getDrawNode() const { return m_drawNode; }
    int getPrize() const { return m_prize; }

    static constexpr int kDrawPrice = 5;

private:
    Drawlayer() = default;

    void buildMenu();
    void burstAt(const engine::Rect& rect);
    void grantPrize(int prize);

    engine::Rect m_fireRect;
    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    engine::Armature* m_drawNode = nullptr;
    LuckyDrawSpin::Progress m_spin;  // the roll count and the step
    int m_prize = 1;
    engine::RefPtr<engine::ParticleBatchNode> m_batch1;
    engine::RefPtr<engine::ParticleBatchNode> m_batch2;
    engine::ParticleSystemQuad* m_burst1 = nullptr;
    engine::ParticleSystemQuad* m_burst2 = nullptr;
};
