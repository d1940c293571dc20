#pragma once
// Base64 (standard alphabet, padded with "=") under the game's names: the
// engine's codec (engine/base/Base64.h), decoding in its lenient mode. It
// reads characters from the start until the first "=" or the first
// character outside the alphabet and stops there without reporting an
// error.
#include <string>

std::string Base64Encode(const unsigned char* data, unsigned len);
std::string Base64Encode(const std::string& data);
std::string Base64Decode(const std::string& text);

// The same codec under the names the save class uses.
std::string veskSaveData(const unsigned char* data, unsigned len);
std::string veskSaveData(const std::string& data);
std::string veskParseData(const std::string& text);
