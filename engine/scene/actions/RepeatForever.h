#pragma once
// Restarts an interval action each time it ends, carrying over the time
// that overshot its end. Never done; stop it with stopAction.
#include "engine/base/RefPtr.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
