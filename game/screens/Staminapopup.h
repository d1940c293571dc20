#pragma once
// The stamina shop (tag 777): 5 points for 30 diamonds, or 8 points for 40
// diamonds with the maximum raised to 8. The points are added by the screen
// below (StaminaShopScreen: the main menu while it is the active screen,
// else the result screen). Opened by a start button, a purchase also spends
// the game's point and starts the game the player asked for. Without enough
// diamonds it opens the reward-advert offer. Claims every touch (priority
// -128, its menu -129); the back key does not reach it.
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

class Staminapopup : public ModalLayer, public engine::TouchTargetSource {
public:
    static Staminapopup* create();
    ~Staminapopup() override;
    bool init() override;
    void update(float dt) override;

    void stamina1Callback(engine::Ref* sender);
    void stamina2Callback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Menu* getMenu() const { return m_menu; }
    int getDiamonds() const { return m_diamonds; }

    static constexpr int kPrice5 = 30;
    static constexpr int kPrice8 = 40;

private:
    Staminapopup() = default;

    enum class Offer { FivePoints, EightPoints };
    void purchase(Offer offer);
    void startRequestedGame(Offer offer);

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    int m_diamonds = 0;
};
