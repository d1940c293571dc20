#pragma once
// MD5 message digest (RFC 1321). Used for the hidden keys of the preference
// store and for the analytics signature; not for anything that needs a
// secure hash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class MD5 {
public:
    using Digest = std::array<uint8_t, 16>;

    MD5();
    void update(const void* data, size_t length);
    void update(const std::string& text) { update(text.data(), text.size()); }
    // Completes and returns the digest; call reset() before hashing another
    // message with the same object.
    Digest finish();
    void reset();

    // The digest of `text` as 32 lowercase hexadecimal characters.
    static std::string hex(const std::string& text);
    static std::string hex(const void* data, size_t length);
    static std::string toHex(const Digest& digest);

private:
    void transform(const uint8_t block[64]);

    uint32_t state_[4];
    uint64_t bitCount_;
    uint8_t buffer_[64];
};
