#pragma once

#include <string>
#include <vector>

#include "engine/armature/BonePose.h"
#include "engine/armature/Ease.h"

namespace engine {

struct KeyFrame {
    int frame = 0;
    BonePose pose;              // absolute values; omitted attributes were filled from the setup pose
    bool tween = true;          // interpolate towards the next key, or hold
    bool displayKeyed = false;  // the key itself names a display index (not the setup default)
    Ease ease = Ease::Linear;
};

// The keyframes of one bone in one movement, strictly increasing in frame.
struct TrackData {
    std::string bone;
    int boneIndex = -1;
    std::vector<KeyFrame> keys;

    // The pose at a (fractional) frame position. Before the first key the first key
    // holds, after the last the last; display and z switch at keys. `keyIndex`, when
    // given, receives the index of the key in force (the last at or before the position).
    BonePose sample(float framePosition, int* keyIndex = nullptr) const;
};

struct MovementData {
    std::string name;
    int frames = 1;
    float fps = 30.0f;
    bool loop = false;
    std::vector<TrackData> tracks;

    float duration() const { return static_cast<float>(frames) / fps; }
    const TrackData* trackForBone(int boneIndex) const;
};

}  // namespace engine
