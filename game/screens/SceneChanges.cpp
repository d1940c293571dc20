/*
 * Creates the next screen, wraps it in a scene and hands it to the director, all through
 * replaceWith. The prepare functions change no scene: they only start decoding the textures of
 * named animation projects, ahead of the screen or popup that will use them.
 */
#include "game/screens/SceneChanges.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

namespace SceneChanges {
namespace {

template <typename Screen>
Screen* replaceWith(Screen* screen) {
    // sceneWith accepts null and would return an empty scene, so a failed creation has to stop
    // here for the running scene to stay.
    if (screen == nullptr) return nullptr;
    engine::Director::getInstance()->replaceScene(ScreenRecipe::sceneWith(screen));
    return screen;
}

}  // namespace

MainSceneLayer* toMainMenu() { return replaceWith(MainSceneLayer::create()); }

GameSceneLayer* toClassicGame() { return replaceWith(GameSceneLayer::create()); }

GameSceneLayer* toClassicGameCharging(int diamonds) {
    GameSceneLayer* screen = toClassicGame();
    // With 12 on the new screen and a price of 5, its count becomes 7.
    if (screen != nullptr) screen->setBombNum(screen->getBombNum() - diamonds);
    return screen;
}

bool hasTimedGame() { return true; }

bool toTimedGame() { return replaceWith(GameSceneTime::create()) != nullptr; }

void prepareProjects(std::initializer_list<const char*> projects) {
    const engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    for (const char* project : projects) manager->startDecodingTexturesOf(project);
}

// The HUD and its banners, and the tiles.
void prepareClassicGame() { prepareProjects({"scenenormal", "scene_popup", "fruit"}); }
void prepareTimedGame() { prepareProjects({"scenetime", "scene_popup", "fruit"}); }

}  // namespace SceneChanges
