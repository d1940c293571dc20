// Pictures: decoded, or refused by their header, within the size limit.
#include "engine/render/Image.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::silenceLogs();
    engine::Image image;
    int width = 0;
    int height = 0;
    const bool sized = engine::Image::readSize(data, size, width, height);
    if (image.initWithImageData(data, size, "fuzz")) {
        // A picture that decodes must have had a readable size; the reverse is not required.
        fuzzing::require(sized);
        // Widened before multiplying, since 65536 x 65536 overflows an int.
        fuzzing::require(static_cast<int64_t>(image.getWidth()) * image.getHeight() <= engine::Image::kMaxPixels);
        // Four bytes per pixel: 64 x 64 gives 16384.
        fuzzing::require(image.getPixels().size() == static_cast<size_t>(image.getWidth()) * image.getHeight() * 4);
    }
    return 0;
}
