#pragma once
// A menu item shown by up to three nodes: the normal image, the image while
// pressed and the image while disabled (each optional but the normal one).
// The content size is the normal image's.
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of this item (the child list holds the references).
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
