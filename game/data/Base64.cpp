/*
 * Forwards the game's names to the engine codec; the vesk functions go through the Base64 ones, so
 * both sets of names produce and accept the same text.
 */
#include "game/data/Base64.h"

#include "engine/base/Base64.h"

std::string Base64Encode(const unsigned char* data, unsigned len) { return engine::base64::encode(data, len); }

std::string Base64Encode(const std::string& data) { return engine::base64::encode(data); }

std::string Base64Decode(const std::string& text) { return engine::base64::decodeLenient(text); }

std::string veskSaveData(const unsigned char* data, unsigned len) { return Base64Encode(data, len); }

std::string veskSaveData(const std::string& data) { return Base64Encode(data); }

std::string veskParseData(const std::string& text) { return Base64Decode(text); }
