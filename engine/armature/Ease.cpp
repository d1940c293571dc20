/*
 * Bends linear progress along sine curves that keep both ends, so 0 stays 0 and 1 stays 1.
 */
#include "engine/armature/Ease.h"

#include <cmath>

namespace engine {

float applyEase(Ease ease, float u) {
    constexpr float kHalfPi = 1.57079632679f;
    switch (ease) {
        case Ease::SineIn:
            return 1.0f - std::cos(u * kHalfPi);
        case Ease::SineOut:
            return std::sin(u * kHalfPi);
        case Ease::SineInOut:
            // Halfway, the cosine is 0 and the result 0.5.
            return 0.5f * (1.0f - std::cos(u * 2.0f * kHalfPi));
        case Ease::Linear:
            break;
    }
    return u;
}

}  // namespace engine
