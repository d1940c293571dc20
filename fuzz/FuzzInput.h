#pragma once
// What every fuzz target shares: the input as a string, an invariant check
// that stops the run (so libFuzzer keeps the input), and quiet logs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

namespace fuzzing {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken invariant is a finding like a crash.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

// The readers log one line per refused input; millions of them would only
// slow the run down.
inline void silenceLogs() {
    static bool silenced = false;
    if (!silenced) engine::setLogSink([](const std::string&) {});
    silenced = true;
}

}  // namespace fuzzing
