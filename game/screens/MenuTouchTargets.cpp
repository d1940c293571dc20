/*
 * Finds the buttons a player could press now by walking the scene tree. appendButtonsOfScreen
 * first asks isCoveredByPopup, which searches the running scene for a popup with a registered
 * touch handler, and then lets appendButtons turn the menu's items into targets in world
 * coordinates. Nothing is kept between calls, and targets already in the list stay.
 */
#include "game/screens/MenuTouchTargets.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/screens/ModalLayer.h"

namespace MenuTouchTargets {
namespace {

bool isSelfOrAncestor(const engine::Node* node, const engine::Node* of) {
    for (const engine::Node* at = of; at != nullptr; at = at->getParent()) {
        if (at == node) return true;
    }
    return false;
}

// Searches depth first and stops at the first match. A popup that is the screen itself or holds it
// does not count, but its children are still searched, so a second popup opened inside it is
// found.
bool holdsOpenPopup(const engine::Node* node, const engine::Node* screen) {
    const auto* popup = dynamic_cast<const ModalLayer*>(node);
    if (popup != nullptr && !isSelfOrAncestor(popup, screen) &&
        engine::Director::getInstance()->getTouchDispatcher()->isRegistered(popup)) {
        return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (holdsOpenPopup(child, screen)) return true;
    }
    return false;
}

// A hidden parent hides its children without changing their own flag, so the whole chain up to the
// root is checked.
bool isShownWithAncestors(const engine::Node* node) {
    for (const engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

}  // namespace

bool isCoveredByPopup(const engine::Node* screen) {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && holdsOpenPopup(running, screen);
}

void appendButtons(const engine::Menu* menu, const std::vector<std::string>& labels,
                   std::vector<engine::TouchTarget>& targets) {
    if (menu == nullptr || !menu->isEnabled() || !isShownWithAncestors(menu)) return;
    // The children sorted by z keep the order of arrival among equals; the
    // label goes by arrival, which is the order the screen built them in.
    std::vector<const engine::MenuItem*> items;
    for (const engine::Node* child : menu->getChildren()) {
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(child)) items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const engine::MenuItem* a, const engine::MenuItem* b) {
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    // The index also counts the items skipped below, so hiding the second button leaves the third
    // with labels[2].
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::MenuItem* item = items[i];
        if (!item->isEnabled() || !item->isVisible()) continue;
        const engine::Size size = item->getContentSize();
        engine::TouchTarget target;
        // The transform includes the scale: an item 100 wide shown at 0.5 gives an area 50 wide.
        target.area = item->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        target.label = i < labels.size() ? labels[i] : "button";
        target.kind = "button";
        targets.push_back(target);
    }
}

void appendButtonsOfScreen(const engine::Node* screen, const engine::Menu* menu, const std::vector<std::string>& labels,
                           std::vector<engine::TouchTarget>& targets) {
    if (isCoveredByPopup(screen)) return;
    appendButtons(menu, labels, targets);
}

}  // namespace MenuTouchTargets
