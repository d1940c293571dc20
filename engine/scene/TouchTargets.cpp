/*
 * Collects touch targets by walking the node tree recursively. The whole walk appends to one
 * shared vector, so the result keeps the order of the visit.
 */
#include "engine/scene/TouchTargets.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

void collectFrom(const Node* node, std::vector<TouchTarget>& targets) {
    // A null root ends here, which is how a missing running scene gives an empty list.
    if (node == nullptr || !node->isVisible()) return;
    if (const auto* source = dynamic_cast<const TouchTargetSource*>(node)) source->appendTouchTargets(targets);
    for (const Node* child : node->getChildren()) collectFrom(child, targets);
}

}  // namespace

std::vector<TouchTarget> collectTouchTargets(const Node* root) {
    std::vector<TouchTarget> targets;
    collectFrom(root, targets);
    return targets;
}

std::vector<TouchTarget> collectTouchTargetsOfRunningScene() {
    return collectTouchTargets(Director::getInstance()->getRunningScene());
}

}  // namespace engine
