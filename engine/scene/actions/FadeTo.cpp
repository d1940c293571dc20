#include "engine/scene/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->_to = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float value = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    _target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
