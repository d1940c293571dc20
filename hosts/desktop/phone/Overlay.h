#pragma once

namespace desktop {

// A panel the desktop host draws above the scene (a simulated advert). It
// lives in frame pixels with y up and takes every touch while it is shown.
class Overlay {
public:
    virtual ~Overlay() = default;

    virtual void update(double dt) = 0;
    virtual void draw(float frameWidth, float frameHeight) const = 0;
    // A touch that ends at (x, y); the overlay decides what was pressed.
    virtual void tapAt(float x, float y, float frameWidth, float frameHeight) = 0;
    // The back key pressed while the overlay is shown.
    virtual void back() = 0;
    virtual bool isFinished() const = 0;
};

}  // namespace desktop
