#pragma once

#include <cstdint>

namespace engine {

// The per-system random source: small, fast and reproducible from a seed.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }

    // Uniform in [-1, 1].
    float minusOneToOne() {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
    }

private:
    uint32_t state_ = 1;
};

}  // namespace engine
