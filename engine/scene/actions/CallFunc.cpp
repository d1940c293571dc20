#include "engine/scene/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    _called = false;
}

void CallFunc::update(float) {
    // Once per start, even if a container applies the final state twice.
    if (_called || !_function) return;
    _called = true;
    _function();
}

}  // namespace engine
