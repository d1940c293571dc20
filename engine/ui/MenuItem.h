#pragma once
// A button of a Menu. The menu highlights it while a touch rests on it
// (selected/unselected) and activates it when the touch ends on it, which
// runs the callback with the item as sender (a press callback, if any, runs
// when the touch begins). Anchor (0.5, 0.5); the touch area is the item's
// content rectangle in its own space.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool initWithCallback(MenuCallback callback);

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Runs the callback when enabled; the item stays alive until it returns.
    virtual void activate();
    // Runs when a touch begins on the item (the menu claims the touch for
    // it), before the release that may activate it: what the activation
    // will need (a popup's pictures to decode) can start then.
    void setPressCallback(MenuCallback callback) { pressCallback_ = std::move(callback); }
    void press();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Whether a world point lies on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();

private:
    MenuCallback callback_;
    MenuCallback pressCallback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
