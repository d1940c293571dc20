/*
 * Blends linearly from the opacity the node has at start, not at creation, to the requested one.
 */
#include "engine/scene/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return initAndAutorelease(new FadeTo(), [&](FadeTo* action) {
        action->initWithDuration(duration);
        action->to_ = opacity;
        return true;
    });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Rounded to the nearest step: from 255 to 0 at t = 0.5 gives 127.5, which becomes 128.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
