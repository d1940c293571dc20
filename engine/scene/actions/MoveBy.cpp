#include "engine/scene/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_startPosition + _delta * t);
}

}  // namespace engine
