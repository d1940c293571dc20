/*
 * Wraps an action so that its progress follows one minus a cosine over a quarter turn.
 */
#include "engine/scene/actions/EaseSineIn.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    return initAndAutorelease(new EaseSineIn(), [&](EaseSineIn* action) {
        action->initWithAction(inner);
        return true;
    });
}

// At t = 0.5 this gives about 0.29.
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kHalfPi); }

}  // namespace engine
