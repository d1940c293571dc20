/*
 * Hashes a message in 64-byte blocks. update() passes full blocks to transform() and keeps the
 * remainder in buffer_, finish() pads through the same update() path and writes out the state, and
 * the static hex() helpers run the whole sequence on a fresh object. The bit count also tells how
 * full the buffer is, so the two must stay in step.
 */
#include "game/data/MD5.h"

#include <cstring>

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321 §3.4.
const uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,  //
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,  //
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,  //
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31, since a shift by 32 is undefined; the amounts in kShift run from 4 to 23.
uint32_t rotateLeft(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// Building the word from single bytes gives the same result on any byte order and needs no
// alignment, which matters because update() passes pointers straight into the caller's data.
uint32_t loadLittleEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

MD5::MD5() { reset(); }

void MD5::reset() {
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    bitCount_ = 0;
    std::memset(buffer_, 0, sizeof buffer_);
}

void MD5::transform(const uint8_t block[64]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = loadLittleEndian(block + 4 * i);

    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f;
        uint32_t g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round reads all sixteen words in its own order: here i = 16 gives word 1 and i
            // = 17 gives word 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t rotated = rotateLeft(a + f + kSine[i] + words[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding to the old state, rather than replacing it, chains this block to the ones before.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void MD5::update(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Must be read before the count grows. After 100 bytes it is 36, the bytes left over from the
    // first full block.
    size_t used = static_cast<size_t>((bitCount_ / 8) % 64);
    bitCount_ += static_cast<uint64_t>(length) * 8;

    if (used > 0) {
        size_t take = 64 - used < length ? 64 - used : length;
        std::memcpy(buffer_ + used, bytes, take);
        bytes += take;
        length -= take;
        // Still short of a block, so the bytes wait in the buffer for the next call.
        if (used + take < 64) return;
        transform(buffer_);
    }
    while (length >= 64) {
        transform(bytes);
        bytes += 64;
        length -= 64;
    }
    // The buffer is empty at this point, either from the start or because it was just transformed,
    // so the tail goes to its beginning.
    if (length > 0) std::memcpy(buffer_, bytes, length);
}

MD5::Digest MD5::finish() {
    uint8_t lengthBytes[8];
    // Taken before padding, because the update() calls below add to bitCount_ as well.
    uint64_t bits = bitCount_;
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<uint8_t>(bits >> (8 * i));

    // Pad with a single 1 bit and zeros to 56 bytes modulo 64, then the
    // original length in bits, little-endian.
    static const uint8_t kPadding[64] = {0x80};
    size_t used = static_cast<size_t>((bitCount_ / 8) % 64);
    // The padding leaves exactly 8 bytes for the length. A 3-byte message gets 53 (3 + 53 + 8 =
    // 64); a 60-byte one has no room left and gets 60, ending at 128.
    size_t padLength = used < 56 ? 56 - used : 120 - used;
    update(kPadding, padLength);
    update(lengthBytes, 8);

    Digest digest;
    for (int i = 0; i < 4; ++i) {
        // State words go out lowest byte first, matching loadLittleEndian.
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> (8 * j));
    }
    return digest;
}

std::string MD5::toHex(const Digest& digest) {
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = kHexDigits[digest[i] >> 4];
        text[2 * i + 1] = kHexDigits[digest[i] & 0x0f];
    }
    return text;
}

std::string MD5::hex(const void* data, size_t length) {
    MD5 md5;
    md5.update(data, length);
    return toHex(md5.finish());
}

std::string MD5::hex(const std::string& text) { return hex(text.data(), text.size()); }
