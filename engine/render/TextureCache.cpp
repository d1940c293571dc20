/*
 * Maps full paths to shared textures, so different spellings of a name that resolve to one file
 * give one texture. addImage() resolves the path, looks it up, and only on a miss reads enough of
 * the file to learn the picture's size; decoding is left to Texture2D. The white texture lives
 * outside the map, which keeps it clear of the removal methods. After a lost context
 * reloadAllTextures() walks both.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Enough for a PNG's header, and for a JPEG's size in all but unusual files.
constexpr size_t kHeaderBytes = 64 * 1024;

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& filename, Texture2D::DecodeStart start) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    // On a hit `start` has no effect: a texture still waiting for its first use goes on waiting.
    if (found != textures_.end()) {
        return found->second.get();
    }
    // A picture decoded only when first used needs nothing but its size now,
    // which its header tells; the whole file is read when the header lies
    // further in (a JPEG after large metadata).
    const bool headerOnly = start == Texture2D::DecodeStart::WhenUsed;
    std::vector<uint8_t> encoded;
    if (!FileUtils::getInstance()->readFile(fullPath, encoded, headerOnly ? kHeaderBytes : static_cast<size_t>(-1))) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    bool sized = Image::readSize(encoded.data(), encoded.size(), width, height);
    // A result of exactly 65536 bytes means the file may go on past the limit, so it is read in
    // full. A 10 KB file arrives whole the first time, and reading it again could not help.
    if (!sized && headerOnly && encoded.size() == kHeaderBytes &&
        FileUtils::getInstance()->readFile(fullPath, encoded)) {
        sized = Image::readSize(encoded.data(), encoded.size(), width, height);
    }
    if (!sized) {
        log("TextureCache: %s is not a PNG or JPEG picture", fullPath.c_str());
        return nullptr;
    }
    if (width > Texture2D::kMaxPixelsPerSide || height > Texture2D::kMaxPixelsPerSide) {
        log("TextureCache: %s claims %d x %d pixels, more than %d a side", fullPath.c_str(), width, height,
            Texture2D::kMaxPixelsPerSide);
        return nullptr;
    }
    // With WhenUsed the texture does not keep these bytes, so a partly read file never reaches the
    // decoder.
    Texture2D* texture = Texture2D::createWithEncodedImage(std::move(encoded), width, height, fullPath, start);
    textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    if (filename.empty()) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

Texture2D* TextureCache::getWhiteTexture() {
    if (!white_) {
        Image image;
        // Opaque white is the same with or without premultiplied alpha, so the pixels need no
        // conversion.
        image.initWithPixels(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
        white_ = Texture2D::createWithImage(image, "<white>");
    }
    return white_.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. Erasing it destroys the texture, and with it
        // any GL name it still has.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    // Holders of the texture keep it alive, but a later addImage() for this path then makes a
    // second, separate texture.
    textures_.erase(fullPath);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

// `visit` must not remove textures from the cache, because the loop stands on the entry being
// visited.
void TextureCache::forEachTexture(const std::function<void(Texture2D*)>& visit) const {
    for (const auto& entry : textures_) {
        visit(entry.second.get());
    }
    if (white_) {
        visit(white_.get());
    }
}

void TextureCache::reloadAllTextures() {
    forEachTexture([](Texture2D* texture) {
        // The handle has to go first: a destructor that ran with the old number could delete an
        // unrelated texture in the new context.
        texture->setRendererHandle(0);
        texture->decodeAgainInBackground();
    });
}

}  // namespace engine
