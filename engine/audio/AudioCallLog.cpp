/*
 * Keeps a bounded first-in, first-out list of audio calls under one mutex. Once full, each new
 * call pushes out the oldest.
 */
#include "engine/audio/AudioCallLog.h"

namespace engine {

void AudioCallLog::record(const char* name, const std::string& file, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (calls_.size() == kCapacity) {
        calls_.pop_front();
    }
    calls_.push_back(AudioCall{name, file, value});
}

std::vector<AudioCall> AudioCallLog::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read it without the lock.
    return std::vector<AudioCall>(calls_.begin(), calls_.end());
}

void AudioCallLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace engine
