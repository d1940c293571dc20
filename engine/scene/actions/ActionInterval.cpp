/*
 * Turns frame time into progress, clamped to 0 to 1, for update().
 */
#include "engine/scene/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::initWithDuration(float duration) { duration_ = std::max(duration, 0.0f); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first dt is dropped: with duration 1 and steps of 0.5, t goes 0, 0.5, 1.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += dt;
    }
    const float t = duration_ > 0.0f ? std::min(1.0f, std::max(0.0f, elapsed_ / duration_)) : 1.0f;
    update(t);
}

}  // namespace engine
