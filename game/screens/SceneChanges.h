#pragma once
// The screen changes that menus and popups make: each builds a new screen
// in a new scene and replaces the running scene with it (the director makes
// the change at the start of the next frame).
#include <initializer_list>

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

// A game screen is built when the closing cover over the menu ends: the
// pictures it shows first start decoding on workers as the cover starts, so
// the screen's first frame only uploads them.
void prepareClassicGame();
void prepareTimedGame();
// The same for the animation projects a popup is made of, e.g. when a touch
// goes down on the button whose release opens it.
void prepareProjects(std::initializer_list<const char*> projects);

}  // namespace SceneChanges
