/*
 * Keeps up to three image nodes as children and shows the one that fits the item's state.
 * Replacing an image or changing the selected or enabled state ends in updateImagesVisibility(),
 * which works out the choice anew from the current flags.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return initAndAutorelease(new MenuItemSprite(), [&](MenuItemSprite* item) {
        item->initWithNormalSprite(normal, selected, disabled, std::move(callback));
        return true;
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here, as removing it could release its last reference
    // before it is added back.
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        // Images fill the item from its bottom-left corner.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    // The new node may arrive visible, so it has to be hidden if its state is not the current one.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Only the normal image sets the size, so the touch area stays the same while the item is
    // pressed or disabled.
    setContentSize(normalImage_ != nullptr ? normalImage_->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility() reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one image shows: disabled > pressed > normal, falling back to
    // the normal image when the wanted one is missing.
    Node* shown = normalImage_;
    // An item disabled while pressed, with no disabled image, shows the normal image: the selected
    // one also requires isEnabled().
    if (!isEnabled() && disabledImage_ != nullptr) {
        shown = disabledImage_;
    } else if (isEnabled() && isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace engine
