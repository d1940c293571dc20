#include "game/screens/SceneChanges.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

// The game screens come with the classic and the timed mode; a build that
// has not got one yet keeps the menus working without it.
#if __has_include("game/screens/GameSceneLayer.h")
#include "game/screens/GameSceneLayer.h"
#define ORCHARDPOP_HAS_CLASSIC_SCREEN 1
#else
#define ORCHARDPOP_HAS_CLASSIC_SCREEN 0
#endif
#if __has_include("game/screens/GameSceneTime.h")
#include "game/screens/GameSceneTime.h"
#define ORCHARDPOP_HAS_TIMED_SCREEN 1
#else
#define ORCHARDPOP_HAS_TIMED_SCREEN 0
#endif

namespace SceneChanges {
namespace {

template <typename Screen>
Screen* replaceWith(Screen* screen) {
    if (screen == nullptr) return nullptr;
    engine::Director::getInstance()->replaceScene(ScreenRecipe::sceneWith(screen));
    return screen;
}

}  // namespace

MainSceneLayer* toMainMenu() { return replaceWith(MainSceneLayer::create()); }

bool hasClassicGame() { return ORCHARDPOP_HAS_CLASSIC_SCREEN != 0; }

GameSceneLayer* toClassicGame() {
#if ORCHARDPOP_HAS_CLASSIC_SCREEN
    return replaceWith(GameSceneLayer::create());
#else
    engine::log("screens: this build has no classic game screen");
    return nullptr;
#endif
}

GameSceneLayer* toClassicGameCharging(int diamonds) {
    GameSceneLayer* screen = toClassicGame();
#if ORCHARDPOP_HAS_CLASSIC_SCREEN
    if (screen != nullptr) screen->setBombNum(screen->getBombNum() - diamonds);
#else
    (void)diamonds;
#endif
    return screen;
}

bool hasTimedGame() { return ORCHARDPOP_HAS_TIMED_SCREEN != 0; }

bool toTimedGame() {
#if ORCHARDPOP_HAS_TIMED_SCREEN
    return replaceWith(GameSceneTime::create()) != nullptr;
#else
    engine::log("screens: this build has no timed game screen");
    return false;
#endif
}

}  // namespace SceneChanges
