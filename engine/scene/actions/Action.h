#pragma once
// Something that changes a node over time, stepped by the ActionManager.
// An action object runs on one node at a time.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped; the target is cleared.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known length (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0.0f;
};

}  // namespace engine
