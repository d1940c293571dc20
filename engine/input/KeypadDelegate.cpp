#include "engine/input/KeypadDelegate.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() { Director::getInstance()->getKeypadDispatcher()->removeDelegate(this); }

void KeypadDelegate::keyBackClicked() {}

void KeypadDelegate::keyMenuClicked() {}

}  // namespace engine
