#pragma once
// Calls a function once (typically the last step of a Sequence).
#include <functional>

#include "engine/scene/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine
