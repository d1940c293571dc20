#include "hosts/desktop/measurement/DemoPlayer.h"

#include <vector>

#include "engine/scene/TouchTargets.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/phone/InterstitialOverlay.h"
#include "hosts/desktop/phone/OverlayPanel.h"

namespace desktop {
namespace {

// A player looks at an interstitial for a moment before closing it.
constexpr double kAdvertLookSeconds = 1.5;

}  // namespace

uint32_t DemoPlayer::nextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_ >> 8;
}

void DemoPlayer::update(double dt, AdHost& ads, InputRouter& input, float frameWidth, float frameHeight,
                        const std::function<engine::Vec2(const engine::Vec2&)>& worldToFrame) {
    if (!enabled_) return;
    if (ads.isShowingAdvert()) {
        advertSeconds_ += dt;
        const bool interstitial = dynamic_cast<const InterstitialOverlay*>(ads.shownAdvert()) != nullptr;
        if (interstitial && advertSeconds_ >= kAdvertLookSeconds) {
            const OverlayPanel::Box close = OverlayPanel::closeButton(frameWidth, frameHeight);
            const float x = close.centreX();
            const float y = frameHeight - close.centreY();
            input.pressAt(x, y);
            input.releaseAt(x, y);
            advertSeconds_ = 0;
        }
        return;
    }
    advertSeconds_ = 0;
    sinceLast_ += dt;
    if (sinceLast_ < interval_) return;
    sinceLast_ = 0;
    // Without targets nothing is touched.
    const std::vector<engine::TouchTarget> targets = engine::collectTouchTargetsOfRunningScene();
    if (targets.empty()) return;
    const engine::Vec2 point = worldToFrame(targets[nextRandom() % targets.size()].centre());
    input.pressAt(point.x, point.y);
    input.releaseAt(point.x, point.y);
    ++touches_;
}

}  // namespace desktop
