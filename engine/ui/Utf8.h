#pragma once
// Decodes UTF-8 text into code points; a malformed byte becomes U+FFFD.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
