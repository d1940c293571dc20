#pragma once
// A picture ready for drawing: RGBA8 pixels with premultiplied alpha for the
// renderer to upload. The renderer stores its own handle in the slot below;
// 0 = not uploaded. Once uploaded, a picture from a file lets go of its
// pixels (the GL driver has its own copy) and decodes the file again when
// they are asked for later, e.g. to upload again after a lost GL context.
//
// A texture made from a file knows its size from the file's header at once
// and decodes its pixels apart from the caller: large pictures (sprite
// sheets, backgrounds) on a worker thread, small ones when first asked for.
// A large picture starts decoding at creation, or (DecodeStart::WhenUsed,
// how sprite sheets are registered) when the first sprite, skin or particle
// system takes it: a sheet the first screen never shows then costs only its
// size and name (its file is read again when it is first needed). getPixels() waits for a decode still running, so the
// first frame rarely waits.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // Autoreleased; `path` names the texture (the full path for files).
    static Texture2D* createWithImage(const Image& image, const std::string& path);
    enum class DecodeStart { AtOnce, WhenUsed };
    // Autoreleased; `encoded` is a PNG or JPEG whose header gave the size.
    static Texture2D* createWithEncodedImage(std::vector<uint8_t> encoded, int width, int height,
                                             const std::string& path, DecodeStart start = DecodeStart::AtOnce);
    // Encoded pictures at least this large, or of at least this many pixels
    // (a well-compressed JPEG background is small on disk but slow to
    // decode), start decoding on a worker.
    static constexpr size_t kBackgroundDecodeBytes = 64 * 1024;
    static constexpr long kBackgroundDecodePixels = 48 * 1024;
    // Larger sides are refused: no GL texture takes them, and a damaged
    // header must not set aside gigabytes.
    static constexpr int kMaxPixelsPerSide = 8192;
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in design points (one pixel is one point).
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // width x height x 4 bytes, rows top to bottom. Decodes on first use; a
    // picture that fails to decode then reads as transparent (one log line).
    const std::vector<uint8_t>& getPixels() const;
    // Whether getPixels() would return without decoding or waiting.
    bool isDecoded() const { return encoded_.empty() && !pending_.valid() && !released_; }
    // A node is about to draw this picture: a large one still waiting for
    // its first use starts decoding on a worker now. Does nothing otherwise.
    void startDecoding() const;
    // Made with DecodeStart::WhenUsed and not taken yet: neither the file's
    // bytes nor pixels are held, and nothing decodes.
    bool isWaitingForUse() const { return waitingForUse_; }
    // Drops the decoded pixels of a picture made from a file (size and path
    // stay); the next getPixels() reads and decodes the file again. Pictures
    // made from pixels in memory keep them: there is nothing to decode.
    void releasePixels();
    // After releasePixels(): reads the file now and decodes it on a worker,
    // so textures needed again (a new GL context) decode side by side rather
    // than one after another in the next frame. Does nothing otherwise.
    void decodeAgainInBackground();
    bool hasPremultipliedAlpha() const { return true; }
    const std::string& getPath() const { return path_; }

    unsigned getRendererHandle() const { return rendererHandle_; }
    void setRendererHandle(unsigned handle) { rendererHandle_ = handle; }

private:
    Texture2D() = default;
    static std::vector<uint8_t> decode(const std::vector<uint8_t>& encoded, int width, int height,
                                       const std::string& path);
    // Starts decoding `encoded` on a worker; getPixels() collects it.
    void decodeOnWorker(std::vector<uint8_t> encoded) const;
    // Reads the released picture's file and starts decoding it on a worker.
    void decodeFileAgain() const;

    bool isLarge(size_t encodedBytes) const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable std::vector<uint8_t> encoded_;               // until decoded or handed to a worker
    mutable std::future<std::vector<uint8_t>> pending_;  // large pictures, until collected
    bool fromFile_ = false;
    mutable bool released_ = false;       // pixels dropped after upload; decode the file again
    mutable bool waitingForUse_ = false;  // DecodeStart::WhenUsed, nothing took it yet
    std::string path_;
    unsigned rendererHandle_ = 0;
};

}  // namespace engine
