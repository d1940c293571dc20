/*
 * Runs a menu item's callbacks and tests whether a world point lies on it. Both callback paths
 * keep the item alive during the call.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

MenuItem* MenuItem::create(MenuCallback callback) {
    return initAndAutorelease(new MenuItem(), [&](MenuItem* item) {
        item->initWithCallback(std::move(callback));
        return true;
    });
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    callback_ = std::move(callback);
    return Node::init();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its whole screen).
    RefPtr<MenuItem> keepAlive(this);
    // A copy is called because the callback may replace callback_ while it is running.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::press() {
    // Does not check enabled_; Menu only presses items that itemForWorldPoint() found enabled.
    if (!pressCallback_) return;
    RefPtr<MenuItem> keepAlive(this);
    MenuCallback callback = pressCallback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

}  // namespace engine
