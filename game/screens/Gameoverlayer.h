#pragma once
// The game-over layer of a lost classic level: a replay of the level for 5
// diamonds, or the way back to the main menu behind a closing cover.
//
// It opens with its touches off and no buttons; when its opening movement
// ends the buttons and a countdown (5 … 0, then it stays at 0 and nothing
// follows) appear. Modal (ModalLayer at -128, its menu at -129). While it,
// or the reward-advert offer that replaces it, is up, the game data's
// game-over flag is set, so the board never opens a second one.
//
// A replay reads the diamonds of the classic screen (the running scene's
// child tagged 666). Without that screen (the layer over the timed screen,
// after the timed board's rare level end) replay acts as the return button:
// there is no classic level to restart and no screen to charge. The return
// marks the classic level lost only over the classic screen; over the timed
// screen the saved classic level stays to be continued.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

namespace engine {
class LabelBMFont;
class Menu;
}  // namespace engine

class Gameoverlayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;
    static constexpr int kReplayPrice = 5;
    static constexpr int kCountdownStart = 5;

    static Gameoverlayer* create();
    ~Gameoverlayer() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    void goonCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    void animationEvent1(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    engine::Armature* getPanel() const { return m_animations.front(); }
    // Null until the opening movement has ended.
    engine::Menu* getMenu() const { return m_menu; }

    // Its buttons, for an automatic player.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    engine::LabelBMFont* getCountdownLabel() const { return m_countdownLabel; }
    int getCountdown() const { return m_countdown; }

protected:
    Gameoverlayer() = default;

private:
    void showButtons(engine::Armature* panel);

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    engine::LabelBMFont* m_countdownLabel = nullptr;
    int m_countdown = kCountdownStart;
    bool m_leaving = false;
};
