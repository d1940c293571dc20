#pragma once
// The root of what the director shows. Its content size is the design
// (window) size; it is positioned by its bottom-left corner.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
