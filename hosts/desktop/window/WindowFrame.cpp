#include "hosts/desktop/window/WindowFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/app/GLView.h"
#include "engine/render/GLES2Renderer.h"

namespace desktop {

FrameRect fitFrame(int aspectWidth, int aspectHeight, int drawableWidth, int drawableHeight) {
    FrameRect rect;
    if (aspectWidth <= 0 || aspectHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return rect;
    // Compare in integers: the side that limits is the one whose ratio is
    // smaller; the other side is rounded to the nearest pixel.
    const long long wideness = static_cast<long long>(drawableWidth) * aspectHeight;
    const long long frameWideness = static_cast<long long>(aspectWidth) * drawableHeight;
    if (wideness >= frameWideness) {
        rect.height = drawableHeight;
        rect.width = static_cast<int>(std::lround(static_cast<double>(drawableHeight) * aspectWidth / aspectHeight));
    } else {
        rect.width = drawableWidth;
        rect.height = static_cast<int>(std::lround(static_cast<double>(drawableWidth) * aspectHeight / aspectWidth));
    }
    rect.width = std::clamp(rect.width, 1, drawableWidth);
    rect.height = std::clamp(rect.height, 1, drawableHeight);
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

void placeFrame(const FrameRect& frame, int drawableWidth, int drawableHeight, engine::GLView& view,
                engine::GLES2Renderer& renderer) {
    if (frame.width <= 0 || frame.height <= 0) return;
    view.setFrameSize(static_cast<float>(frame.width), static_cast<float>(frame.height));
    renderer.setFramePlacement(frame.x, frame.bottomIn(drawableHeight), drawableWidth, drawableHeight);
    renderer.setBorderColor(kBorderColor[0], kBorderColor[1], kBorderColor[2]);
}

}  // namespace desktop
