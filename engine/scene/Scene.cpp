/*
 * Builds a scene whose content size is read from the director once, when init() runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() { return initAndAutorelease(new Scene()); }

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
