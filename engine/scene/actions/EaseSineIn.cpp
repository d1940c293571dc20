#include "engine/scene/actions/EaseSineIn.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    auto* action = new EaseSineIn();
    action->initWithAction(inner);
    action->autorelease();
    return action;
}

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kHalfPi); }

}  // namespace engine
