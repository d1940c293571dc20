#pragma once
// An action that does its work in one step.
#include "engine/scene/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float) override { update(1.0f); }
};

}  // namespace engine
