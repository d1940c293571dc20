/*
 * Wraps an action so that its progress follows a sine over the first quarter turn.
 */
#include "engine/scene/actions/EaseSineOut.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return initAndAutorelease(new EaseSineOut(), [&](EaseSineOut* action) {
        action->initWithAction(inner);
        return true;
    });
}

// At t = 0.5 this gives about 0.71.
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }

}  // namespace engine
