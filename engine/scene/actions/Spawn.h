#pragma once
// Runs actions at the same time; lasts as long as the longest one.
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/ActionList.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithActions(actionList(actions...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
