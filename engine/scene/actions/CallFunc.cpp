#include "engine/scene/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return initAndAutorelease(new CallFunc(), [&](CallFunc* action) {
        action->function_ = std::move(function);
        return true;
    });
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    // Once per start, even if a container applies the final state twice.
    if (called_ || !function_) return;
    called_ = true;
    function_();
}

}  // namespace engine
