#include "AutoPlayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/Resultlayer.h"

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

}  // namespace soak
