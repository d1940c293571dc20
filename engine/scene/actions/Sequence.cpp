#include "engine/scene/actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        sequence->_actions.pushBack(action);
        sequence->_starts.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * _duration;
    // Finish every action whose end has passed, start the one that is due,
    // and give it its share of progress. An action stopping the sequence
    // (e.g. a CallFunc removing the node) clears _target and ends the walk.
    while (_current < _actions.size() && _target) {
        FiniteTimeAction* action = _actions[_current];
        const float start = _starts[_current];
        const float length = action->getDuration();
        if (!_currentStarted) {
            if (now < start && t < 1.0f) return;
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        if (t >= 1.0f || now >= start + length) {
            action->update(1.0f);
            action->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        action->update(length > 0.0f ? (now - start) / length : 1.0f);
        return;
    }
}

}  // namespace engine
