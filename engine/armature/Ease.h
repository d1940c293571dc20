#pragma once

namespace engine {

enum class Ease { Linear = 0, SineIn = 1, SineOut = 2, SineInOut = 3 };

// Maps the linear progress u (0..1) between two keyframes to the eased progress.
float applyEase(Ease ease, float u);

}  // namespace engine
