/*
 * Steps actions target by target, and lets them add or remove actions, even their own, while the
 * loop is running. Removal never shrinks a list during an update: it nulls the slot or flags the
 * entry, and purgeStopped() compacts everything once the loops are done. targets_ owns the entries
 * and fixes the order, while byTarget_ is an index of raw pointers into it, so both must change
 * together. Each filled slot stands for one reference to its action.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

namespace engine {

// Held by unique_ptr, so an entry's address stays valid when targets_ grows in the middle of an
// update.
struct ActionManager::TargetActions {
    // Not retained here: the node has to remove its actions before it dies. Only update() holds a
    // reference, while it steps the entry.
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; nullptr = removed while updating
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetActions* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetActions>();
        fresh->target = target;
        // `paused` counts only for a new entry; a target already known keeps its present state.
        fresh->paused = paused;
        entry = fresh.get();
        byTarget_[target] = entry;
        targets_.push_back(std::move(fresh));
    }
    // The entry may have been flagged earlier in this same update. Without this line the purge
    // would drop it along with the new action.
    entry->removed = false;
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : targets_) {
        auto& list = entry->actions;
        auto it = std::find(list.begin(), list.end(), action);
        if (it == list.end()) continue;
        *it = nullptr;
        hasStopped_ = true;
        // The slot is already null, so a stop() that calls back into removeAction() finds nothing
        // and cannot release the reference twice.
        action->stop();
        action->release();
        break;
    }
    if (!updating_) purgeStopped();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    // All slots are emptied before the first stop() runs. The loop below uses only this list,
    // because a callback may purge and destroy the entry.
    std::vector<Action*> stopping;
    for (Action*& action : entry->actions) {
        if (action) stopping.push_back(action);
        action = nullptr;
    }
    entry->removed = true;
    hasStopped_ = true;
    for (Action* action : stopping) {
        action->stop();
        action->release();
    }
    if (!updating_) purgeStopped();
}

void ActionManager::removeAllActions() {
    // A copy is needed because each removal may purge and so reshape targets_.
    std::vector<const Node*> targets;
    for (auto& entry : targets_) targets.push_back(entry->target);
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    // A target without an entry is ignored, and the pause is not remembered for actions added
    // later.
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetActions* entry = find(target)) entry->paused = false;
}

void ActionManager::purgeStopped() {
    if (!hasStopped_) return;
    for (auto& entry : targets_) {
        auto& list = entry->actions;
        // A list of [A, null, B] becomes [A, B], which shifts indexes; that is why this must not
        // run inside update()'s loops.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty()) entry->removed = true;
    }
    // The index goes first, while the entries that supply its keys still exist.
    for (auto& entry : targets_)
        if (entry->removed) byTarget_.erase(entry->target);
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const std::unique_ptr<TargetActions>& e) { return e->removed; }),
                   targets_.end());
    hasStopped_ = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Index loops: actions and targets added meanwhile are appended (and
    // stepped from their first tick); removed ones are nulled/flagged.
    for (size_t t = 0; t < targets_.size(); ++t) {
        TargetActions* entry = targets_[t].get();
        if (entry->paused || entry->removed) continue;
        Node* target = entry->target;
        // Keeps the node alive if a step drops its last other reference.
        target->retain();
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            // Tested for each action, because an earlier one may have paused the target in this
            // very pass.
            if (!action || entry->paused) continue;
            action->retain();
            action->step(dt);
            // If step() removed the action, its slot is null and the manager's reference is
            // already gone; releasing again here would be one too many. The local reference from
            // retain() keeps isDone() valid either way.
            if (entry->actions[i] == action && action->isDone()) {
                entry->actions[i] = nullptr;
                hasStopped_ = true;
                action->stop();
                action->release();  // the manager's reference
            }
            action->release();
        }
        target->release();
    }
    updating_ = false;
    purgeStopped();
}

}  // namespace engine
