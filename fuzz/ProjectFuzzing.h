#pragma once
// Animation projects (XML and JSON share the loader): an input is read or
// refused, and every movement of a project that is read can be played
// through, sampling its tracks as the animation step does.
#include <cmath>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ProjectLoader.h"
#include "fuzz/FuzzInput.h"

namespace fuzzing {

inline void loadAndPlay(const uint8_t* data, size_t size, const char* sourceName) {
    silenceLogs();
    std::vector<engine::ArmatureData> armatures;
    if (!engine::ProjectLoader::loadText(text(data, size), sourceName, armatures)) return;
    for (const engine::ArmatureData& armature : armatures) {
        for (const engine::MovementData& movement : armature.movements) {
            const double duration = movement.duration();
            require(std::isfinite(duration) && duration > 0.0);
            for (int step = 0; step <= 8; ++step) {
                const float position = static_cast<float>(duration * step / 8.0 * movement.fps);
                for (const engine::TrackData& track : movement.tracks) {
                    int key = -1;
                    track.sample(position, &key);
                    require(key >= 0 && static_cast<size_t>(key) < track.keys.size());
                }
            }
        }
    }
}

}  // namespace fuzzing
