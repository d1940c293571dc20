#pragma once
// A layer of menu items. It takes touches as a targeted, swallowing handler
// at priority -128 (or the priority set with setHandlerPriority) and claims
// a touch only while it is enabled, visible with all its ancestors, and the
// touch begins on an enabled, visible item. The pressed item shows its
// selected look while the touch stays on it and is activated when the touch
// ends on it. Position (0, 0) by default, so items are placed in the
// parent's coordinates.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kDefaultHandlerPriority = -128;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Variadic form; null items are skipped, so a trailing nullptr is fine.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }

    bool init() override;
    void addItem(MenuItem* item) { addChild(item); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Moves the menu's touch handler to another priority (also while it is
    // registered). A priority set by registering the menu with the
    // dispatcher directly is kept when the menu leaves and re-enters.
    void setHandlerPriority(int priority);
    // The priority the menu's handler has (or will have on entering).
    int getHandlerPriority() const;
    // The same, under the name layers use for their touch priority.
    void setTouchPriority(int priority) { setHandlerPriority(priority); }
    int getTouchPriority() const { return getHandlerPriority(); }

    // Switching touches off and on again keeps the handler's priority,
    // also one given straight to the dispatcher.
    void setTouchEnabled(bool enabled);
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The enabled, visible item under a world point, topmost first; null if none.
    MenuItem* itemForWorldPoint(const Vec2& worldPoint) const;

protected:
    Menu() = default;

private:
    bool isShown() const;
    void dropSelection();

    bool enabled_ = true;
    int priority_ = kDefaultHandlerPriority;
    // Held, so an item removed while pressed stays valid (it is then no
    // longer under the touch, so it is not activated).
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
};

}  // namespace engine
