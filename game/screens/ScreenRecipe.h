#pragma once
// What every screen and popup of the game repeats, in one place.
//
// A screen is built in two stages: creation shows its background and plays
// the opening movement of an animation node (openWithMovement); when that
// movement completes, the buttons and labels are built on the node's bone
// rectangles (boneRect + placeOnBone / boneButton). The screen's own
// animationEvent receives the movement events (movementHandler) and tests
// them with completes(). A bone rectangle is the
// bone's display box (armature space) mapped by the animation node's
// node-to-parent transform, so it is in the coordinates of the node's parent,
// which is where the buttons and labels go.
//
// Screens find each other only through their tag on the running scene
// (ScreenTag, findScreen). Modal popups derive from ModalLayer (its own
// header), which owns their swallowing touch handler and their menu's.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Rect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The tag each screen layer gives itself on its scene.
enum ScreenTag : int {
    kTagMainMenu = 555,       // MainSceneLayer
    kTagClassicScreen = 666,  // GameSceneLayer
    kTagResultScreen = 777,   // the result screen (the stamina popup shares it)
    kTagTimedScreen = 896,    // GameSceneTime
};

namespace ScreenRecipe {

// The visible rectangle of the design space (origin + visible size).
engine::Rect visibleRect();
engine::Vec2 visibleCenter();

// The running scene's child with that tag, as T; null when there is none
// (or it is not a T).
template <typename T>
T* findScreen(int tag) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    return dynamic_cast<T*>(running->getChildByTag(tag));
}

// A new scene holding the layer (a screen's static scene()); an empty scene
// when the layer could not be made.
engine::Scene* sceneWith(engine::Node* layer);

// Screen rectangle of a bone (see the note on top). Zero rectangle, with one
// log line, when the node has no such bone.
engine::Rect boneRect(const engine::Armature* node, const std::string& boneName);

// How a node is put on a rectangle. Every way puts the centre of the node's
// box at the rectangle's centre (for sprites, labels and menu items, whose
// anchor is their centre, that is their position; an animation node is
// moved by the offset of its box); the scale is taken from the node's
// unscaled content size.
enum class Fit {
    Centre,   // scale untouched
    Stretch,  // scale X = width ÷ node width, scale Y = height ÷ node height
    Width,    // uniform scale = width ÷ node width
};
void placeOnBone(engine::Node* node, const engine::Rect& rect, Fit fit);

// An image button placed on a rectangle.
engine::MenuItemImage* boneButton(const engine::Rect& rect, const std::string& normalImage,
                                  const std::string& pressedImage, Fit fit, engine::MenuCallback callback);

// A full-screen picture: the sprite scaled to the visible size, each axis
// then enlarged by `extraScale`, added to `parent` at z. FromOrigin puts its
// bottom-left corner on the visible origin, FromCentre its centre on the
// visible centre. Null when the picture does not exist.
enum class Cover { FromOrigin, FromCentre };
engine::Sprite* addBackground(engine::Node* parent, const std::string& image, int z, Cover cover,
                              float extraScale = 0.0f);

// Scales a node over the visible size: scale X = visible width ÷ node width
// + extraScale, scale Y the same with the heights (full-screen covers).
void scaleToCoverVisible(engine::Node* node, float extraScale);

// Scales of an animation node from its unscaled content size.
float scaleToVisibleWidth(const engine::Node* node);  // visible width ÷ width
float scaleToFitVisible(const engine::Node* node);    // min of the two ratios

// Creates the animation node at the visible centre, adds it to `parent` at
// z, gives it the movement handler and plays `movement` (the caller scales
// it, moves it or sets its speed afterwards). Null, with nothing added, when
// no registered project has that armature.
engine::Armature* openWithMovement(engine::Node* parent, const std::string& armatureName, const std::string& movement,
                                   int z, engine::ArmatureAnimation::MovementEventHandler handler);

// A member function of a screen as a movement handler: the screen's
// animationEvent stays the one place that reacts to its movements.
template <typename T>
engine::ArmatureAnimation::MovementEventHandler movementHandler(T* screen, void (T::*handler)(engine::Armature*,
                                                                                              engine::MovementEventType,
                                                                                              const std::string&)) {
    return [screen, handler](engine::Armature* node, engine::MovementEventType type, const std::string& movement) {
        (screen->*handler)(node, type, movement);
    };
}

// Whether a movement event is the completion of the named movement.
inline bool completes(engine::MovementEventType type, const std::string& movement, const char* name) {
    return type == engine::COMPLETE && movement == name;
}

}  // namespace ScreenRecipe
