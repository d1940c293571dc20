#include "hosts/desktop/window/InputRouter.h"

#include "engine/platform/GLView.h"
#include "hosts/desktop/phone/AdHost.h"

namespace desktop {

namespace {
const int kTouchId[1] = {0};
}

void InputRouter::setSizes(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return;
    scaleX_ = static_cast<float>(frameWidth) / windowWidth;
    scaleY_ = static_cast<float>(frameHeight) / windowHeight;
    frameWidth_ = static_cast<float>(frameWidth);
    frameHeight_ = static_cast<float>(frameHeight);
}

void InputRouter::mouseDown(float windowX, float windowY) { pressAt(windowX * scaleX_, windowY * scaleY_); }

void InputRouter::mouseMoved(float windowX, float windowY) { moveTo(windowX * scaleX_, windowY * scaleY_); }

void InputRouter::mouseUp(float windowX, float windowY) { releaseAt(windowX * scaleX_, windowY * scaleY_); }

void InputRouter::pressAt(float x, float y) {
    if (pressed_) return;
    pressed_ = true;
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
    const bool game = gameTouch_;
    gameTouch_ = false;
    const bool hosts = ads_.touchEnded(x, frameHeight_ - y, frameWidth_, frameHeight_);
    if (game && !hosts) view_.handleTouchesEnd(1, kTouchId, &x, &y);
}

void InputRouter::backKey() {
    if (!ads_.backPressed()) view_.handleBackKey();
}

void InputRouter::cancelTouch() {
    if (gameTouch_) {
        float x = 0, y = 0;
        view_.handleTouchesCancel(1, kTouchId, &x, &y);
    }
    gameTouch_ = false;
    pressed_ = false;
}

}  // namespace desktop
