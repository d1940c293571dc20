/*
 * The class methods and the free functions all run one XOR loop over a copy of the text.
 */
#include "game/data/simpleEncode.h"

namespace {

// 'A' (0x41) becomes 0x1B and a second pass restores it. 'Z' (0x5A) becomes a zero byte, so handle
// results by length, not as C strings.
std::string scramble(const std::string& text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) ^ simpleEncode::kScrambleMask);
    return result;
}

}  // namespace

std::string simpleEncode::SimEncode(const std::string& text) const { return scramble(text); }

std::string simpleEncode::SimDecode(const std::string& text) const { return scramble(text); }

std::string simple_encode(const std::string& text) { return simpleEncode().SimEncode(text); }

std::string simple_decode(const std::string& text) { return simpleEncode().SimDecode(text); }
