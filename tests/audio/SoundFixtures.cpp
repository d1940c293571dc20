/*
 * Makes and reads the sound files the audio tests work on. A WAV file is synthesised in memory,
 * samples first because the header needs their size, and then written in one go; encodeMp3() can
 * turn such a file into an MP3 with the external lame program. The game's own sounds are read
 * whole from the resources directory.
 */
#include "SoundFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace sound_fixtures {
namespace {

// WAV numbers are little-endian, low byte first: 0x1234 is written as 34 12.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string makeTempDir(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp() needs a terminated string it can modify, as it replaces the six X characters in
    // place.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

void writeWav(const std::string& path, double seconds) {
    constexpr uint32_t kRate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::string pcm;
    for (uint32_t i = 0; i < samples; ++i) {
        const double value = std::sin(2.0 * M_PI * 440.0 * i / kRate) * 8000.0;
        // Goes through int16_t first, because converting a negative double straight to an unsigned
        // type is undefined.
        put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put32(wav, 36 + static_cast<uint32_t>(pcm.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<uint32_t>(pcm.size()));
    writeBytes(path, wav + pcm);
}

bool encodeMp3(const std::string& wavPath, const std::string& mp3Path) {
    const std::string command = "lame --quiet -b 64 '" + wavPath + "' '" + mp3Path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

std::string gameSound(const std::string& name) {
    const char* resources = std::getenv("ORCHARDPOP_RESOURCES_DIR");
    // A file that cannot be opened yields an empty string, which callers have to check for.
    std::ifstream in(std::string(resources ? resources : "resources") + "/music/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace sound_fixtures
