/*
 * Reads sound files whole into memory and checks that they decode before publishing them. An
 * effect is turned into samples at once, while music keeps its encoded bytes for streaming. The
 * result pointer is set only after every step succeeded.
 */
#include "engine/audio/SoundFiles.h"

#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::shared_ptr<const EncodedSound> readWhole(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    auto bytes = std::make_shared<EncodedSound>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return nullptr;
    }
    return bytes;
}

}  // namespace

void EffectFile::decode() {
    // Cleared first, so a repeated call that fails cannot leave the earlier clip behind.
    pcm.reset();
    if (path.empty()) return;
    std::shared_ptr<const EncodedSound> bytes = readWhole(path, error);
    auto decoded = std::make_shared<PcmClip>();
    if (bytes && decodeMp3(std::move(bytes), *decoded, error)) pcm = std::move(decoded);
}

void MusicFile::read() {
    bytes.reset();
    if (path.empty()) return;
    std::shared_ptr<const EncodedSound> read = readWhole(path, error);
    // The stream opened here is only a test and is dropped at once; the bytes are moved into the
    // field only if it opened.
    if (read && Mp3Stream::open(read, error)) bytes = std::move(read);
}

std::string resolveSoundPath(const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }

}  // namespace engine
