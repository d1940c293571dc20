#pragma once
// What a menu screen answers when an automatic player asks what may be
// touched (engine/scene/TouchTargets.h): the buttons of its menu, unless a
// popup covers the screen.
//
// A popup covers a screen while it holds its swallowing touch handler: an
// open ModalLayer anywhere on the running scene other than the screen itself
// and its ancestors (a popup opened by a popup covers its opener; a popup
// emptied in place holds no handler and covers nothing).
#include <string>
#include <vector>

#include "engine/scene/TouchTargets.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

namespace MenuTouchTargets {

bool isCoveredByPopup(const engine::Node* screen);

// Appends the menu's enabled, visible items as "button" targets, while the
// menu is enabled and visible; the i-th item added to the menu is labelled
// labels[i] ("button" past the end of the list).
void appendButtons(const engine::Menu* menu, const std::vector<std::string>& labels,
                   std::vector<engine::TouchTarget>& targets);

// appendButtons, unless the screen is covered by a popup.
void appendButtonsOfScreen(const engine::Node* screen, const engine::Menu* menu, const std::vector<std::string>& labels,
                           std::vector<engine::TouchTarget>& targets);

}  // namespace MenuTouchTargets
