/*
 * Runs the rewarded advert in two phases: a countdown that ends in the success callback, then a
 * short linger before it finishes. Closing during the countdown reports failure, while closing
 * during the linger just ends it early.
 */
#include "hosts/desktop/phone/RewardedOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/render/DrawPrimitives.h"
#include "hosts/desktop/phone/OverlayPanel.h"

namespace desktop {

RewardedOverlay::RewardedOverlay(double seconds, std::function<void()> onSuccess, std::function<void()> onFailure)
    : remaining_(seconds), onSuccess_(std::move(onSuccess)), onFailure_(std::move(onFailure)) {}

void RewardedOverlay::update(double dt) {
    if (finished_) return;
    if (!rewarded_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            // Set before the callback runs, so a close from inside it could not also report
            // failure.
            rewarded_ = true;
            if (onSuccess_) onSuccess_();
        }
        // The linger starts with the next update; time left over from the countdown is dropped.
        return;
    }
    linger_ -= dt;
    if (linger_ <= 0) finished_ = true;
}

void RewardedOverlay::close() {
    if (finished_) return;
    finished_ = true;
    if (!rewarded_ && onFailure_) onFailure_();
}

void RewardedOverlay::tapAt(float x, float y, float frameWidth, float frameHeight) {
    if (OverlayPanel::closeButton(frameWidth, frameHeight).contains(x, y)) close();
}

void RewardedOverlay::draw(float frameWidth, float frameHeight) const {
    const std::string status =
        rewarded_ ? "Reward earned!" : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
    OverlayPanel::draw(frameWidth, frameHeight, {0.9f, 0.55f, 0.1f, 1}, "REWARDED VIDEO",
                       {"Simulated rewarded advert", status, rewarded_ ? "" : "Closing now forfeits it"});
}

}  // namespace desktop
