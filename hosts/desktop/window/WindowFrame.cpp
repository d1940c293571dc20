/*
 * Works out in whole pixels how a frame of fixed shape sits in a window, and how large that window
 * may be. The rectangle from fitFrame is what placeFrame passes on to the view and the renderer.
 */
#include "hosts/desktop/window/WindowFrame.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/app/GLView.h"
#include "engine/render/GLES2Renderer.h"

namespace desktop {

FrameRect fitFrame(int aspectWidth, int aspectHeight, int drawableWidth, int drawableHeight) {
    FrameRect rect;
    if (aspectWidth <= 0 || aspectHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return rect;
    // Compare in integers: the side that limits is the one whose ratio is
    // smaller; the other side is rounded to the nearest pixel.
    const long long wideness = static_cast<long long>(drawableWidth) * aspectHeight;
    // Cross products avoid division, and widening first avoids int overflow. For 9 x 16 in 1920 x
    // 1080, 30720 >= 9720, so the height limits: 1080 high, 607.5 rounded to 608 wide, x = 656.
    const long long frameWideness = static_cast<long long>(aspectWidth) * drawableHeight;
    if (wideness >= frameWideness) {
        rect.height = drawableHeight;
        rect.width = static_cast<int>(std::lround(static_cast<double>(drawableHeight) * aspectWidth / aspectHeight));
    } else {
        rect.width = drawableWidth;
        rect.height = static_cast<int>(std::lround(static_cast<double>(drawableWidth) * aspectHeight / aspectWidth));
    }
    // An extreme shape can round to 0: 1 x 1000 in 100 x 100 gives width 0.1, raised here to 1.
    rect.width = std::clamp(rect.width, 1, drawableWidth);
    rect.height = std::clamp(rect.height, 1, drawableHeight);
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

void fitWindowToRoom(int& width, int& height, int roomWidth, int roomHeight) {
    constexpr int kSmallest = 16;
    if (width <= 0 || height <= 0 || (width <= roomWidth && height <= roomHeight)) return;
    const int common = std::gcd(width, height);
    const int stepWidth = width / common;
    const int stepHeight = height / common;
    // For 720 x 1280 in 1920 x 1000 the step is 9 x 16 and min(213, 62) = 62 steps, giving 558 x
    // 992.
    const int steps = std::min(roomWidth / stepWidth, roomHeight / stepHeight);
    if (steps >= 1 && stepWidth * steps >= kSmallest && stepHeight * steps >= kSmallest) {
        width = stepWidth * steps;
        height = stepHeight * steps;
        return;
    }
    // Reached when not even one step fits or the result is under kSmallest. The cast rounds down
    // to stay within the room.
    const double scale = std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
    width = std::max(kSmallest, static_cast<int>(width * scale));
    height = std::max(kSmallest, static_cast<int>(height * scale));
}

void placeFrame(const FrameRect& frame, int drawableWidth, int drawableHeight, engine::GLView& view,
                engine::GLES2Renderer& renderer) {
    // An empty rectangle leaves the previous placement in force.
    if (frame.width <= 0 || frame.height <= 0) return;
    view.setFrameSize(static_cast<float>(frame.width), static_cast<float>(frame.height));
    renderer.setFramePlacement(frame.x, frame.bottomIn(drawableHeight), drawableWidth, drawableHeight);
    renderer.setBorderColor(kBorderColor[0], kBorderColor[1], kBorderColor[2]);
}

}  // namespace desktop
