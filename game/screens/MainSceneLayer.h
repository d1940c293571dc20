#pragma once
// The main menu (tag 555): diamonds, stamina and the countdown to the next
// stamina point, the two start buttons (classic and timed, one stamina point
// each, behind the cover's closing movement) and the side screens: stamina
// popup, lucky draw, reward-advert offer, new-player gift and help.
//
// Built in two stages: creation credits the time spent away, shows the
// background and plays the opening "main2" (and the cover's "cover1"); the
// buttons, labels and the 1-second clock tick come when "main2" completes.
// The stamina clock's rules are StaminaClock's; this layer keeps the fields,
// stores them on every tick and shows them.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/StaminaCounter.h"
#include "game/screens/StaminaShopScreen.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItemToggle;
}  // namespace engine

class MainSceneLayer : public engine::Layer, public StaminaShopScreen, public engine::TouchTargetSource {
public:
    static MainSceneLayer* create();
    static engine::Scene* scene();
    ~MainSceneLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The stamina clock's tick, scheduled every second once the menu is built.
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Buttons.
    void musicCallback(engine::Ref* sender);
    void startCallback(engine::Ref* sender);
    void timeCallback(engine::Ref* sender);
    void helpCallback(engine::Ref* sender);
    void staminaCallback(engine::Ref* sender);
    void diamondCallback(engine::Ref* sender);
    void tousuCallback(engine::Ref* sender);
    void drawcoinCallback(engine::Ref* sender);
    void newgiftCallback(engine::Ref* sender);

    // Credits `seconds` spent in the background (the next tick stores it).
    void comebackTime(int seconds);
    // Stamina purchases of the stamina popup.
    void getNewStamina5() override;
    void getNewStamina8() override;
    // Shows the stamina and the countdown.
    void setCountDown();
    // Touch input and the menu off.
    void OnCloseTouch();

    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    void animationEvent1(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    // For tests and the automatic player.
    engine::Menu* getMenu() const { return m_menu; }
    StaminaClock::State getStaminaClock() const { return m_stamina.state(); }
    int getMaxStaminaCopy() const { return m_stamina.maximum(); }
    const std::string& getDiamondText() const;
    const std::string& getStaminaText() const;
    const std::string& getCountdownText() const;
    bool isClockTicking() const;
    engine::Armature* getGiftAnimation() const { return m_giftAnimation; }
    engine::Armature* getCoverNode() const { return m_coverNode; }
    engine::MenuItemToggle* getSoundToggle() const { return m_soundToggle; }

    static const char* const kClockTick;

private:
    MainSceneLayer() = default;

    void buildScreen();
    void buildMenu();
    void buildLabels();
    void showDiamonds();
    void addBoxAnimations();
    void scheduleClock();
    void startGame(bool classic);
    void addPurchasedPoints(int points);

    engine::Armature* m_giftAnimation = nullptr;
    // The menu node, the cover node, the draw animation, the gift animation.
    engine::RefVector<engine::Armature> m_animations;
    engine::Armature* m_menuNode = nullptr;
    engine::Armature* m_coverNode = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemToggle* m_soundToggle = nullptr;
    // Stamina, seconds to the next point, the maximum and the refill period
    // as read at creation, with the time since the clock was last stored.
    StaminaCounter m_stamina;
    engine::LabelBMFont* m_diamondLabel = nullptr;
    engine::LabelBMFont* m_staminaLabel = nullptr;
    engine::LabelBMFont* m_countdownLabel = nullptr;
    bool m_mode = true;  // true: classic start pressed, false: timed
};
