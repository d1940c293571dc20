#include "engine/input/KeypadDelegate.h"

#include "engine/input/KeypadDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    if (_dispatcher) _dispatcher->removeDelegate(this);
}

void KeypadDelegate::keyBackClicked() {}

void KeypadDelegate::keyMenuClicked() {}

}  // namespace engine
