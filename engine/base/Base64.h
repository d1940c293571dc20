#pragma once
// Base64 with the standard alphabet ("A".."Z", "a".."z", "0".."9", "+", "/"),
// padded with "=".
//
// Two ways of decoding, for two kinds of reader:
// - strict (files such as property lists): the text must be whole Base64,
//   alphabet characters followed by at most two "=" that complete the last
//   group of four; anything else is an error and nothing is decoded.
//   Whitespace is foreign too; a reader whose format wraps lines removes
//   it first.
// - lenient (the saved values, whose readers have always worked this way):
//   characters are taken from the start until the first "=" or the first
//   foreign character, and decoding stops there without an error. Every
//   full group of four gives three bytes; a final group of two or three
//   gives one or two; a single leftover character gives nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
namespace base64 {

std::string encode(const void* data, size_t size);
inline std::string encode(std::string_view bytes) { return encode(bytes.data(), bytes.size()); }

// False (and `bytes` left empty) when `text` is not whole Base64.
bool decodeStrict(std::string_view text, std::string& bytes);
std::string decodeLenient(std::string_view text);

}  // namespace base64
}  // namespace engine
