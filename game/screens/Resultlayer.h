#pragma once
// The screen after a timed game (tag 777): the score and the best timed
// score, up to five diamonds awarded for the score one after another (each
// credited as its animation starts; the buttons work once the last has
// finished), the stamina clock running while the screen is up, and four
// buttons: play again (one stamina point, or the stamina popup when there is
// none), stamina, diamonds (the reward-advert offer) and the main menu.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/StaminaCounter.h"
#include "game/screens/StaminaShopScreen.h"

namespace engine {
class LabelBMFont;
class Menu;
class Scene;
}  // namespace engine

class Resultlayer : public engine::Layer, public StaminaShopScreen, public engine::TouchTargetSource {
public:
    static constexpr int kMaxAward = 5;
    static constexpr int kPointsPerDiamond = 1000;

    static Resultlayer* create();
    static engine::Scene* scene();
    ~Resultlayer() override;
    bool init() override;
    void update(float dt) override;

    // Diamonds awarded for a timed score: one per thousand points, at most five.
    static int diamondsForScore(int score);

    void restartCallback(engine::Ref* sender);
    void staminaCallback(engine::Ref* sender);
    void diamondCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void getNewStamina5() override;
    void getNewStamina8() override;
    void setCountDown() { m_stamina.show(); }
    void OnOpenTouch();
    void OnCloseTouch();

    engine::Menu* getMenu() const { return m_menu; }
    // Its buttons for an automatic player, once they work and while no popup covers the screen.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    engine::Armature* getResultNode() const { return m_animations.front(); }
    int getDiamondsToAward() const { return m_diamondsToAward; }
    const StaminaCounter& getStamina() const { return m_stamina; }
    engine::LabelBMFont* getDiamondLabel() const { return m_diamondLabel; }
    engine::LabelBMFont* getStaminaLabel() const { return m_staminaLabel; }
    engine::LabelBMFont* getCountdownLabel() const { return m_countdownLabel; }
    engine::LabelBMFont* getScoreLabel() const { return m_scoreLabel; }
    engine::LabelBMFont* getBestLabel() const { return m_bestLabel; }

protected:
    Resultlayer() = default;

private:
    void buildMenu(engine::Armature* result);
    void award(int k);
    void scheduleTick();
    void showDiamonds();

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    StaminaCounter m_stamina;
    engine::Rect m_diamondBoxes[kMaxAward];
    int m_diamondsToAward = 0;
    engine::LabelBMFont* m_diamondLabel = nullptr;
    engine::LabelBMFont* m_staminaLabel = nullptr;
    engine::LabelBMFont* m_countdownLabel = nullptr;
    engine::LabelBMFont* m_scoreLabel = nullptr;
    engine::LabelBMFont* m_bestLabel = nullptr;
};
