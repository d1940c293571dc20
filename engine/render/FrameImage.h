#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture, top row first (the order image files use).
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    // PNG file I/O; failures give false / an empty image and one log line.
    bool writePNG(const std::string& path) const;
    static FrameImage readPNG(const std::string& path);
};

}  // namespace engine
