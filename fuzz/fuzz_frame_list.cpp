// Sprite-sheet frame lists: read from a file as the game does, next to a
// small picture the frames must lie in.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzInput.h"

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    // Truncation matters because each input reuses the same path: a shorter one must not keep the
    // tail of a longer one before it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own with a 64 x 64 picture, made once.
const std::string& folder() {
    // The static local runs the lambda once per process, so later inputs reuse the folder and
    // picture.
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds
        // the real path afterwards.
        if (mkdtemp(&pattern[0]) == nullptr) abort();
        // A 64 x 64 grey PNG.
        static const unsigned char kPng[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x08, 0x00, 0x00, 0x00, 0x00, 0x8f, 0x02, 0x2e, 0x02, 0x00,
            0x00, 0x00, 0x29, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xcc, 0x41, 0x11, 0x00, 0x00, 0x0c, 0x02,
            0x20, 0xa3, 0x1b, 0xdd, 0x10, 0xfb, 0xed, 0x20, 0x00, 0xe9, 0x51, 0x04, 0x02, 0x81, 0x40, 0x20, 0x10,
            0x08, 0x04, 0x02, 0x81, 0x40, 0x20, 0x10, 0x7c, 0x0f, 0x06, 0xdf, 0x6d, 0x00, 0x79, 0x70, 0xba, 0x79,
            0xfa, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        // The length is given explicitly because the picture contains zero bytes, at which a plain
        // C string would end.
        writeFile(pattern + "/sheet.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        return pattern;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::silenceLogs();
    const std::string list = folder() + "/sheet.plist";
    writeFile(list, fuzzing::text(data, size));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(list, folder() + "/sheet.png")) cache->removeSpriteFramesFromFile(list);
    // Runs even when the list was refused: the texture cache is shared by all inputs, and a
    // picture left there could change how the next one behaves.
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
