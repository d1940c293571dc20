#pragma once
// A full-screen node that can take touches and the back key.
//
// setTouchEnabled(true) registers the layer with the touch dispatcher while
// it is on stage, through registerWithTouchDispatcher(): by default a
// standard (multi-touch) handler at priority 0, so the onTouches* methods
// are called. Modal layers override it to register targeted and swallowing
// with their own priority. setKeypadEnabled(true) delivers the back key to
// keyBackClicked(); layers receive it in the order they switched it on.
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
