#include "engine/scene/actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return initAndAutorelease(new Sequence(), [&](Sequence* sequence) {
        float total = 0.0f;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            sequence->actions_.pushBack(action);
            sequence->starts_.push_back(total);
            total += action->getDuration();
        }
        sequence->initWithDuration(total);
        return true;
    });
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * duration_;
    // Finish every action whose end has passed, start the one that is due,
    // and give it its share of progress. An action stopping the sequence
    // (e.g. a CallFunc removing the node) clears target_ and ends the walk.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_];
        const float start = starts_[current_];
        const float length = action->getDuration();
        if (!currentStarted_) {
            if (now < start && t < 1.0f) return;
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (t >= 1.0f || now >= start + length) {
            action->update(1.0f);
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        action->update(length > 0.0f ? (now - start) / length : 1.0f);
        return;
    }
}

}  // namespace engine
