#pragma once
// How the game fits a device's frame, as pure rules of the frame size
// (portrait: ratio r = frame height / frame width).
//
// Screen class: 1 for 1.0 <= r < 1.4, 2 for 1.4 <= r < 1.55, 3 for
// 1.55 <= r < 1.7, 4 otherwise (r >= 1.7, or r < 1.0). The boards use class
// 1 to shrink to 0.9 of the visible width instead of 0.96.
// Banner: shown only on screens taller than 8 : 5 (width / 5 < height / 8).
// Design size: 640 x 1136 widened to the frame's aspect ratio,
// k = max(sx, sy) / min(sx, sy) with sx = w / 640, sy = h / 1136, giving
// (640 k, 1136 k); with the no-border policy the visible area is then at
// least 640 x 1136 design points.
#include "engine/base/Size.h"

namespace ScreenLayout {

constexpr float kBaseDesignWidth = 640.0f;
constexpr float kBaseDesignHeight = 1136.0f;

int screenClassForFrame(float frameWidth, float frameHeight);
bool isBannerEnabledForFrame(float frameWidth, float frameHeight);
engine::Size designSizeForFrame(float frameWidth, float frameHeight);

}  // namespace ScreenLayout
