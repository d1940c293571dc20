/*
 * Turns the touch targets the running scene reports into taps on the stage. Each query or press
 * collects the targets anew, so a label seen by one call may be gone at the next, and a press
 * tells by its result whether it found one. The random choices share one generator, so a seed
 * repeats a run only while these calls keep their order and their offered lists.
 */
#include "AutoPlayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

namespace soak {
namespace {

engine::Node* findBelow(engine::Node* node, bool (*matches)(const engine::Node*)) {
    if (node == nullptr) return nullptr;
    if (matches(node)) return node;
    // A node is tested before its children, so a match hides any other match beneath it.
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findBelow(child, matches)) return found;
    }
    return nullptr;
}

bool hasLabel(const std::vector<engine::TouchTarget>& targets, const std::string& label) {
    return std::any_of(targets.begin(), targets.end(),
                       [&label](const engine::TouchTarget& target) { return target.label == label; });
}

}  // namespace

engine::Node* findOnRunningScene(bool (*matches)(const engine::Node*)) {
    return findBelow(engine::Director::getInstance()->getRunningScene(), matches);
}

std::vector<engine::TouchTarget> AutoPlayer::targets() { return engine::collectTouchTargetsOfRunningScene(); }

bool AutoPlayer::offers(const std::string& label) { return hasLabel(targets(), label); }

bool AutoPlayer::offersKind(const std::string& kind) {
    const std::vector<engine::TouchTarget> offered = targets();
    return std::any_of(offered.begin(), offered.end(),
                       [&kind](const engine::TouchTarget& target) { return target.kind == kind; });
}

bool AutoPlayer::press(engine::testing::Stage& stage, const std::string& label) {
    // When several targets share the label, the first one collected gets the tap. True means that
    // a tap was sent, not that the game acted on it.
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
    // Returning before the draw matters: for an empty list size() - 1 would wrap to a huge index.
    // The generator also stays where it was.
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

// `times` must be at least 1, the lower bound of the draw; 1 gives true on every call.
bool AutoPlayer::oneIn(int times) { return std::uniform_int_distribution<int>(1, times)(random_) == 1; }

}  // namespace soak
