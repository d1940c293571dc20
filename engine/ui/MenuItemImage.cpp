/*
 * Makes sprites from picture names and passes them to initWithNormalSprite(), which adds them as
 * the item's images.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/ui/Sprite.h"

namespace engine {
namespace {

Node* spriteOrNull(const std::string& name) { return name.empty() ? nullptr : Sprite::create(name); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     MenuCallback callback) {
    // The empty disabled name becomes a null image, so a disabled item shows its normal picture.
    return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, MenuCallback callback) {
    return initAndAutorelease(new MenuItemImage(), [&](MenuItemImage* item) {
        // Only the selected and disabled names go through the empty-name check.
        item->initWithNormalSprite(Sprite::create(normalImage), spriteOrNull(selectedImage),
                                   spriteOrNull(disabledImage), std::move(callback));
        return true;
    });
}

}  // namespace engine
