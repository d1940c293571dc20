#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "platform/TempResources.h"
#include "ui/UiFixtures.h"

using engine::Texture2D;
using engine::TextureCache;
using testsupport::LogCapture;
using testsupport::Rgba;
using testsupport::TempResources;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
    }
    TempResources res;
};

}  // namespace

TEST_F(TextureCacheTest, DecodesPngWithPremultipliedAlphaAndKeepsThePixels) {
    // Row 0: opaque red, half-transparent white; row 1: clear green, opaque blue.
    res.write(
        "pic.png", testsupport::encodeImage(2, 2, [](int x, int y) {
            const Rgba table[2][2] = {{{255, 0, 0, 255}, {255, 255, 255, 128}}, {{0, 255, 0, 0}, {0, 0, 255, 255}}};
            return table[y][x];
        }));
    Texture2D* texture = TextureCache::getInstance()->addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPath(), res.root() + "/pic.png");
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 128, 128, 128, 128,  // first row first
                                           0,   0, 0, 0,   0,   0,   255, 255};
    EXPECT_EQ(texture->getPixels(), expected);
    EXPECT_EQ(texture->getRendererHandle(), 0u);
}

TEST_F(TextureCacheTest, DecodesJpeg) {
    res.write("bg_back.jpg", testsupport::encodeImage(
                                 16, 8,
                                 [](int, int) {
                                     return Rgba{200, 100, 50, 255};
                                 },
                                 true));
    Texture2D* texture = TextureCache::getInstance()->addImage("bg_back.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    EXPECT_NEAR(texture->getPixels()[0], 200, 4);
    EXPECT_EQ(texture->getPixels()[3], 255);
}

TEST_F(TextureCacheTest, ABackgroundSmallOnDiskButLargeInPixelsDecodesOnItsWorker) {
    // One colour compresses to almost nothing, yet the picture has more
    // pixels than the game thread should decode in a frame.
    constexpr int kWidth = 320, kHeight = 240;
    static_assert(static_cast<long>(kWidth) * kHeight >= Texture2D::kBackgroundDecodePixels, "large in pixels");
    const std::vector<uint8_t> jpeg = testsupport::encodeImage(
        kWidth, kHeight,
        [](int, int) {
            return Rgba{40, 120, 220, 255};
        },
        true);
    ASSERT_LT(jpeg.size(), Texture2D::kBackgroundDecodeBytes);
    res.write("bg_wide.jpg", jpeg);
    Texture2D* texture = TextureCache::getInstance()->addImage("bg_wide.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isDecoded());
    const std::vector<uint8_t>& pixels = texture->getPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4u);
    const size_t last = pixels.size() - 4;
    EXPECT_NEAR(pixels[last], 40, 4);
    EXPECT_NEAR(pixels[last + 1], 120, 4);
    EXPECT_NEAR(pixels[last + 2], 220, 4);
    EXPECT_EQ(pixels[last + 3], 255);
}

TEST_F(TextureCacheTest, LoadsEachFileOnceUnderAnySpellingOfItsName) {
    res.write("btns/a.png", testsupport::solidPng(4, 4));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("btns/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage("./btns//a.png"), first);
    EXPECT_EQ(cache->addImage(res.root() + "/btns/a.png"), first);
    EXPECT_EQ(cache->getTextureForKey("btns/a.png"), first);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("btns/never.png"), nullptr);
}

namespace {

// A 24-bit BMP of `bytes` bytes whose header claims width x height pixels.
std::vector<uint8_t> bmpClaiming(uint32_t width, uint32_t height, size_t bytes) {
    std::vector<uint8_t> bmp(bytes, 0);
    const auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes));
    put32(10, 54);  // pixels follow the two headers
    put32(14, 40);  // BITMAPINFOHEADER
    put32(18, width);
    put32(22, height);
    bmp[26] = 1;   // planes
    bmp[28] = 24;  // bits per pixel
    return bmp;
}

}  // namespace

TEST(Image, OnlyPngAndJpegWithinTheSizeLimitAreDecoded) {
    // A PNG whose header claims a size beyond the limit; its body is of a 1 x 1 picture.
    const auto pngClaiming = [](uint32_t width, uint32_t height) {
        std::vector<uint8_t> png = testsupport::solidPng(1, 1);
        for (int i = 0; i < 4; ++i) {  // IHDR width and height, big-endian
            png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
            png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
        }
        return png;
    };
    // The first chunk after the header chunk (IDAT) claiming `length` bytes.
    const auto withChunkLength = [](std::vector<uint8_t> png, uint32_t length) {
        for (int i = 0; i < 4; ++i) png[33 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        return png;
    };
    // Refused inputs are refused before the decoder sees them: the one log
    // line gives the reason (the decoder's own failure would say otherwise).
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* refusal;  // null: decoded
    };
    const char* const kNotOurs = "neither PNG nor JPEG";
    const char* const kTooLarge = "beyond the limit";
    const char* const kChunkOverrun = "chunk runs past the end";
    const Case cases[] = {
        {"a PNG", testsupport::solidPng(3, 2), nullptr},
        {"a 155-byte BMP claiming 12,713,986 x 5 pixels", bmpClaiming(12713986, 5, 155), kNotOurs},
        {"a whole 1 x 1 BMP", bmpClaiming(1, 1, 58), kNotOurs},
        {"a GIF", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}, kNotOurs},
        {"a PNG wider than the limit", pngClaiming(engine::Image::kMaxSide + 1, 1), kTooLarge},
        {"a PNG of more pixels than the limit", pngClaiming(8000, 8000), kTooLarge},
        // The decoder would set 2 GB aside for the chunk before reading it.
        {"a PNG whose chunk claims more bytes than follow", withChunkLength(testsupport::solidPng(1, 1), 0x7f000000u),
         kChunkOverrun},
        // The same with the data ending right after that chunk's length and type.
        {"a PNG ending in a chunk header that claims more bytes",
         [&] {
             std::vector<uint8_t> png = withChunkLength(testsupport::solidPng(1, 1), 0x7f000000u);
             png.resize(33 + 8);
             return png;
         }(),
         kChunkOverrun},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        engine::Image image;
        EXPECT_EQ(image.initWithImageData(c.bytes.data(), c.bytes.size(), c.name), c.refusal == nullptr) << c.name;
        if (c.refusal == nullptr) {
            EXPECT_TRUE(logs.lines().empty()) << c.name;
            EXPECT_EQ(image.getPixels().size(), 3u * 2u * 4u);
        } else {
            ASSERT_EQ(logs.lines().size(), 1u) << c.name;
            EXPECT_NE(logs.lines()[0].find(c.refusal), std::string::npos) << c.name << ": " << logs.lines()[0];
        }
    }
}

TEST_F(TextureCacheTest, FilesWithoutAPictureHeaderGiveNullAndOneLogLine) {
    res.write("text.png", std::string("this is not a picture"));
    res.write("empty.png", std::string());
    res.write("header_only.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    // A damaged header announcing 16000 x 16000 pixels must not lead to a
    // gigabyte being set aside for a picture that never comes.
    std::vector<uint8_t> huge = testsupport::solidPng(1, 1);
    for (size_t at : {16u, 20u}) {  // IHDR width and height, big-endian
        huge[at] = 0x00, huge[at + 1] = 0x00, huge[at + 2] = 0x3E, huge[at + 3] = 0x80;
    }
    res.write("huge.png", huge);
    res.write("bitmap.png", bmpClaiming(1, 1, 58));  // a picture of another kind under a PNG name
    for (const char* name :
         {"missing.png", "text.png", "empty.png", "header_only.png", "huge.png", "bitmap.png", "../escape.png"}) {
        LogCapture logs;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PixelsAreDecodedOnFirstUseAndABrokenBodyShowsTransparent) {
    const std::vector<uint8_t> png = testsupport::solidPng(8, 6, Rgba{10, 20, 30, 255});
    res.write("good.png", png);
    res.write("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));

    Texture2D* good = TextureCache::getInstance()->addImage("good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(good->isDecoded());
    EXPECT_EQ(good->getPixels().size(), 8u * 6u * 4u);
    EXPECT_TRUE(good->isDecoded());
    EXPECT_EQ(good->getPixels()[2], 30);

    LogCapture logs;
    Texture2D* truncated = TextureCache::getInstance()->addImage("truncated.png");
    ASSERT_NE(truncated, nullptr);  // the header is intact
    EXPECT_EQ(truncated->getPixelsWide(), 8);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(truncated->getPixels(), std::vector<uint8_t>(8u * 6u * 4u, 0));
    EXPECT_EQ(truncated->getPixels().size(), 8u * 6u * 4u);
    EXPECT_EQ(logs.lines().size(), 2u);  // what failed, and that it shows transparent
}

TEST_F(TextureCacheTest, ReleasedPixelsAreDecodedAgainFromTheFile) {
    // After the upload only the GL driver needs the pixels; asking again (a
    // new GL context) decodes the same picture from the file.
    auto gradient = [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 20), 90, static_cast<uint8_t>(255 - x)};
    };
    res.write("sheet.png", testsupport::encodeImage(16, 12, gradient));
    const std::string gonePath = res.write("gone.png", testsupport::solidPng(4, 4, Rgba{9, 9, 9, 255}));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* sheet = cache->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    const std::vector<uint8_t> first = sheet->getPixels();
    ASSERT_EQ(first.size(), 16u * 12u * 4u);

    sheet->releasePixels();
    EXPECT_FALSE(sheet->isDecoded());
    EXPECT_EQ(sheet->getPixelsWide(), 16);
    EXPECT_EQ(sheet->getPixelsHigh(), 12);
    EXPECT_EQ(sheet->getPixels(), first);
    EXPECT_TRUE(sheet->isDecoded());

    // A new GL context: released pictures start decoding again at once.
    sheet->releasePixels();
    cache->reloadAllTextures();
    EXPECT_FALSE(sheet->isDecoded());
    EXPECT_EQ(sheet->getPixels(), first);

    // A file that vanished meanwhile shows transparent, with log lines, at
    // the size it had.
    Texture2D* gone = cache->addImage("gone.png");
    ASSERT_NE(gone, nullptr);
    ASSERT_EQ(gone->getPixels()[0], 9);
    gone->releasePixels();
    ASSERT_EQ(std::remove(gonePath.c_str()), 0);
    LogCapture logs;
    EXPECT_EQ(gone->getPixels(), std::vector<uint8_t>(4u * 4u * 4u, 0));
    EXPECT_FALSE(logs.lines().empty());

    // Pixels made in memory have no file to come back from: they stay.
    Texture2D* white = cache->getWhiteTexture();
    white->releasePixels();
    EXPECT_TRUE(white->isDecoded());
    EXPECT_EQ(white->getPixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST_F(TextureCacheTest, LargePicturesDecodeOnAWorkerAndWaitWhenAskedEarly) {
    // Noise does not compress, so the file is well above the worker threshold.
    auto noise = [](int x, int y) {
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
        return Rgba{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), 255};
    };
    const std::vector<uint8_t> png = testsupport::encodeImage(256, 256, noise);
    ASSERT_GE(png.size(), Texture2D::kBackgroundDecodeBytes);
    res.write("Scenes/big.png", png);
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    res.write("Scenes/big_cut.png", cut);

    Texture2D* big = TextureCache::getInstance()->addImage("Scenes/big.png");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getPixelsWide(), 256);
    const std::vector<uint8_t>& pixels = big->getPixels();
    EXPECT_TRUE(big->isDecoded());
    ASSERT_EQ(pixels.size(), 256u * 256u * 4u);
    const Rgba expected = noise(17, 200);
    const size_t at = (200u * 256u + 17u) * 4u;
    EXPECT_EQ(pixels[at], expected.r);
    EXPECT_EQ(pixels[at + 2], expected.b);

    LogCapture logs;
    Texture2D* cutTexture = TextureCache::getInstance()->addImage("Scenes/big_cut.png");
    ASSERT_NE(cutTexture, nullptr);
    EXPECT_EQ(cutTexture->getPixels(), std::vector<uint8_t>(256u * 256u * 4u, 0));
    EXPECT_EQ(logs.lines().size(), 2u);

    // A texture dropped before anyone asked for its pixels waits for its worker.
    ASSERT_NE(TextureCache::getInstance()->addImage("Scenes/big.png"), nullptr);
    TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_NE(TextureCache::getInstance()->addImage("Scenes/big_cut.png"), nullptr);
    TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
}

TEST_F(TextureCacheTest, SeveralLargePicturesDecodeAtOnceEachIntoItsOwnPixels) {
    // Sheets registered together decode side by side on their workers while
    // the game thread goes on loading; every texture must end up with its
    // own picture, whatever order the pixels are asked for in.
    constexpr int kCount = 6;
    auto noise = [](int seed) {
        return [seed](int x, int y) {
            uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                         static_cast<uint32_t>(seed) * 83492791u;
            return Rgba{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), 255};
        };
    };
    for (int i = 0; i < kCount; ++i) {
        const std::vector<uint8_t> png = testsupport::encodeImage(200, 160, noise(i));
        ASSERT_GE(png.size(), Texture2D::kBackgroundDecodeBytes);
        res.write("Scenes/sheet" + std::to_string(i) + ".png", png);
    }
    std::vector<Texture2D*> textures;
    for (int i = 0; i < kCount; ++i) {
        textures.push_back(TextureCache::getInstance()->addImage("Scenes/sheet" + std::to_string(i) + ".png"));
        ASSERT_NE(textures.back(), nullptr);
    }
    for (int i = kCount - 1; i >= 0; --i) {
        const std::vector<uint8_t>& pixels = textures[static_cast<size_t>(i)]->getPixels();
        ASSERT_EQ(pixels.size(), 200u * 160u * 4u);
        for (int probe = 0; probe < 20; ++probe) {
            const int x = (probe * 37) % 200, y = (probe * 53) % 160;
            const Rgba expected = noise(i)(x, y);
            const size_t at = (static_cast<size_t>(y) * 200u + static_cast<size_t>(x)) * 4u;
            ASSERT_EQ(pixels[at], expected.r) << "sheet " << i << " at " << x << "," << y;
            ASSERT_EQ(pixels[at + 1], expected.g) << "sheet " << i << " at " << x << "," << y;
        }
    }
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    res.write("kept.png", testsupport::solidPng(2, 2));
    res.write("dropped.png", testsupport::solidPng(2, 2));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* kept = cache->addImage("kept.png");
    ASSERT_NE(cache->addImage("dropped.png"), nullptr);
    kept->retain();
    engine::AutoreleasePool::getInstance()->clear();

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    kept->release();
}

TEST_F(TextureCacheTest, ReloadForgetsRendererHandlesOfEveryTexture) {
    res.write("a.png", testsupport::solidPng(2, 2));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("a.png");
    Texture2D* white = cache->getWhiteTexture();
    a->setRendererHandle(7);
    white->setRendererHandle(8);
    std::vector<Texture2D*> seen;
    cache->forEachTexture([&](Texture2D* t) { seen.push_back(t); });
    EXPECT_EQ(seen, (std::vector<Texture2D*>{a, white}));

    cache->reloadAllTextures();
    EXPECT_EQ(a->getRendererHandle(), 0u);
    EXPECT_EQ(white->getRendererHandle(), 0u);
    EXPECT_EQ(a->getPixels().size(), 16u);  // pixels stay for the new upload
}

TEST_F(TextureCacheTest, WhiteTextureIsOneOpaqueWhitePixelThatSurvivesRemoval) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* white = cache->getWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getPixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
    engine::AutoreleasePool::getInstance()->clear();
    cache->removeAllTextures();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getWhiteTexture(), white);
}
