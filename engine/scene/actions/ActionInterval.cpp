#include "engine/scene/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::initWithDuration(float duration) { _duration = std::max(duration, 0.0f); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    const float t = _duration > 0.0f ? std::min(1.0f, std::max(0.0f, _elapsed / _duration)) : 1.0f;
    update(t);
}

}  // namespace engine
