/*
 * Ties a layer's touch and back-key input to its time on stage. The two setters record a flag and
 * touch the dispatchers only while the layer runs; onEnter turns the flags into registrations and
 * onExit drops them. The flags survive onExit, so a layer that returns to the stage registers
 * again.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return initAndAutorelease(new Layer()); }

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    // The size is read once here, so a design resolution set later does not resize an existing
    // layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addStandardDelegate(this, 0);
}

void Layer::unregisterTouch() { Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    // Returning on an unchanged flag keeps a repeated call from registering the layer twice.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        keypad->addDelegate(this);
    else
        keypad->removeDelegate(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Unconditional: a subclass may have registered itself by hand, and a
    // layer off stage must not receive input.
    unregisterTouch();
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
