#pragma once
// The screen changes that menus and popups make: each builds a new screen
// in a new scene and replaces the running scene with it (the director makes
// the change at the start of the next frame).
class MainSceneLayer;
class GameSceneLayer;

namespace SceneChanges {

MainSceneLayer* toMainMenu();

GameSceneLayer* toClassicGame();
// A replay of the failed level: the new classic screen, then the price taken
// from its copy of the balance (it read the balance when it was made).
GameSceneLayer* toClassicGameCharging(int diamonds);

// The timed game screen; false (and the scene stays) while the game has
// none.
bool toTimedGame();
bool hasTimedGame();

}  // namespace SceneChanges
