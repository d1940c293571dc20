#include "engine/base/Base64.h"

#include <cstdint>

namespace engine {
namespace base64 {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1 for any other byte.
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes the alphabet characters text[0, count), all known to be valid.
std::string decodeDigits(std::string_view text, size_t count) {
    std::string bytes;
    bytes.reserve(count / 4 * 3 + 2);
    uint32_t group = 0;
    size_t inGroup = 0;
    for (size_t i = 0; i < count; ++i) {
        group = (group << 6) | static_cast<uint32_t>(sextet(static_cast<unsigned char>(text[i])));
        if (++inGroup == 4) {
            bytes += static_cast<char>((group >> 16) & 0xff);
            bytes += static_cast<char>((group >> 8) & 0xff);
            bytes += static_cast<char>(group & 0xff);
            group = 0;
            inGroup = 0;
        }
    }
    if (inGroup == 2) {
        bytes += static_cast<char>((group >> 4) & 0xff);
    } else if (inGroup == 3) {
        bytes += static_cast<char>((group >> 10) & 0xff);
        bytes += static_cast<char>((group >> 2) & 0xff);
    }
    return bytes;
}

// The length of the run of alphabet characters at the start of `text`.
size_t digitRun(std::string_view text) {
    size_t count = 0;
    while (count < text.size() && sextet(static_cast<unsigned char>(text[count])) >= 0) ++count;
    return count;
}

}  // namespace

std::string encode(const void* data, size_t size) {
    std::string text;
    if (data == nullptr) return text;
    const auto* in = static_cast<const unsigned char*>(data);
    text.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t group = (static_cast<uint32_t>(in[i]) << 16) | (static_cast<uint32_t>(in[i + 1]) << 8) | in[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    size_t rest = size - i;
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        if (rest == 2) group |= static_cast<uint32_t>(in[i + 1]) << 8;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

bool decodeStrict(std::string_view text, std::string& bytes) {
    bytes.clear();
    const size_t digits = digitRun(text);
    size_t pads = 0;
    while (digits + pads < text.size() && text[digits + pads] == '=') ++pads;
    // Nothing may follow the padding, the padding only completes the last
    // group, and a lone character in the last group carries no byte.
    if (digits + pads != text.size() || pads > 2 || digits % 4 == 1) return false;
    if (pads != 0 && (digits + pads) % 4 != 0) return false;
    bytes = decodeDigits(text, digits);
    return true;
}

std::string decodeLenient(std::string_view text) { return decodeDigits(text, digitRun(text)); }

}  // namespace base64
}  // namespace engine
