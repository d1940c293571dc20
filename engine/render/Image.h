#pragma once
// A decoded picture: RGBA8 pixels, rows top to bottom. PNG and JPEG are
// decoded with stb_image, and nothing else; colours can be premultiplied by
// alpha for upload. A picture whose header claims more than kMaxSide pixels
// a side or kMaxPixels in all is refused before decoding, with one line.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = 4096 * 4096;

    // `sourceName` only names the input in the log line written on failure.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& sourceName);
    // A file under the resources root (see FileUtils) or an absolute path.
    bool initWithImageFile(const std::string& filename);
    void initWithPixels(int width, int height, std::vector<uint8_t> rgba);
    // Reads only the size from the header of a PNG or JPEG picture (no
    // decoding, no limit applied).
    static bool readSize(const uint8_t* data, size_t size, int& width, int& height);

    void premultiplyAlpha();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    std::vector<uint8_t>& getPixels() { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
