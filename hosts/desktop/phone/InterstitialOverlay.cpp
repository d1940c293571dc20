/*
 * Draws the interstitial through the shared panel and marks it finished when a touch ends inside
 * the close button; a touch ending elsewhere leaves it open.
 */
#include "hosts/desktop/phone/InterstitialOverlay.h"

#include "hosts/desktop/phone/OverlayPanel.h"

namespace desktop {

void InterstitialOverlay::draw(float frameWidth, float frameHeight) const {
    OverlayPanel::draw(frameWidth, frameHeight, {0.18f, 0.45f, 0.85f, 1}, "ADVERTISEMENT",
                       {"Simulated interstitial advert", "Close it with the X"});
}

void InterstitialOverlay::tapAt(float x, float y, float frameWidth, float frameHeight) {
    if (OverlayPanel::closeButton(frameWidth, frameHeight).contains(x, y)) finished_ = true;
}

}  // namespace desktop
