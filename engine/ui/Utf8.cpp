/*
 * Walks the bytes once, taking the length of each sequence from its lead byte and joining six bits
 * from each continuation byte. Bytes that cannot start or continue a sequence yield U+FFFD instead
 * of stopping with an error.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    constexpr uint32_t kReplacement = 0xFFFD;
    std::vector<uint32_t> out;
    // Each pass adds one code point and uses at least one byte, so this capacity is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the reads of text[i + k] below inside the string.
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) {
            out.push_back(kReplacement);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // For C3 A9 the lead gives 3, then (3 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Only the lead is skipped, so the byte that broke the sequence is read again: C3 41
            // gives U+FFFD and then the letter A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
