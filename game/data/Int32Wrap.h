#pragma once
// Two's-complement reading of the low 32 bits of a value: the result a
// 32-bit int sum gives when it overflows, without the undefined behaviour.
#include <cstdint>

inline int wrapToInt32(uint64_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    return bits <= 0x7fffffffu ? static_cast<int>(bits) : -static_cast<int>(~bits) - 1;
}
