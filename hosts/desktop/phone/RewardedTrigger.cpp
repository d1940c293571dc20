/*
 * Wraps the two native callbacks for AdHost, passing null for the JNI environment and class
 * because no Java code makes the call.
 */
#include "hosts/desktop/phone/RewardedTrigger.h"

#include "game/platform/AwardAdCallbacks.h"

namespace desktop {

AdHost::Callbacks rewardedAdvertCallbacks() {
    AdHost::Callbacks callbacks;
    callbacks.rewardSuccess = [] { Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(nullptr, nullptr); };
    callbacks.rewardFailure = [] { Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(nullptr, nullptr); };
    return callbacks;
}

}  // namespace desktop
