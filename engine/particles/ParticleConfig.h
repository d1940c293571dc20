#pragma once

#include <string>

#include "engine/render/BlendFunc.h"

namespace engine {

// A value and its symmetric variance: drawn uniformly from [value - variance, value + variance].
struct Varying {
    float value = 0.0f;
    float variance = 0.0f;
};

struct VaryingColor {
    Varying r{1.0f, 0.0f}, g{1.0f, 0.0f}, b{1.0f, 0.0f}, a{1.0f, 0.0f};
};

// A particle definition (docs/particle-format.md).
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1.0f;  // -1 = forever
    Mode mode = Mode::Gravity;
    Varying life{1.0f, 0.0f};
    Varying sourceX, sourceY;  // only the variances are used: the emitter sits at the node's origin

    // gravity mode
    Varying angle, speed;
    float gravityX = 0.0f, gravityY = 0.0f;
    Varying radialAccel, tangentialAccel;

    // radius mode
    Varying maxRadius, minRadius, rotatePerSecond;

    Varying startSize, finishSize{-1.0f, 0.0f};
    VaryingColor startColor, finishColor;
    Varying startRotation, finishRotation;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string textureFileName;

    // Particles per second: maxParticles / life, or 0 for "all at once" (life <= 0).
    float emissionRate() const { return life.value > 0.0f ? static_cast<float>(maxParticles) / life.value : 0.0f; }
};

}  // namespace engine
