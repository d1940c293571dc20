#pragma once

namespace engine {

// A bone's local transform relative to its parent bone (or to the armature for a
// root bone), plus the switches a keyframe can carry. Used both for the setup pose
// of a bone and for every keyframe, so a sampled pose is a complete value.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float sx = 1.0f;
    float sy = 1.0f;
    float rot = 0.0f;      // degrees, counter-clockwise positive
    float alpha = 255.0f;  // 0..255
    int display = 0;       // display index, -1 = hidden
    int z = 0;             // draw order among the armature's bones
};

}  // namespace engine
