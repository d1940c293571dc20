/*
 * Sets start position plus a share of the displacement on each update, so rounding does not build
 * up, but position changes made elsewhere meanwhile are overwritten.
 */
#include "engine/scene/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return initAndAutorelease(new MoveBy(), [&](MoveBy* action) {
        action->initWithDuration(duration);
        action->delta_ = delta;
        return true;
    });
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(startPosition_ + delta_ * t);
}

}  // namespace engine
