#pragma once
// A MenuItemSprite made from picture names (sprite frame first, then file).
#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 MenuCallback callback = nullptr);
    // An empty name leaves that image out.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, MenuCallback callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
