/*
 * Keeps the clock of one armature's current movement, turns it into bone poses and reports start,
 * loop and completion events. Playing only selects the movement and links tracks to bones; the
 * next step advances time, poses the bones and then calls the handler. A generation counter,
 * raised by play and stop, tells a running step that a handler has changed the playback.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A single huge step (a stalled frame) reports at most this many loop cycles.
constexpr double kMaxLoopEventsPerStep = 1000.0;

}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature& armature) {
    return initAndAutorelease(new ArmatureAnimation(armature), nothingToInit);
}

void ArmatureAnimation::play(const std::string& movementName, int loop) {
    const ArmatureData* data = armature_.getArmatureData();
    const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
    if (!movement) {
        log("armature \"%s\": no movement named \"%s\"", armature_.getName().c_str(), movementName.c_str());
        return;
    }
    movement_ = movement;
    movementId_ = movementName;
    // A negative argument takes the movement's own setting; otherwise 0 means once and any
    // positive value means looping.
    loop_ = loop < 0 ? movement->loop : loop > 0;
    time_ = 0.0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // The start event waits for the next step, so a handler set just after play still receives it.
    startPending_ = true;
    ++generation_;

    const auto& bones = armature_.getBones();
    // Cleared first, so a bone the new movement does not mention falls back to its setup pose
    // instead of following an old track.
    trackOfBone_.assign(bones.size(), nullptr);
    for (const TrackData& track : movement->tracks) {
        if (track.boneIndex >= 0 && static_cast<size_t>(track.boneIndex) < trackOfBone_.size()) {
            trackOfBone_[static_cast<size_t>(track.boneIndex)] = &track;
        }
    }
    // Without this, a new movement beginning on the key index last seen would not apply its first
    // display.
    for (Bone* bone : bones) bone->resetMovementState();
}

void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() {
    if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::applyPose() {
    if (!movement_) return;
    const float framePosition = static_cast<float>(time_ * movement_->fps);
    const auto& bones = armature_.getBones();
    // Bones go in index order, parents first, because each pose is combined with the parent's
    // fresh transform.
    for (size_t i = 0; i < bones.size() && i < trackOfBone_.size(); ++i) {
        Bone* bone = bones[i];
        if (const TrackData* track = trackOfBone_[i]) {
            int keyIndex = 0;
            bone->applyPose(track->sample(framePosition, &keyIndex));
            const KeyFrame& key = track->keys[static_cast<size_t>(keyIndex)];
            bone->applyMovementDisplay(keyIndex, key.pose, key.displayKeyed);
        } else {
            bone->applyPose(bone->getBoneData().setup);
        }
    }
    // Measured once after all bones have moved, not per bone.
    armature_.poseChanged();
}

void ArmatureAnimation::step(float dt) {
    if (!movement_ || !playing_ || paused_) return;
    const unsigned generation = generation_;
    const bool fireStart = startPending_;
    startPending_ = false;

    // A zero or negative step moves no time but still poses the bones and delivers a waiting start
    // event.
    if (dt > 0.0f) time_ += static_cast<double>(dt) * speedScale_;
    const double duration = movement_->duration();
    double loops = 0.0;
    bool completed = false;
    if (loop_) {
        if (time_ >= duration) {
            // With a duration of 2 s and a time of 5 s, two loops are reported and playback goes
            // on at 1 s. The cap limits only the events; the time is already wrapped.
            loops = std::floor(time_ / duration);
            time_ = std::fmod(time_, duration);
            if (loops > kMaxLoopEventsPerStep) loops = kMaxLoopEventsPerStep;
        }
    } else if (time_ >= duration) {
        time_ = duration;
        completed = true;
        // Changed before the events go out, so a completion handler sees a finished movement and
        // can play the next one without this step undoing it.
        playing_ = false;
        complete_ = true;
    }
    // Posed before the events, so handlers see the bones where the step has brought them.
    applyPose();
    if (!fireStart && loops == 0.0 && !completed) return;

    // Handlers may play another movement (or stop): the rest of this movement's
    // events are then stale and dropped.
    const std::string movementId = movementId_;
    // The copied name stays intact for the handler even if it calls play, which overwrites the
    // member.
    if (fireStart) {
        emit(START, movementId);
        if (generation != generation_) return;
    }
    for (double i = 0; i < loops; i += 1.0) {
        emit(LOOP_COMPLETE, movementId);
        if (generation != generation_) return;
    }
    if (completed) emit(COMPLETE, movementId);
}

void ArmatureAnimation::emit(MovementEventType type, const std::string& movementId) {
    if (!handler_) return;
    // A copy, so a handler that replaces the handler does not destroy itself mid-call.
    const MovementEventHandler handler = handler_;
    handler(&armature_, type, movementId);
}

}  // namespace engine
