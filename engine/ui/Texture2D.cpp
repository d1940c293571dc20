#include "engine/ui/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/ui/Image.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image, const std::string& path) {
    auto* texture = new Texture2D();
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    texture->pixels_ = image.getPixels();
    texture->path_ = path;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithEncodedImage(std::vector<uint8_t> encoded, int width, int height,
                                             const std::string& path) {
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->encoded_ = std::move(encoded);
    texture->path_ = path;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    // The GL renderer owns the uploaded copy; a stale handle from a lost
    // context is reset to 0 by TextureCache::reloadAllTextures first.
    if (rendererHandle_ != 0) {
        GLStateCache::deleteTexture(rendererHandle_);
    }
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (!encoded_.empty()) decode();
    return pixels_;
}

void Texture2D::decode() const {
    Image image;
    const size_t expected = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    if (image.initWithImageData(encoded_.data(), encoded_.size(), path_) && image.getPixels().size() == expected) {
        image.premultiplyAlpha();
        pixels_ = std::move(image.getPixels());
    } else {
        // Sizes stay as announced, so frames cut from it stay valid: they
        // just show nothing.
        log("Texture2D: %s shows as transparent", path_.c_str());
        pixels_.assign(expected, 0);
    }
    encoded_.clear();
    encoded_.shrink_to_fit();
}

}  // namespace engine
