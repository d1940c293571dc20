#include "engine/scene/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        spawn->_actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    std::fill(_finished.begin(), _finished.end(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const float length = action->getDuration();
        const float local = (length > 0.0f && now < length && t < 1.0f) ? now / length : 1.0f;
        action->update(local);
        if (local >= 1.0f) {
            _finished[i] = true;
            action->stop();
        }
    }
}

}  // namespace engine
