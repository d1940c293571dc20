/*
 * Holds a list of sub-items but keeps only the selected one as a child, found by its tag.
 * setSelectedIndex() makes the swap, and the pressed look is passed on to the shown sub-item.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(MenuCallback callback, const std::vector<MenuItem*>& items) {
    return initAndAutorelease(new MenuItemToggle(), [&](MenuItemToggle* toggle) {
        toggle->initWithCallback(std::move(callback));
        for (MenuItem* item : items) toggle->addSubItem(item);
        return true;
    });
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item == nullptr) return;
    subItems_.pushBack(item);
    // The first sub-item is shown at once, which also gives the toggle its size.
    if (subItems_.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    if (Node* shown = getChildByTag(kShownItemTag)) {
        // Removed without cleanup; subItems_ still holds a reference, so it can be shown again
        // later.
        removeChild(shown, false);
    }
    selectedIndex_ = index;
    MenuItem* item = subItems_[index];
    // The shown sub-item fills the toggle, which takes its size.
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
    // A sub-item added while the toggle was disabled gets that state here.
    item->setEnabled(isEnabled());
    addChild(item, 0, kShownItemTag);
}

void MenuItemToggle::activate() {
    if (isEnabled() && !subItems_.empty()) {
        // Wraps round: with two sub-items, index 1 gives (1 + 1) % 2 = 0. The empty check above
        // prevents a division by zero.
        setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
