#include "engine/render/Image.h"

#include <climits>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& sourceName) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        log("Image: %s: no image data", sourceName.c_str());
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        log("Image: %s: cannot decode (%s)", sourceName.c_str(), stbi_failure_reason());
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return true;
}

bool Image::initWithImageFile(const std::string& filename) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->readFile(filename, bytes)) {
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), filename);
}

bool Image::readSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 1 && width > 0 &&
           height > 0;
}

void Image::initWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

void Image::premultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned alpha = pixels_[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Rounded x * a / 255.
            unsigned product = pixels_[i + c] * alpha + 128;
            pixels_[i + c] = static_cast<uint8_t>((product + (product >> 8)) >> 8);
        }
    }
}

}  // namespace engine
