#include "engine/scene/actions/ActionEase.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* inner) {
    _inner = inner;
    initWithDuration(inner ? inner->getDuration() : 0.0f);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (_inner) _inner->update(ease(t));
}

}  // namespace engine
