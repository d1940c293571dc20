/*
 * Lists the places a keyboard user can choose on the running scene. Buttons come first, from the
 * menus registered for touches, then board cells found by walking the scene tree, then the targets
 * the scene reports itself. A layer that swallows touches over the whole visible area ends the
 * menu search and keeps out everything gathered later, except labels for buttons already found.
 */
#include "engine/ui/KeyboardTargets.h"

#include <algorithm>
#include <utility>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {
namespace {

// One hidden ancestor is enough to hide the node, whatever its own flag says.
bool shownWithAncestors(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Rect worldArea(const Node* node) {
    return node->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node->getContentSize()));
}

// A layer that swallows every touch over the whole visible area.
bool coversTheScreen(const TouchDispatcher::Registration& handler) {
    if (!handler.targeted || !handler.swallows) return false;
    const auto* layer = dynamic_cast<const Layer*>(handler.delegate);
    // A menu is a layer too, but it is excluded here so that its buttons are collected and it does
    // not count as a cover.
    if (layer == nullptr || dynamic_cast<const Menu*>(layer) != nullptr) return false;
    if (!layer->isRunning() || !shownWithAncestors(layer)) return false;
    const Director* director = Director::getInstance();
    const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    const Rect area = worldArea(layer);
    // One unit of slack on each side lets a layer that misses an edge by rounding still count as
    // covering.
    return area.getMinX() <= visible.getMinX() + 1 && area.getMinY() <= visible.getMinY() + 1 &&
           area.getMaxX() >= visible.getMaxX() - 1 && area.getMaxY() >= visible.getMaxY() - 1;
}

void appendButtons(const Menu& menu, std::vector<TouchTarget>& targets) {
    for (const Node* child : menu.getChildren()) {
        const auto* item = dynamic_cast<const MenuItem*>(child);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        targets.push_back({worldArea(item), "button", "button"});
    }
}

// A hidden node ends the descent, so nothing below it is offered.
void appendCellsOf(const Node* node, std::vector<TouchTarget>& targets) {
    if (node == nullptr || !node->isVisible()) return;
    if (const auto* board = dynamic_cast<const BoardCellSource*>(node)) board->appendBoardCells(targets);
    for (const Node* child : node->getChildren()) appendCellsOf(child, targets);
}

}  // namespace

std::vector<TouchTarget> collectKeyboardTargets() {
    std::vector<TouchTarget> targets;
    const Director* director = Director::getInstance();
    if (director->getRunningScene() == nullptr) return targets;
    bool covered = false;
    for (const TouchDispatcher::Registration& handler : director->getTouchDispatcher()->registrations()) {
        if (coversTheScreen(handler)) {
            // Menus listed before the covering layer have already given their buttons; those after
            // it are never reached.
            covered = true;
            break;
        }
        const auto* menu = dynamic_cast<const Menu*>(handler.delegate);
        if (menu == nullptr || !handler.targeted || !menu->isEnabled() || !menu->isRunning() ||
            !shownWithAncestors(menu)) {
            continue;
        }
        appendButtons(*menu, targets);
    }
    const size_t buttons = targets.size();
    // Computed anew at each call, since the push_back below may reallocate the vector and
    // invalidate a stored iterator. The search stays within the buttons, so cells are not
    // relabelled.
    const auto buttonsEnd = [&targets, buttons] { return targets.begin() + static_cast<long>(buttons); };
    if (!covered) appendCellsOf(director->getRunningScene(), targets);
    const bool hasCells = targets.size() > buttons;
    for (TouchTarget& target : collectTouchTargetsOfRunningScene()) {
        auto same = std::find_if(targets.begin(), buttonsEnd(),
                                 [&target](const TouchTarget& t) { return t.area == target.area; });
        if (same != buttonsEnd()) {
            same->label = target.label;  // the screen's own name for the button
        } else if (!covered && !(hasCells && target.kind == "tile")) {
            // Tiles are dropped when the boards supplied cells, so the same squares are not
            // offered from two sources.
            targets.push_back(std::move(target));
        }
    }
    return targets;
}

}  // namespace engine
