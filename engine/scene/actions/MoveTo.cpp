#include "engine/scene/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _endPosition - _startPosition;
}

}  // namespace engine
