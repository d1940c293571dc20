#pragma once

#include <string>

#include "engine/render/FrameImage.h"

namespace engine {

// Reads back what the current GL framebuffer shows.
class Screenshot {
public:
    // The lower-left width x height pixels, turned top row first, alpha forced
    // opaque (the window's alpha channel is not part of the picture).
    static FrameImage capture(int width, int height);
    static bool saveTo(const std::string& path, int width, int height);
};

}  // namespace engine
