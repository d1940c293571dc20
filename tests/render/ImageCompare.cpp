/*
 * Helpers for judging drawn frames: one gives the path for a drawn picture, one measures how far
 * two pictures differ, and one cuts out a rectangle. They keep no state and make no test
 * assertions, so the caller decides what difference is acceptable.
 */
#include "ImageCompare.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

std::string actualImagePath(const std::string& name) {
    const char* binary = std::getenv("ORCHARDPOP_BINARY_DIR");
    std::string folder = std::string(binary != nullptr ? binary : ORCHARDPOP_BINARY_DIR) + "/render-actual";
    // The result is ignored because the folder usually exists already; its parent must exist, as
    // mkdir creates one level only.
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}

ImageDifference compareImages(const engine::FrameImage& actual, const engine::FrameImage& expected, int tolerance) {
    ImageDifference d;
    d.sameSize = actual.width == expected.width && actual.height == expected.height && !actual.empty();
    // The byte loop below indexes both images alike, so it may run only on equal sizes.
    if (!d.sameSize) return d;
    size_t over = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int pixelMax = 0;
        for (size_t c = 0; c < 4; ++c) {
            pixelMax = std::max(pixelMax, std::abs(int(actual.rgba[i + c]) - int(expected.rgba[i + c])));
        }
        d.maxChannelDifference = std::max(d.maxChannelDifference, pixelMax);
        // A pixel counts once, however many of its channels are off.
        if (pixelMax > tolerance) ++over;
    }
    d.fractionOverTolerance = static_cast<double>(over) / (actual.rgba.size() / 4);
    return d;
}

engine::FrameImage cropImage(const engine::FrameImage& image, int x, int y, int width, int height) {
    engine::FrameImage part;
    // A rectangle that is not wholly inside gives an empty image, not a clipped one.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > image.width || y + height > image.height)
        return part;
    part.width = width;
    part.height = height;
    part.rgba.reserve(static_cast<size_t>(width) * height * 4);
    for (int row = y; row < y + height; ++row) {
        const uint8_t* start = image.pixel(x, row);
        part.rgba.insert(part.rgba.end(), start, start + static_cast<size_t>(width) * 4);
    }
    return part;
}
