#include "engine/scene/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
