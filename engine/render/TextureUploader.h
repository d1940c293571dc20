#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace engine {

class Texture2D;

// Puts textures on the GPU the first time they are drawn, from the pixels
// the Texture2D keeps, and records the GL name in its renderer handle.
class TextureUploader {
public:
    // The GL name of the texture, uploading it first when it has none.
    // nullptr gives a 1x1 white texture owned by the uploader.
    unsigned glNameFor(Texture2D* texture);

    // Called once per frame: when the context generation changed, every kept
    // handle is stale, so all textures are marked for upload again.
    void checkContext();

    size_t uploadsSinceReset() const { return uploads_; }
    void resetUploadCount() { uploads_ = 0; }

    // Creates a GL texture from premultiplied RGBA8 pixels (linear filter,
    // clamped: GLES 2 needs both for sizes that are not powers of two).
    static unsigned upload(const uint8_t* rgba, int width, int height);

private:
    std::unordered_set<std::string> unusable_;
    unsigned white_ = 0;
    uint32_t generation_ = 0;
    size_t uploads_ = 0;
};

}  // namespace engine
