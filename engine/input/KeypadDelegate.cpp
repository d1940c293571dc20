/*
 * Gives keypad delegates empty key handlers and takes a dying delegate off its dispatcher's list.
 */
#include "engine/input/KeypadDelegate.h"

#include "engine/input/KeypadDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

void KeypadDelegate::keyBackClicked() {}

void KeypadDelegate::keyMenuClicked() {}

}  // namespace engine
