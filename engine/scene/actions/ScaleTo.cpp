/*
 * Interpolates the X and Y scales separately and linearly, so both reach their end values together
 * at t = 1.
 */
#include "engine/scene/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return initAndAutorelease(new ScaleTo(), [&](ScaleTo* action) {
        action->initWithDuration(duration);
        action->endX_ = scaleX;
        action->endY_ = scaleY;
        return true;
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than in create(), so scale changes made before the action runs are
    // taken into account.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
