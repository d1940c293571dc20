/*
 * Plays the game by itself through the same press and release calls for adverts and scene targets.
 * Each update either waits out an advert or, once the interval has passed, collects the scene's
 * targets, lets choose pick one and touches its centre. Two timers carry the state between frames,
 * and only one of them runs at a time.
 */
#include "hosts/desktop/measurement/DemoPlayer.h"

#include <utility>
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

// An empty word is found in every label, so an avoid list holding "" rules out all targets.
bool labelHasAny(const std::string& label, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (label.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void DemoPlayer::setPreferences(std::vector<std::string> prefer, std::vector<std::string> avoid) {
    prefer_ = std::move(prefer);
    avoid_ = std::move(avoid);
}

// The result points into `targets`, so that vector must outlive its use.
const engine::TouchTarget* DemoPlayer::choose(const std::vector<engine::TouchTarget>& targets) {
    for (const std::string& word : prefer_) {
        for (const engine::TouchTarget& target : targets) {
            if (target.label.find(word) != std::string::npos && !labelHasAny(target.label, avoid_)) return &target;
        }
    }
    std::vector<const engine::TouchTarget*> allowed;
    for (const engine::TouchTarget& target : targets) {
        if (!labelHasAny(target.label, avoid_)) allowed.push_back(&target);
    }
    return allowed.empty() ? nullptr : allowed[nextRandom() % allowed.size()];
}

uint32_t DemoPlayer::nextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after very few steps (the lowest just alternates),
    // so they are dropped before the caller takes a remainder.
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
            // The box counts y from the bottom, presses from the top: in a frame 1280 high, a
            // centre at 1200 is pressed at 80.
            const float y = frameHeight - close.centreY();
            input.pressAt(x, y);
            input.releaseAt(x, y);
            // An advert still up after this press gets the next one only after another full wait.
            advertSeconds_ = 0;
        }
        return;
    }
    advertSeconds_ = 0;
    sinceLast_ += dt;
    if (sinceLast_ < interval_) return;
    // Reset before choosing, so a try that finds no target also waits a whole interval.
    sinceLast_ = 0;
    // Without targets nothing is touched.
    const std::vector<engine::TouchTarget> targets = engine::collectTouchTargetsOfRunningScene();
    const engine::TouchTarget* target = choose(targets);
    if (target == nullptr) return;
    const engine::Vec2 point = worldToFrame(target->centre());
    input.pressAt(point.x, point.y);
    input.releaseAt(point.x, point.y);
    ++touches_;
}

}  // namespace desktop
