#include "game/data/Base64.h"

#include <cstdint>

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

}  // namespace

std::string Base64Encode(const unsigned char* data, unsigned len) {
    std::string text;
    if (data == nullptr) return text;
    text.reserve((static_cast<size_t>(len) + 2) / 3 * 4);
    unsigned i = 0;
    for (; i + 3 <= len; i += 3) {
        uint32_t group =
            (static_cast<uint32_t>(data[i]) << 16) | (static_cast<uint32_t>(data[i + 1]) << 8) | data[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    unsigned rest = len - i;
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(data[i]) << 16;
        if (rest == 2) group |= static_cast<uint32_t>(data[i + 1]) << 8;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string Base64Encode(const std::string& data) {
    return Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned>(data.size()));
}

std::string Base64Decode(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (unsigned char c : text) {
        int value = sextet(c);
        if (value < 0) break;  // "=" or a foreign character ends the data
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            bytes += static_cast<char>((group >> 16) & 0xff);
            bytes += static_cast<char>((group >> 8) & 0xff);
            bytes += static_cast<char>(group & 0xff);
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        bytes += static_cast<char>((group >> 4) & 0xff);
    } else if (count == 3) {
        bytes += static_cast<char>((group >> 10) & 0xff);
        bytes += static_cast<char>((group >> 2) & 0xff);
    }
    return bytes;
}

std::string veskSaveData(const unsigned char* data, unsigned len) { return Base64Encode(data, len); }

std::string veskSaveData(const std::string& data) { return Base64Encode(data); }

std::string veskParseData(const std::string& text) { return Base64Decode(text); }
