#pragma once
// Value protection and local storage shared by the analytics client and its
// queue. Each operation takes the protection switch as it stands at the call:
// clear, everything is plain (plain keys in the engine store); set, values
// are scrambled and Base64-encoded and keys hidden behind their MD5 digests
// (in the save base class's form). Saving writes through without a flush:
// it runs on the game thread for every record.
#include <string>

class VeskIO;

class AnalyticsProtection {
public:
    // Values: unchanged, or Base64 of the scrambled text.
    static std::string encodeValue(const std::string& text, bool protect);
    // Keys: unchanged, or Base64 of the hex MD5 of the scrambled text.
    static std::string encodeKey(const std::string& text, bool protect);

    static void save(VeskIO& io, const std::string& key, const std::string& value, bool protect);
    // "" when nothing is stored under `key`.
    static std::string load(VeskIO& io, const std::string& key, bool protect);
};
