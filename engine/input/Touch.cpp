/*
 * Advances a touch's view and world tracks together; the first report sets all three points, so
 * its delta is zero.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::Track::moveTo(const Vec2& to, bool first) {
    previousPoint = first ? to : point;
    point = to;
    if (first) startPoint = to;
}

void Touch::setTouchInfo(const Vec2& viewPoint, const Vec2& worldPoint) {
    const bool first = !started_;
    view_.moveTo(viewPoint, first);
    world_.moveTo(worldPoint, first);
    started_ = true;
}

}  // namespace engine
