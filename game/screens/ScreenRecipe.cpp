/*
 * Shared steps for building screens: measuring the visible area, opening an animation in its
 * centre, and laying buttons, labels and backgrounds over it. The usual path is openWithMovement
 * first, then boneRect to turn a named bone into a rectangle in the parent's coordinates, then
 * placeOnBone or boneButton to fit a node to that rectangle. The functions keep no state of their
 * own.
 */
#include "game/screens/ScreenRecipe.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"

namespace ScreenRecipe {

engine::Rect visibleRect() {
    const engine::Director* director = engine::Director::getInstance();
    return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

engine::Vec2 visibleCenter() {
    const engine::Rect visible = visibleRect();
    return engine::Vec2(visible.getMidX(), visible.getMidY());
}

engine::Scene* sceneWith(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr) scene->addChild(layer);
    return scene;
}

// The result is in the coordinates of the node's parent, so whatever is placed with it belongs
// under that same parent. It is a copy that does not follow later movement of the node. A missing
// node or bone is logged and gives a default Rect instead of stopping the screen.
engine::Rect boneRect(const engine::Armature* node, const std::string& boneName) {
    const engine::Bone* bone = node != nullptr ? node->getBone(boneName) : nullptr;
    if (bone == nullptr) {
        engine::log("screen: no bone \"%s\" in \"%s\"", boneName.c_str(),
                    node != nullptr ? node->getName().c_str() : "(no node)");
        return engine::Rect();
    }
    return node->getNodeToParentTransform().apply(bone->getDisplayBoundingBox());
}

void placeOnBone(engine::Node* node, const engine::Rect& rect, Fit fit) {
    if (node == nullptr) return;
    node->setPosition(rect.getMidX(), rect.getMidY());
    const engine::Size size = node->getContentSize();
    switch (fit) {
        case Fit::Centre:
            break;
        case Fit::Stretch:
            // Each axis gets its own factor, so proportions may change; Fit::Width uses one factor
            // for both and leaves the height to follow. The checks avoid dividing by a zero size.
            if (size.width > 0 && size.height > 0)
                node->setScale(rect.size.width / size.width, rect.size.height / size.height);
            break;
        case Fit::Width:
            if (size.width > 0) node->setScale(rect.size.width / size.width);
            break;
    }
    // A node whose anchor is not its centre (an animation node keeps its
    // project origin at its position) is moved so that its box is centred.
    const engine::Rect box = node->getBoundingBox();
    // Measured after scaling, because the scale changes the box. If the target centre is x 300 and
    // the box came out centred on 320, the node moves from 300 to 280.
    node->setPosition(node->getPositionX() + rect.getMidX() - box.getMidX(),
                      node->getPositionY() + rect.getMidY() - box.getMidY());
}

engine::MenuItemImage* boneButton(const engine::Rect& rect, const std::string& normalImage,
                                  const std::string& pressedImage, Fit fit, engine::MenuCallback callback) {
    engine::MenuItemImage* button = engine::MenuItemImage::create(normalImage, pressedImage, std::move(callback));
    placeOnBone(button, rect, fit);
    return button;
}

engine::Sprite* addBackground(engine::Node* parent, const std::string& image, int z, Cover cover, float extraScale) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (sprite == nullptr) return nullptr;
    const engine::Rect visible = visibleRect();
    // From the origin, the lower left corner is pinned and extra scale spills out to the right and
    // the top. From the centre, the anchor is left as created and only the position is set.
    if (cover == Cover::FromOrigin) {
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(visible.origin);
    } else {
        sprite->setPosition(visibleCenter());
    }
    scaleToCoverVisible(sprite, extraScale);
    parent->addChild(sprite, z);
    return sprite;
}

// Stretches each axis separately, then adds extraScale to both factors. A node 640 wide in a
// visible width of 960 gets 1.5 + 0.05 = 1.55, which makes it 992 wide. A node without size is
// left unchanged.
void scaleToCoverVisible(engine::Node* node, float extraScale) {
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const engine::Size visible = visibleRect().size;
    node->setScale(visible.width / size.width + extraScale, visible.height / size.height + extraScale);
}

// Only returns the factor and leaves the node as it is; a node without width gives 1.
float scaleToVisibleWidth(const engine::Node* node) {
    const float width = node->getContentSize().width;
    return width > 0 ? visibleRect().size.width / width : 1.0f;
}

// The smaller factor keeps the whole node in view: 1200 by 640 in a visible area of 960 by 640
// gives 0.8 and 1, so 0.8.
float scaleToFitVisible(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    const engine::Size visible = visibleRect().size;
    return std::min(visible.width / size.width, visible.height / size.height);
}

// Returns null, with nothing added to the parent, when the animation can't be created; callers
// must check before using the node.
engine::Armature* openWithMovement(engine::Node* parent, const std::string& armatureName, const std::string& movement,
                                   int z, engine::ArmatureAnimation::MovementEventHandler handler) {
    engine::Armature* node = engine::Armature::create(armatureName);
    if (node == nullptr) return nullptr;
    node->setPosition(visibleCenter());
    parent->addChild(node, z);
    // The handler is set before play so that it is in place for the movement's first event.
    node->getAnimation()->setMovementEventCallFunc(std::move(handler));
    node->getAnimation()->play(movement);
    return node;
}

}  // namespace ScreenRecipe
