/*
 * Keeps one file per program name, holding a magic line, a key, the driver's format number, a
 * length and the binary itself. The key hashes the driver's strings and both shader sources, so
 * load can tell a stale file from a damaged one; in both cases it returns false and the caller has
 * to compile. keyFor, load and save go through usable(), which probes the driver and caches its
 * two functions in the single Store, so they need a current GL context. enable() comes first, and
 * the key from keyFor is passed to load and save.
 */
#include "engine/render/ProgramBinaryStore.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Starts each file, and load refuses a file that starts otherwise, so a change to the layout needs
// a different text here.
constexpr char kMagic[] = "orchardpop program binary 1\n";
// Far above any real program; a damaged length must not set aside memory.
constexpr uint32_t kLargestBinary = 16u << 20;

struct Store {
    std::string directory;
    ProgramBinaryStore::FunctionLookup lookup = nullptr;
    bool probed = false;
    PFNGLGETPROGRAMBINARYOESPROC getBinary = nullptr;
    PFNGLPROGRAMBINARYOESPROC putBinary = nullptr;
};

Store& store() {
    static Store instance;
    return instance;
}

// Once per process, in the first context asked: the extension, at least one
// binary format, and both functions.
bool usable() {
    Store& s = store();
    if (s.directory.empty() || s.lookup == nullptr) return false;
    if (!s.probed) {
        // Set before the checks, so a failed probe is remembered as well: later calls see the null
        // pointers and return false without asking GL again.
        s.probed = true;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        GLint formats = 0;
        if (extensions != nullptr && std::strstr(extensions, "GL_OES_get_program_binary") != nullptr) {
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        }
        if (formats > 0) {
            s.getBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(s.lookup("glGetProgramBinaryOES"));
            s.putBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(s.lookup("glProgramBinaryOES"));
        }
    }
    return s.getBinary != nullptr && s.putBinary != nullptr;
}

// glGetString may return null, from which a std::string must not be built.
std::string text(GLenum name) {
    const char* value = reinterpret_cast<const char*>(glGetString(name));
    return value != nullptr ? value : "";
}

// 64-bit FNV-1a: xor the byte in, then multiply, with the product wrapping modulo 2^64. The result
// is the same in each process, which std::hash does not promise and a key kept on disk needs.
uint64_t fnv1a(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Program names are the engine's own; anything else in them is dropped.
std::string fileFor(const std::string& name) {
    std::string safe;
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') safe += c;
    }
    return store().directory + "/" + safe + ".bin";
}

bool readAll(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t chunk[16384];
    size_t got = 0;
    // The 4096 bytes leave room for the header above the largest binary. A file that is longer
    // still is cut off here, and load then refuses it because its size cannot equal header plus
    // length.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && out.size() <= kLargestBinary + 4096) {
        out.insert(out.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

}  // namespace

void ProgramBinaryStore::enable(std::string directory, FunctionLookup lookup) {
    Store& s = store();
    // Starting from a fresh Store also clears probed and both function pointers, so the new lookup
    // is probed at the next use.
    s = Store();
    s.directory = std::move(directory);
    s.lookup = lookup;
}

void ProgramBinaryStore::disable() { store() = Store(); }

bool ProgramBinaryStore::isEnabled() { return !store().directory.empty() && store().lookup != nullptr; }

std::string ProgramBinaryStore::keyFor(const char* vertexSource, const char* fragmentSource) {
    if (!usable()) return "";
    char hex[17];
    // Zero padding makes the key 16 characters for any hash, which with the final null fills hex
    // exactly. The newlines keep text from sliding unnoticed between neighbouring parts.
    std::snprintf(
        hex, sizeof hex, "%016llx",
        static_cast<unsigned long long>(fnv1a(text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION) +
                                              "\n" + vertexSource + "\n" + fragmentSource)));
    return hex;
}

bool ProgramBinaryStore::load(unsigned program, const std::string& name, const std::string& key) {
    if (key.empty() || !usable()) return false;
    std::vector<uint8_t> bytes;
    if (!readAll(fileFor(name), bytes)) return false;  // never saved yet
    const size_t magic = sizeof kMagic - 1;
    // Magic, key, newline, then 4 bytes of format and 4 of length: 28 + 16 + 1 + 8 = 53 bytes,
    // with format at 45 and length at 49. Those offsets are unaligned, hence the memcpy below.
    const size_t header = magic + key.size() + 1 + 8;
    uint32_t format = 0;
    uint32_t length = 0;
    if (bytes.size() >= header) {
        std::memcpy(&format, bytes.data() + magic + key.size() + 1, 4);
        std::memcpy(&length, bytes.data() + magic + key.size() + 5, 4);
    }
    // The size test comes first because the later terms read inside the header. The key is left
    // out on purpose of this test, since a different key means a stale file and not a damaged one.
    const bool wellFormed = bytes.size() >= header && std::memcmp(bytes.data(), kMagic, magic) == 0 &&
                            bytes[magic + key.size()] == '\n' && length <= kLargestBinary &&
                            bytes.size() == header + length;
    if (!wellFormed) {
        log("ProgramBinaryStore: %s is damaged; compiling", fileFor(name).c_str());
        return false;
    }
    if (std::memcmp(bytes.data() + magic, key.data(), key.size()) != 0) {
        return false;  // made by another driver or from other sources: compile quietly
    }
    // The error codes are not looked at, as the link status alone decides. The second loop takes
    // away what a refused binary raised, so that it does not surface at a later glGetError.
    while (glGetError() != GL_NO_ERROR) {}
    store().putBinary(program, format, bytes.data() + header, static_cast<GLint>(length));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) {}
    if (linked != GL_TRUE) {
        log("ProgramBinaryStore: the driver refused %s; compiling", fileFor(name).c_str());
        return false;
    }
    return true;
}

void ProgramBinaryStore::save(unsigned program, const std::string& name, const std::string& key) {
    if (key.empty() || !usable()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    // A driver with no binary to give for this program reports length 0, and then nothing is
    // written.
    if (length <= 0 || static_cast<uint32_t>(length) > kLargestBinary) return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    store().getBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    std::error_code error;
    std::filesystem::create_directories(store().directory, error);
    // Written beside and renamed, so a reader never sees half a file.
    const std::string path = fileFor(name);
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        log("ProgramBinaryStore: cannot write %s: %s", partial.c_str(), std::strerror(errno));
        return;
    }
    const uint32_t format32 = format;
    // The driver may write less than it announced, so the file records the bytes written and not
    // the buffer's size.
    const uint32_t length32 = static_cast<uint32_t>(written);
    bool ok = std::fwrite(kMagic, 1, sizeof kMagic - 1, file) == sizeof kMagic - 1 &&
              std::fwrite(key.data(), 1, key.size(), file) == key.size() && std::fputc('\n', file) != EOF &&
              std::fwrite(&format32, 4, 1, file) == 1 && std::fwrite(&length32, 4, 1, file) == 1 &&
              std::fwrite(binary.data(), 1, length32, file) == length32;
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, because buffered bytes may only fail when they are flushed.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) {
        log("ProgramBinaryStore: cannot write %s", path.c_str());
        std::remove(partial.c_str());
    }
}

}  // namespace engine
