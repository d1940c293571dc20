/*
 * Holds one picture through its stages: encoded bytes, a decode running on a worker, finished
 * pixels, or just a path whose file must be read again. Which stage applies follows from encoded_,
 * pending_ and released_, and getPixels() moves whichever one it finds to finished pixels. These
 * members are mutable because const callers trigger that work. No lock guards them, and the
 * workers touch only their own copies, so the texture's methods belong on one thread.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image, const std::string& path) {
    return initAndAutorelease(new Texture2D(), [&](Texture2D* texture) {
        texture->width_ = image.getWidth();
        texture->height_ = image.getHeight();
        texture->pixels_ = image.getPixels();
        texture->path_ = path;
        return true;
    });
}

Texture2D* Texture2D::createWithEncodedImage(std::vector<uint8_t> encoded, int width, int height,
                                             const std::string& path, DecodeStart start) {
    return initAndAutorelease(new Texture2D(), [&](Texture2D* texture) {
        texture->width_ = width;
        texture->height_ = height;
        texture->path_ = path;
        texture->fromFile_ = true;
        if (start == DecodeStart::WhenUsed) {
            // Until something takes it, the picture costs nothing but its name:
            // its file is read again when it is first needed.
            texture->released_ = true;
            texture->waitingForUse_ = true;
        } else {
            texture->encoded_ = std::move(encoded);
            texture->startDecoding();
        }
        return true;
    });
}

bool Texture2D::isLarge(size_t encodedBytes) const {
    // Either limit is enough: a 256 x 192 picture has exactly 49152 pixels and counts as large
    // even if its file is only a few kilobytes.
    const long pixels = static_cast<long>(width_) * static_cast<long>(height_);
    return encodedBytes >= kBackgroundDecodeBytes || pixels >= kBackgroundDecodePixels;
}

void Texture2D::startDecoding() const {
    // A waiting picture holds no bytes to measure, so it is read here on the calling thread and
    // decoded on a worker whatever its size.
    if (waitingForUse_) {
        decodeFileAgain();
        return;
    }
    if (!encoded_.empty() && isLarge(encoded_.size())) {
        decodeOnWorker(std::move(encoded_));
        // A moved-from vector has unspecified contents. It must be empty, because isDecoded() and
        // getPixels() take a non-empty encoded_ as work still to do.
        encoded_.clear();
        encoded_.shrink_to_fit();
    }
}

Texture2D::~Texture2D() {
    // The GL renderer owns the uploaded copy; a stale handle from a lost
    // context is reset to 0 by TextureCache::reloadAllTextures first.
    if (rendererHandle_ != 0) {
        GLStateCache::deleteTexture(rendererHandle_);
    }
}

void Texture2D::releasePixels() {
    // A decode still running or not yet started is left alone, and a second call finds released_
    // set and changes nothing.
    if (!fromFile_ || !isDecoded()) {
        return;
    }
    pixels_.clear();
    pixels_.shrink_to_fit();
    released_ = true;
}

// The future comes from std::async, so destroying or overwriting it blocks until its worker has
// finished.
void Texture2D::decodeOnWorker(std::vector<uint8_t> encoded) const {
    // The worker owns its copy of everything it reads.
    pending_ = std::async(std::launch::async, [data = std::move(encoded), width = width_, height = height_,
                                               path = path_] { return decode(data, width, height, path); });
}

void Texture2D::decodeAgainInBackground() {
    // A waiting picture is also marked released_, but nothing has taken it yet, so it stays
    // unread.
    if (released_ && !waitingForUse_) {
        decodeFileAgain();
    }
}

void Texture2D::decodeFileAgain() const {
    // Both flags drop before the read, so a missing file is tried once and not on every
    // getPixels(). The empty buffer still goes to decode(), which returns a buffer of the full
    // size.
    released_ = false;
    waitingForUse_ = false;
    std::vector<uint8_t> encoded;
    if (!FileUtils::getInstance()->readFile(path_, encoded)) {
        log("Texture2D: %s cannot be read again", path_.c_str());
    }
    decodeOnWorker(std::move(encoded));
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    // This comes first because it fills pending_, which the next step then waits for.
    if (released_) {
        decodeFileAgain();
    }
    if (pending_.valid()) {
        // get() also makes pending_ invalid, so later calls go straight to pixels_.
        pixels_ = pending_.get();
    } else if (!encoded_.empty()) {
        pixels_ = decode(encoded_, width_, height_, path_);
        encoded_.clear();
        encoded_.shrink_to_fit();
    }
    return pixels_;
}

std::vector<uint8_t> Texture2D::decode(const std::vector<uint8_t>& encoded, int width, int height,
                                       const std::string& path) {
    Image image;
    // Four bytes per pixel: a 2 x 3 picture must give 24 bytes, and any other result counts as a
    // failed decode.
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (image.initWithImageData(encoded.data(), encoded.size(), path) && image.getPixels().size() == expected) {
        image.premultiplyAlpha();
        return std::move(image.getPixels());
    }
    // Sizes stay as announced, so frames cut from it stay valid: they just
    // show nothing.
    log("Texture2D: %s shows as transparent", path.c_str());
    return std::vector<uint8_t>(expected, 0);
}

}  // namespace engine
