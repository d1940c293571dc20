#pragma once
// An action that spreads update(t) over its duration. The first step after
// start counts as time 0, later steps add their dt.
#include "engine/scene/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    void initWithDuration(float duration);
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
};

}  // namespace engine
