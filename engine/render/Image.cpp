#include "engine/render/Image.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

bool startsWith(const uint8_t* data, size_t size, const uint8_t* signature, size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

bool isPngOrJpeg(const uint8_t* data, size_t size) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    return startsWith(data, size, kPng, sizeof kPng) || startsWith(data, size, kJpeg, sizeof kJpeg);
}

uint32_t bigEndian32(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Every chunk of a PNG lies within the data. The decoder sets memory aside
// for a chunk by the length it claims, before it reads it: a 70-byte file
// claiming a 2 GB chunk would take 2 GB.
bool pngChunksFit(const uint8_t* data, size_t size) {
    size_t at = 8;  // after the signature
    // Every chunk whose length and type are there must fit whole, the end
    // chunk included; a few stray bytes after the last one carry no claim.
    while (at + 8 <= size) {
        const uint64_t length = bigEndian32(data + at);
        if (length + 12 > size - at) return false;
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    return true;
}

// Why the picture's header is refused, or empty when it may be decoded.
std::string headerProblem(const uint8_t* data, size_t size, int& width, int& height) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return "no image data";
    // The decoder reads more formats than the engine ships; a picture of
    // any other kind is not ours.
    if (!isPngOrJpeg(data, size)) return "neither PNG nor JPEG";
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) != 1 || width <= 0 ||
        height <= 0) {
        return "unreadable header";
    }
    return std::string();
}

}  // namespace

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& sourceName) {
    int width = 0;
    int height = 0;
    const std::string problem = headerProblem(data, size, width, height);
    if (!problem.empty()) {
        log("Image: %s: %s", sourceName.c_str(), problem.c_str());
        return false;
    }
    // Sizing reads only the start of a file; decoding needs the whole of it.
    if (data[0] == 0x89 && !pngChunksFit(data, size)) {
        log("Image: %s: a PNG chunk runs past the end of the data", sourceName.c_str());
        return false;
    }
    // The header's claim decides the memory decoding takes, before any is.
    if (width > kMaxSide || height > kMaxSide || static_cast<int64_t>(width) * height > kMaxPixels) {
        log("Image: %s: %d x %d pixels is beyond the limit (%d a side, %lld in all)", sourceName.c_str(), width, height,
            kMaxSide, static_cast<long long>(kMaxPixels));
        return false;
    }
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
    return headerProblem(data, size, width, height).empty();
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
