#pragma once
// The JVM driver's form of byte strings: lowercase hexadecimal, "-" for
// none. Shared by the test and its native hooks library.
#include <cstdio>
#include <string>

inline std::string hexBytes(const std::string& bytes) {
    if (bytes.empty()) {
        return "-";
    }
    std::string out;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}
