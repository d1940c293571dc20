#pragma once
// A source/destination blend factor pair, as GL enum values.
#include <cstdint>

namespace engine {

struct BlendFunc {
    uint32_t src;
    uint32_t dst;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1u, 0x0303u};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302u, 0x0303u};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302u, 1u};

}  // namespace engine
