#pragma once
// Runs the actions of every node. The director's scheduler steps it once per
// frame (at Scheduler::PRIORITY_ACTIONS, after update callbacks and interval
// timers). Actions are retained while they run; the target node is retained
// while one of its actions steps, so an action may remove its own node.
// A node's actions are removed when the node is cleaned up or destroyed.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct TargetActions;
    TargetActions* find(const Node* target) const;
    void purgeStopped();

    // Targets in the order their first action arrived.
    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> byTarget_;
    bool updating_ = false;
    bool hasStopped_ = false;
};

}  // namespace engine
