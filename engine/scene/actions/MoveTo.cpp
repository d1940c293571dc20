/*
 * Turns a fixed destination into a displacement at start and leaves the movement to MoveBy.
 */
#include "engine/scene/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return initAndAutorelease(new MoveTo(), [&](MoveTo* action) {
        action->initWithDuration(duration);
        action->endPosition_ = position;
        return true;
    });
}

void MoveTo::startWithTarget(Node* target) {
    // Must come first, since it sets startPosition_.
    MoveBy::startWithTarget(target);
    delta_ = endPosition_ - startPosition_;
}

}  // namespace engine
