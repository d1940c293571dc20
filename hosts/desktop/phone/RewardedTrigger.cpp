#include "hosts/desktop/phone/RewardedTrigger.h"

#include "engine/scene/Director.h"
#include "game/platform/PlatformInfo.h"

namespace desktop {

AdHost::Callbacks rewardedAdvertCallbacks() {
    AdHost::Callbacks callbacks;
    callbacks.rewardSuccess = [] {
        engine::Director::getInstance()->performOnGameThread([] { PlatformInfo::successAwardAd(); });
    };
    callbacks.rewardFailure = [] {
        engine::Director::getInstance()->performOnGameThread([] { PlatformInfo::failureAwardAd(); });
    };
    return callbacks;
}

}  // namespace desktop
