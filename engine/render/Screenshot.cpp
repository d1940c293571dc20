/*
 * Copies pixels from the bound framebuffer through a temporary buffer, because glReadPixels
 * delivers the bottom row first; saveTo hands the result on to be written as a PNG.
 */
#include "engine/render/Screenshot.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

FrameImage Screenshot::capture(int width, int height) {
    FrameImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(stride * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 comes from row 2 of the buffer and row 2 from row 0.
        std::memcpy(&image.rgba[row * stride], &bottomUp[(height - 1 - row) * stride], stride);
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::saveTo(const std::string& path, int width, int height) {
    return capture(width, height).writePNG(path);
}

}  // namespace engine
