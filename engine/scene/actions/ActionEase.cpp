/*
 * Forwards start, stop and reshaped progress to an inner action, whose step() is not called here:
 * the wrapper's own clock supplies t.
 */
#include "engine/scene/actions/ActionEase.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* inner) {
    inner_ = inner;
    // A later change of the inner duration is not picked up.
    initWithDuration(inner ? inner->getDuration() : 0.0f);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

}  // namespace engine
