#pragma once
// Does nothing for a duration (a pause inside a Sequence).
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

}  // namespace engine
