#pragma once
// Base64 (standard alphabet, padded with "=").
//
// Decoding is lenient by design: it reads characters from the start until
// the first "=" or the first character outside the alphabet and stops there
// without reporting an error. Every full group of four characters gives
// three bytes; a final group of two or three characters gives one or two.
// A single trailing character carries too few bits and gives nothing.
#include <string>

std::string Base64Encode(const unsigned char* data, unsigned len);
std::string Base64Encode(const std::string& data);
std::string Base64Decode(const std::string& text);

// The same codec under the names the save class uses.
std::string veskSaveData(const unsigned char* data, unsigned len);
std::string veskSaveData(const std::string& data);
std::string veskParseData(const std::string& text);
