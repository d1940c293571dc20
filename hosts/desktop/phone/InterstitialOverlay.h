#pragma once

#include "hosts/desktop/phone/Overlay.h"

namespace desktop {

// A simulated full-screen advert; it stays until the player closes it with
// its close button or the back key.
class InterstitialOverlay : public Overlay {
public:
    void update(double dt) override { shownSeconds_ += dt; }
    void draw(float frameWidth, float frameHeight) const override;
    void tapAt(float x, float y, float frameWidth, float frameHeight) override;
    void back() override { finished_ = true; }
    bool isFinished() const override { return finished_; }

private:
    double shownSeconds_ = 0;
    bool finished_ = false;
};

}  // namespace desktop
