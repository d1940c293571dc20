#pragma once

#include <functional>
#include <memory>

#include "hosts/desktop/phone/Overlay.h"

namespace desktop {

// The desktop stand-in for the phone's advert networks. The game asks for
// adverts through the host methods; this draws them above the scene and
// keeps every touch away from the game while one is shown. Runs on the game
// thread only.
class AdHost {
public:
    struct Callbacks {
        std::function<void()> rewardSuccess;
        std::function<void()> rewardFailure;
    };

    explicit AdHost(Callbacks callbacks, double rewardedSeconds = 5.0);

    // Host methods.
    void askAd() { interstitialReady_ = true; }
    void showAd();
    void showBannerAd() { bannerShown_ = true; }
    void hideBannerAd() { bannerShown_ = false; }
    void loadAwardAd();
    void showAwardAd();

    void update(double dt);
    void draw(float frameWidth, float frameHeight) const;

    // Touches in frame pixels, y up. Each returns true when the touch belongs
    // to the host (a shown advert or the banner) and must not reach the game;
    // a touch belongs wholly to the side where it began.
    bool touchBegan(float x, float y, float frameWidth, float frameHeight);
    bool touchMoved();
    bool touchEnded(float x, float y, float frameWidth, float frameHeight);
    // The back key closes a shown advert; true when it was used so.
    bool backPressed();

    // Without fill a rewarded advert never loads: showing it reports failure.
    void setRewardedFill(bool fill) { rewardedFill_ = fill; }

    bool isShowingAdvert() const { return modal_ != nullptr; }
    bool isBannerShown() const { return bannerShown_; }
    const Overlay* shownAdvert() const { return modal_.get(); }

    // The banner strip along the bottom edge, in frame pixels.
    static float bannerHeight(float frameWidth, float frameHeight);

private:
    Callbacks callbacks_;
    double rewardedSeconds_;
    std::unique_ptr<Overlay> modal_;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool rewardedFill_ = true;
    bool bannerShown_ = false;
    bool touchIsHosts_ = false;
};

}  // namespace desktop
