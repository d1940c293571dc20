#pragma once
// A node (or scene, layer...) that runs test code when it joins or leaves
// the stage.
#include <functional>
#include <utility>

#include "engine/base/Ref.h"

template <typename Base>
class StageHookNode : public Base {
public:
    using Hook = std::function<void(StageHookNode*)>;

    static StageHookNode* create(Hook onEntered, Hook onLeft = nullptr) {
        auto* node = new StageHookNode();
        node->_onEntered = std::move(onEntered);
        node->_onLeft = std::move(onLeft);
        return engine::initAndAutorelease(node);
    }
    void onEnter() override {
        Base::onEnter();
        if (_onEntered) _onEntered(this);
    }
    void onExit() override {
        Base::onExit();
        if (_onLeft) _onLeft(this);
    }

private:
    Hook _onEntered, _onLeft;
};
