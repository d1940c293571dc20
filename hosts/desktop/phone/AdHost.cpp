/*
 * Keeps the state of the simulated adverts and decides whether a touch goes to them or to the
 * game. A request sets a ready flag, and showing an advert spends that flag and creates the single
 * overlay held in modal_. Updates, drawing, taps and the back key are passed to that overlay,
 * which is destroyed here once it reports itself finished.
 */
#include "hosts/desktop/phone/AdHost.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/DrawPrimitives.h"
#include "hosts/desktop/phone/InterstitialOverlay.h"
#include "hosts/desktop/phone/OverlayText.h"
#include "hosts/desktop/phone/RewardedOverlay.h"

namespace desktop {

using engine::DrawPrimitives;

AdHost::AdHost(Callbacks callbacks, double rewardedSeconds)
    : callbacks_(std::move(callbacks)), rewardedSeconds_(rewardedSeconds) {}

void AdHost::showAd() {
    if (modal_ != nullptr) return;
    if (!interstitialReady_) {
        engine::log("AdHost: showAd without a prepared advert; nothing shown");
        return;
    }
    // The flag is spent on showing, so each interstitial needs its own askAd beforehand.
    interstitialReady_ = false;
    modal_ = std::make_unique<InterstitialOverlay>();
}

void AdHost::loadAwardAd() {
    if (!rewardedFill_) {
        engine::log("AdHost: no rewarded advert to load (no fill)");
        return;
    }
    rewardedReady_ = true;
}

void AdHost::showAwardAd() {
    if (modal_ != nullptr || !rewardedReady_) {
        // The phone's host reports a rewarded advert it cannot show as failed, so
        // the game always hears back once per request.
        engine::log("AdHost: no rewarded advert ready; reporting failure");
        if (callbacks_.rewardFailure) callbacks_.rewardFailure();
        return;
    }
    rewardedReady_ = false;
    modal_ = std::make_unique<RewardedOverlay>(rewardedSeconds_, callbacks_.rewardSuccess, callbacks_.rewardFailure);
}

void AdHost::update(double dt) {
    if (modal_ == nullptr) return;
    modal_->update(dt);
    // The overlay only marks itself finished; deleting it here, after its call has returned, keeps
    // it from being destroyed inside its own method.
    if (modal_->isFinished()) modal_.reset();
}

float AdHost::bannerHeight(float frameWidth, float frameHeight) {
    // The smaller share wins, so the strip stays low in either orientation: 720x1280 gives
    // min(102.4, 115.2) = 102.4, and 1280x720 gives min(57.6, 204.8) = 57.6.
    return std::min(frameHeight * 0.08f, frameWidth * 0.16f);
}

void AdHost::draw(float frameWidth, float frameHeight) const {
    if (bannerShown_) {
        const float h = bannerHeight(frameWidth, frameHeight);
        DrawPrimitives::drawSolidRect({0, 0}, {frameWidth, h}, {0.12f, 0.12f, 0.14f, 0.92f});
        DrawPrimitives::drawRect({1, 1}, {frameWidth - 1, h - 1}, {0.9f, 0.75f, 0.2f, 1});
        OverlayText::drawCentred("Banner advert (simulated)", frameWidth / 2, h / 2, h * 0.3f, {0.95f, 0.9f, 0.7f, 1});
    }
    if (modal_ != nullptr) modal_->draw(frameWidth, frameHeight);
}

bool AdHost::touchBegan(float x, float y, float frameWidth, float frameHeight) {
    // The owner is settled here and kept until the touch ends, so an advert that opens during a
    // game touch does not take over that touch.
    touchIsHosts_ = modal_ != nullptr || (bannerShown_ && y <= bannerHeight(frameWidth, frameHeight));
    return touchIsHosts_;
}

bool AdHost::touchMoved() { return touchIsHosts_; }

bool AdHost::touchEnded(float x, float y, float frameWidth, float frameHeight) {
    const bool hosts = touchIsHosts_;
    touchIsHosts_ = false;
    if (hosts && modal_ != nullptr) {
        modal_->tapAt(x, y, frameWidth, frameHeight);
        if (modal_->isFinished()) modal_.reset();
    }
    return hosts;
}

bool AdHost::backPressed() {
    if (modal_ == nullptr) return false;
    modal_->back();
    if (modal_->isFinished()) modal_.reset();
    return true;
}

}  // namespace desktop
