/*
 * Runs its actions side by side on one node and lasts as long as the longest. Progress is turned
 * back into time and then into each action's own progress; finished_ marks the actions that have
 * ended, so later updates skip them.
 */
#include "engine/scene/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return initAndAutorelease(new Spawn(), [&](Spawn* spawn) {
        float longest = 0.0f;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            spawn->actions_.pushBack(action);
            longest = std::max(longest, action->getDuration());
        }
        spawn->initWithDuration(longest);
        return true;
    });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    std::fill(finished_.begin(), finished_.end(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    // target_ is checked each round, since an action may stop this spawn and so clear it.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const float length = action->getDuration();
        // In a 2 s spawn at t = 0.25, a 1 s action is at 0.5. Instant actions, those past their
        // end and the final update get 1.
        const float local = (length > 0.0f && now < length && t < 1.0f) ? now / length : 1.0f;
        action->update(local);
        if (local >= 1.0f) {
            finished_[i] = true;
            action->stop();
        }
    }
}

}  // namespace engine
