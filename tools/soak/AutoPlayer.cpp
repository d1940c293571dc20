#include "AutoPlayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace soak {
namespace {

engine::Node* findBelow(engine::Node* node, bool (*matches)(const engine::Node*)) {
    if (node == nullptr) return nullptr;
    if (matches(node)) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findBelow(child, matches)) return found;
    }
    return nullptr;
}

bool hasLabel(const std::vector<engine::TouchTarget>& targets, const std::string& label) {
    return std::any_of(targets.begin(), targets.end(),
                       [&label](const engine::TouchTarget& target) { return target.label == label; });
}

// The buttons of a layer that does not list them itself, in the order its
// menu was built; nothing when the layer lists them already.
void appendUnlistedButtons(const engine::Menu* menu, const std::vector<std::string>& labels,
                           std::vector<engine::TouchTarget>& targets) {
    for (const std::string& label : labels) {
        if (hasLabel(targets, label)) return;
    }
    MenuTouchTargets::appendButtons(menu, labels, targets);
}

}  // namespace

engine::Node* findOnRunningScene(bool (*matches)(const engine::Node*)) {
    return findBelow(engine::Director::getInstance()->getRunningScene(), matches);
}

std::vector<engine::TouchTarget> AutoPlayer::targets() {
    std::vector<engine::TouchTarget> targets = engine::collectTouchTargetsOfRunningScene();
    if (const GameSceneLayer* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen)) {
        if (!MenuTouchTargets::isCoveredByPopup(screen)) {
            appendUnlistedButtons(screen->getHudMenu(), {"diamonds", "bomb", "paint", "refresh", "pause"}, targets);
        }
    }
    if (const Shadelayer* picker = findOnRunningScene<Shadelayer>()) {
        appendUnlistedButtons(picker->getMenu(), {"red", "yellow", "blue", "green", "purple", "close"}, targets);
    }
    if (const Gameoverlayer* over = findOnRunningScene<Gameoverlayer>()) {
        appendUnlistedButtons(over->getMenu(), {"main menu", "replay"}, targets);
    }
    if (const Resultlayer* result = findOnRunningScene<Resultlayer>()) {
        if (!MenuTouchTargets::isCoveredByPopup(result)) {
            appendUnlistedButtons(result->getMenu(), {"main menu", "play again", "stamina", "diamonds"}, targets);
        }
    }
    return targets;
}

bool AutoPlayer::offers(const std::string& label) { return hasLabel(targets(), label); }

bool AutoPlayer::offersKind(const std::string& kind) {
    const std::vector<engine::TouchTarget> offered = targets();
    return std::any_of(offered.begin(), offered.end(),
                       [&kind](const engine::TouchTarget& target) { return target.kind == kind; });
}

bool AutoPlayer::press(engine::testing::Stage& stage, const std::string& label) {
    for (const engine::TouchTarget& target : targets()) {
        if (target.label == label) {
            stage.tap(target.centre());
            return true;
        }
    }
    return false;
}

bool AutoPlayer::tapAnyTile(engine::testing::Stage& stage) {
    std::vector<engine::TouchTarget> tiles;
    for (const engine::TouchTarget& target : targets()) {
        if (target.kind == "tile") tiles.push_back(target);
    }
    if (tiles.empty()) return false;
    std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
    stage.tap(tiles[pick(random_)].centre());
    return true;
}

bool AutoPlayer::pressAnyOf(engine::testing::Stage& stage, const std::vector<std::string>& labels) {
    std::vector<engine::TouchTarget> offered;
    for (const engine::TouchTarget& target : targets()) {
        if (std::find(labels.begin(), labels.end(), target.label) != labels.end()) offered.push_back(target);
    }
    if (offered.empty()) return false;
    std::uniform_int_distribution<size_t> pick(0, offered.size() - 1);
    stage.tap(offered[pick(random_)].centre());
    return true;
}

bool AutoPlayer::oneIn(int times) { return std::uniform_int_distribution<int>(1, times)(random_) == 1; }

}  // namespace soak
