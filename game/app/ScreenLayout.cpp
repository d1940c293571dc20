/*
 * Turns a frame's width and height into a screen class, a banner decision and a design size by
 * arithmetic alone, without stored state.
 */
#include "game/app/ScreenLayout.h"

#include <algorithm>

namespace ScreenLayout {

int screenClassForFrame(float frameWidth, float frameHeight) {
    const float ratio = frameHeight / frameWidth;
    if (ratio >= 1.0f && ratio < 1.4f) return 1;
    if (ratio >= 1.4f && ratio < 1.55f) return 2;
    if (ratio >= 1.55f && ratio < 1.7f) return 3;
    return 4;
}

bool isBannerEnabledForFrame(float frameWidth, float frameHeight) { return frameWidth / 5.0f < frameHeight / 8.0f; }

engine::Size designSizeForFrame(float frameWidth, float frameHeight) {
    // A host that has not measured its surface yet gets the base size.
    if (frameWidth <= 0 || frameHeight <= 0) return engine::Size(kBaseDesignWidth, kBaseDesignHeight);
    const float sx = frameWidth / kBaseDesignWidth;
    const float sy = frameHeight / kBaseDesignHeight;
    // For 768 x 1024, sx is 1.2 and sy about 0.901, so k is about 1.331 and the design size about
    // 852 x 1512.
    const float k = std::max(sx, sy) / std::min(sx, sy);
    return engine::Size(kBaseDesignWidth * k, kBaseDesignHeight * k);
}

}  // namespace ScreenLayout
