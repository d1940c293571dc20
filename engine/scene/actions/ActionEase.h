#pragma once
// Wraps an interval action and reshapes its progress curve.
#include "engine/base/RefPtr.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    void initWithAction(ActionInterval* inner);
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
