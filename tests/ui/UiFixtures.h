/*
 * Builds encoded pictures in memory from a function that gives the colour of each pixel.
 * encodeImage fills an RGBA buffer and passes it to stb_image_write, whose callback collects the
 * file bytes; solidPng is the one-colour shortcut to it.
 */
#pragma once
// Pictures written by the tests themselves (PNG and JPEG through
// stb_image_write), so every fixture is visible in the test that uses it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace testsupport {

struct Rgba {
    uint8_t r, g, b, a;
};

// Calls pixel once per position, rows from the top. JPEG is lossy and drops alpha, so exact colour
// checks need the PNG form.
inline std::vector<uint8_t> encodeImage(int width, int height, const std::function<Rgba(int x, int y)>& pixel,
                                        bool jpeg = false) {
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba p = pixel(x, y);
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            raw[i] = p.r;
            raw[i + 1] = p.g;
            raw[i + 2] = p.b;
            raw[i + 3] = p.a;
        }
    }
    std::vector<uint8_t> out;
    // stb_image_write may deliver a file in several pieces, so the callback appends to the vector
    // rather than replacing its contents.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (jpeg) {
        stbi_write_jpg_to_func(sink, &out, width, height, 4, raw.data(), 95);
    } else {
        stbi_write_png_to_func(sink, &out, width, height, 4, raw.data(), width * 4);
    }
    return out;
}

inline std::vector<uint8_t> solidPng(int width, int height, Rgba colour = {255, 255, 255, 255}) {
    return encodeImage(width, height, [colour](int, int) { return colour; });
}

}  // namespace testsupport
