#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// One live particle. `position` is relative to the emitter's origin at the particle's
// birth; `birthOrigin` is where that origin was, in the space of the position type.
struct Particle {
    Vec2 position;
    Vec2 birthOrigin;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float deltaR = 0.0f, deltaG = 0.0f, deltaB = 0.0f, deltaA = 0.0f;
    float size = 0.0f, deltaSize = 0.0f;
    float rotation = 0.0f, deltaRotation = 0.0f;  // degrees, clockwise
    float timeToLive = 0.0f;

    // gravity mode
    Vec2 velocity;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;

    // radius mode
    float angle = 0.0f;  // radians
    float radiansPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

}  // namespace engine
