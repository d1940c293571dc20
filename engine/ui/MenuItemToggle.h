#pragma once
// A menu item that cycles through sub-items (e.g. an "on" and an "off"
// picture). Activating it first switches to the next sub-item and then runs
// its own callback, so the callback sees the new selected index.
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(MenuCallback callback, const std::vector<MenuItem*>& items);
    // Variadic form; null items are skipped, so a trailing nullptr is fine.
    template <typename... Items>
    static MenuItemToggle* createWithCallback(MenuCallback callback, MenuItem* first, Items... rest) {
        return createWithCallback(std::move(callback), std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }

    void addSubItem(MenuItem* item);
    const RefVector<MenuItem>& getSubItems() const { return subItems_; }
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Shows sub-item `index` (ignored when out of range).
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const { return subItems_.at(selectedIndex_); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    static constexpr int kShownItemTag = 0x7a11;

    RefVector<MenuItem> subItems_;
    unsigned selectedIndex_ = 0;
};

}  // namespace engine
