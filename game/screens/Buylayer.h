#pragma once
// The reward-advert offer (tag 777): a rewarded video worth 50 diamonds. The
// watch button asks the host to play it; the host's callback leaves the
// result in the store ("isBuyOver" false) and the manager (isAdFinished),
// and the offer polls for it every 1.5 seconds once its buttons are up.
// Opening the offer marks every earlier result as consumed, so only a result
// that arrives while it is open counts.
//
// "itemLabel" tells who opened it: 1, the game-over replay (a watched advert
// restarts the failed level and charges the replay; failure or close go to
// the main menu); any other, an item or diamond button (a watched advert
// shows the reward card; failure or close just close the offer).
// Claims every touch (priority -133, its menu -134).
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

class Buylayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static Buylayer* create();
    ~Buylayer() override;
    bool init() override;
    void onExit() override;

    void buyCallback(engine::Ref* sender);
    void returnCallback(engine::Ref* sender);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    // The poll for the advert's result, scheduled every 1.5 s once the
    // buttons are up.
    void update(float dt) override;

    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Menu* getMenu() const { return m_menu; }
    bool isPolling() const;

    static constexpr float kPollInterval = 1.5f;
    static constexpr int kReplayPrice = 5;
    static const char* const kPoll;

private:
    Buylayer() = default;

    // The leaving-the-stage work, also done when the offer closes in place.
    void releaseOffer();
    void closeInPlace();
    void restartFailedLevel();

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
};
