/*
 * Supplies default touch handlers, so a subclass overrides just the callbacks it needs, and
 * unregisters a delegate on destruction.
 */
#include "engine/input/TouchDelegate.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

TouchDelegate::~TouchDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

// Returning false leaves the touch unclaimed, so its later phases skip this handler's targeted
// callbacks.
bool TouchDelegate::onTouchBegan(Touch*) { return false; }
void TouchDelegate::onTouchMoved(Touch*) {}
void TouchDelegate::onTouchEnded(Touch*) {}
void TouchDelegate::onTouchCancelled(Touch*) {}

void TouchDelegate::onTouchesBegan(const std::vector<Touch*>&) {}
void TouchDelegate::onTouchesMoved(const std::vector<Touch*>&) {}
void TouchDelegate::onTouchesEnded(const std::vector<Touch*>&) {}
void TouchDelegate::onTouchesCancelled(const std::vector<Touch*>&) {}

}  // namespace engine
