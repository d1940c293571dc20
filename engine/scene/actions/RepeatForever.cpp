#include "engine/scene/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    auto* action = new RepeatForever();
    action->_inner = inner;
    action->autorelease();
    return action;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_inner || !_target) return;
    _inner->step(dt);
    if (!_inner->isDone() || !_target) return;
    const float overshoot = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(_target);
    _inner->step(0.0f);  // first tick: time 0
    if (overshoot > 0.0f) _inner->step(overshoot);
}

}  // namespace engine
