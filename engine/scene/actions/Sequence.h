#pragma once
// Runs actions one after another. create(a, b, c) takes any number of
// actions; a trailing nullptr or NULL is accepted and ignored.
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/ActionList.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithActions(actionList(actions...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<float> starts_;  // start time of each action
    size_t current_ = 0;         // first action not yet finished
    bool currentStarted_ = false;
};

}  // namespace engine
