#pragma once

#include <string>

namespace engine {

enum class DisplayType { Image, Armature };

// What a bone can show: a sprite frame (or image file) drawn centred on the bone,
// or a child armature built from another armature of a registered project.
struct DisplayData {
    DisplayType type = DisplayType::Image;
    std::string name;
};

}  // namespace engine
