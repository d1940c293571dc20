/*
 * Drives the inner action through step() rather than update(), because its elapsed time decides
 * when to restart.
 */
#include "engine/scene/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    return initAndAutorelease(new RepeatForever(), [&](RepeatForever* action) {
        action->inner_ = inner;
        return true;
    });
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, which clears target_, so it is checked again.
    if (!inner_->isDone() || !target_) return;
    // Read before the restart resets the elapsed time: 1.2 s into a 1 s action carries 0.2 s over.
    const float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    inner_->step(0.0f);  // first tick: time 0
    if (overshoot > 0.0f) inner_->step(overshoot);
}

}  // namespace engine
