/*
 * Maps mouse positions to frame pixels and offers each touch to ads_ before view_. The mouse
 * methods convert, then share pressAt, moveTo and releaseAt with callers that already have frame
 * pixels. pressed_ lasts from press to release or cancel whoever holds the touch, while gameTouch_
 * is set only when ads_ has turned the press down.
 */
#include "hosts/desktop/window/InputRouter.h"

#include "engine/app/GLView.h"
#include "hosts/desktop/phone/AdHost.h"

namespace desktop {

namespace {
const int kTouchId[1] = {0};
}

void InputRouter::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                           const FrameRect& frame) {
    // A zero size would divide by zero or leave no frame to hit, so the previous mapping is kept.
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    if (frame.width <= 0 || frame.height <= 0) return;
    scaleX_ = static_cast<float>(drawableWidth) / windowWidth;
    scaleY_ = static_cast<float>(drawableHeight) / windowHeight;
    frame_ = frame;
    frameWidth_ = static_cast<float>(frame.width);
    frameHeight_ = static_cast<float>(frame.height);
}

void InputRouter::toFrame(float windowX, float windowY, float& frameX, float& frameY) const {
    // With an 800 wide window on a 1600 wide drawable the scale is 2; for a frame at x 440, a
    // mouse at 500 gives 1000 - 440 = 560.
    frameX = windowX * scaleX_ - static_cast<float>(frame_.x);
    frameY = windowY * scaleY_ - static_cast<float>(frame_.y);
}

void InputRouter::mouseDown(float windowX, float windowY) {
    float x, y;
    toFrame(windowX, windowY, x, y);
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return;  // on the border
    pressAt(x, y);
}

void InputRouter::mouseMoved(float windowX, float windowY) {
    float x, y;
    toFrame(windowX, windowY, x, y);
    moveTo(x, y);
}

void InputRouter::mouseUp(float windowX, float windowY) {
    float x, y;
    toFrame(windowX, windowY, x, y);
    releaseAt(x, y);
}

void InputRouter::pressAt(float x, float y) {
    if (pressed_) return;
    pressed_ = true;
    // ads_ takes y measured up from the frame's bottom edge, view_ takes it down from the top.
    if (ads_.touchBegan(x, frameHeight_ - y, frameWidth_, frameHeight_)) return;
    gameTouch_ = true;
    view_.handleTouchesBegin(1, kTouchId, &x, &y);
}

void InputRouter::moveTo(float x, float y) {
    if (!pressed_) return;
    if (ads_.touchMoved() || !gameTouch_) return;
    view_.handleTouchesMove(1, kTouchId, &x, &y);
}

void InputRouter::releaseAt(float x, float y) {
    if (!pressed_) return;
    pressed_ = false;
    // Kept aside because both flags are cleared before any call out.
    const bool game = gameTouch_;
    gameTouch_ = false;
    const bool hosts = ads_.touchEnded(x, frameHeight_ - y, frameWidth_, frameHeight_);
    if (game && !hosts) view_.handleTouchesEnd(1, kTouchId, &x, &y);
}

void InputRouter::backKey() {
    if (!ads_.backPressed()) view_.handleBackKey();
}

// With pressed_ cleared, the button-up that may still arrive is ignored by releaseAt.
void InputRouter::cancelTouch() {
    if (gameTouch_) {
        float x = 0, y = 0;
        view_.handleTouchesCancel(1, kTouchId, &x, &y);
    }
    gameTouch_ = false;
    pressed_ = false;
}

}  // namespace desktop
