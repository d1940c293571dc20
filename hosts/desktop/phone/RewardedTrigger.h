#pragma once

#include "hosts/desktop/phone/AdHost.h"

namespace desktop {

// The rewarded advert's two outcomes, reported through the same two native
// callbacks the phone's host activity calls; they take effect on the game
// thread (AwardAdRelay).
AdHost::Callbacks rewardedAdvertCallbacks();

}  // namespace desktop
