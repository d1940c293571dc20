#include "engine/ui/Texture2D.h"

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

Texture2D::~Texture2D() {
    // The GL renderer owns the uploaded copy; a stale handle from a lost
    // context is reset to 0 by TextureCache::reloadAllTextures first.
    if (rendererHandle_ != 0) {
        GLStateCache::deleteTexture(rendererHandle_);
    }
}

}  // namespace engine
