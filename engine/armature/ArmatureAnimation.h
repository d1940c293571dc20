#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/MovementData.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

// Plays the movements of one armature. Time advances in the scheduler phase of the
// frame by dt × speed scale; movement events go to one handler. See
// docs/animation-format.md ("Playback and events") for the exact timing.
class ArmatureAnimation : public Ref {
public:
    using MovementEventHandler = std::function<void(Armature*, MovementEventType, const std::string&)>;

    static ArmatureAnimation* create(Armature& armature);

    // Starts the named movement from time 0. `loop` -1 uses the movement's own loop
    // setting, 0 forces one pass, 1 forces looping. An unknown name logs one line and
    // leaves the current movement running.
    void play(const std::string& movementName, int loop = -1);
    void stop();  // no movement; the pose stays as it is
    void pause();
    void resume();

    // Node-wide; stays for later movements. Negative values count as 0.
    void setSpeedScale(float scale) { speedScale_ = scale < 0.0f ? 0.0f : scale; }
    float getSpeedScale() const { return speedScale_; }

    // "" when no movement was played.
    const std::string& getCurrentMovementID() const { return movementId_; }
    const MovementData* getCurrentMovement() const { return movement_; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    // Seconds of authored time into the movement (speed scale already applied).
    double getCurrentTime() const { return time_; }

    void setMovementEventCallFunc(MovementEventHandler handler) { handler_ = std::move(handler); }

    // One animation step; the armature calls it (it keeps itself alive meanwhile).
    void step(float dt);
    // Poses the bones for the current time of the current movement.
    void applyPose();

private:
    explicit ArmatureAnimation(Armature& armature) : armature_(armature) {}
    void emit(MovementEventType type, const std::string& movementId);

    Armature& armature_;
    const MovementData* movement_ = nullptr;
    std::vector<const TrackData*> trackOfBone_;  // by bone index, null = setup pose
    std::string movementId_;
    double time_ = 0.0;
    float speedScale_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    unsigned generation_ = 0;  // bumped by play/stop so stale events are dropped
    MovementEventHandler handler_;
};

}  // namespace engine
