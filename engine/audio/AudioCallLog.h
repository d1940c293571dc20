#pragma once
// An ordered record of audio calls for tests to assert. Thread-safe. Keeps
// the latest kCapacity calls, so a game that runs for hours does not grow it.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"

namespace engine {

class AudioCallLog {
public:
    static constexpr std::size_t kCapacity = 4096;

    void record(const char* name, const std::string& file = {}, float value = 0.0f);
    std::vector<AudioCall> calls() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<AudioCall> calls_;
};

}  // namespace engine
