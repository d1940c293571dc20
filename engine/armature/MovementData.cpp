#include "engine/armature/MovementData.h"

#include <algorithm>

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

BonePose TrackData::sample(float framePosition, int* keyIndex) const {
    int unused = 0;
    int& current = keyIndex ? *keyIndex : unused;
    current = 0;
    if (keys.empty()) return BonePose{};
    // Written so that a position that is not a number holds the first key
    // rather than searching past the list's end.
    if (!(framePosition > static_cast<float>(keys.front().frame))) return keys.front().pose;
    if (framePosition >= static_cast<float>(keys.back().frame)) {
        current = static_cast<int>(keys.size()) - 1;
        return keys.back().pose;
    }

    // First key whose frame is beyond the position; the one before it is the current key.
    auto next = std::upper_bound(keys.begin(), keys.end(), framePosition,
                                 [](float p, const KeyFrame& k) { return p < static_cast<float>(k.frame); });
    current = static_cast<int>(next - keys.begin()) - 1;
    const KeyFrame& from = *(next - 1);
    if (!from.tween) return from.pose;

    const float span = static_cast<float>(next->frame - from.frame);
    const float t = applyEase(from.ease, (framePosition - static_cast<float>(from.frame)) / span);
    BonePose pose = from.pose;  // display and z come from the current key
    pose.x = lerp(from.pose.x, next->pose.x, t);
    pose.y = lerp(from.pose.y, next->pose.y, t);
    pose.sx = lerp(from.pose.sx, next->pose.sx, t);
    pose.sy = lerp(from.pose.sy, next->pose.sy, t);
    pose.rot = lerp(from.pose.rot, next->pose.rot, t);
    pose.alpha = lerp(from.pose.alpha, next->pose.alpha, t);
    return pose;
}

const TrackData* MovementData::trackForBone(int boneIndex) const {
    for (const TrackData& track : tracks) {
        if (track.boneIndex == boneIndex) return &track;
    }
    return nullptr;
}

}  // namespace engine
