/*
 * Moves RGBA8 pictures between memory and PNG files through the stb libraries, with tightly packed
 * rows of width * 4 bytes.
 */
#include "engine/render/FrameImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

bool FrameImage::writePNG(const std::string& path) const {
    // The writer gets a bare pointer and reads width * height * 4 bytes, so the vector must hold
    // exactly that many.
    if (empty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
        log("FrameImage: nothing to write to %s", path.c_str());
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        log("FrameImage: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

FrameImage FrameImage::readPNG(const std::string& path) {
    FrameImage image;
    int channels = 0;
    // The final 4 makes the loader expand any source format to RGBA; channels receives the file's
    // own count and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data == nullptr) {
        log("FrameImage: cannot read %s: %s", path.c_str(), stbi_failure_reason());
        return FrameImage{};
    }
    image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
