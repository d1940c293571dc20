#pragma once

#include "hosts/desktop/phone/AdHost.h"

namespace desktop {

// The rewarded advert's two outcomes, delivered as the phone's host does:
// the game's success or failure handler runs on the game thread, at the
// start of the next frame.
AdHost::Callbacks rewardedAdvertCallbacks();

}  // namespace desktop
