#pragma once

#include <functional>

#include "hosts/desktop/phone/Overlay.h"

namespace desktop {

// A simulated rewarded video with a countdown. Watched to the end it reports
// success once and closes itself shortly after; closed before the end it
// reports failure. Exactly one of the two is reported.
class RewardedOverlay : public Overlay {
public:
    RewardedOverlay(double seconds, std::function<void()> onSuccess, std::function<void()> onFailure);

    void update(double dt) override;
    void draw(float frameWidth, float frameHeight) const override;
    void tapAt(float x, float y, float frameWidth, float frameHeight) override;
    void back() override { close(); }
    bool isFinished() const override { return finished_; }

    double remainingSeconds() const { return remaining_ > 0 ? remaining_ : 0; }
    bool rewarded() const { return rewarded_; }

    // How long the "reward earned" card stays before it closes itself.
    static constexpr double kLingerSeconds = 1.0;

private:
    void close();

    double remaining_;
    double linger_ = kLingerSeconds;
    std::function<void()> onSuccess_;
    std::function<void()> onFailure_;
    bool rewarded_ = false;
    bool finished_ = false;
};

}  // namespace desktop
