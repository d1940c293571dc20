#pragma once
// The soak's automatic player: it sees what the running scene says may be
// touched (engine::collectTouchTargetsOfRunningScene) and touches it through
// the stage as a finger would. Its choices come from its own seeded
// generator.
#include <random>
#include <string>
#include <vector>

#include "engine/scene/TouchTargets.h"

namespace engine::testing {
class Stage;
}

namespace soak {

class AutoPlayer {
public:
    explicit AutoPlayer(unsigned seed) : random_(seed) {}

    static std::vector<engine::TouchTarget> targets();
    static bool offers(const std::string& label);
    static bool offersKind(const std::string& kind);
    // Taps the target with this label; false when none is offered.
    static bool press(engine::testing::Stage& stage, const std::string& label);
    // Taps one of the offered tiles, chosen at random; false when none is.
    bool tapAnyTile(engine::testing::Stage& stage);
    // Taps one of the offered targets with these labels, chosen at random.
    bool pressAnyOf(engine::testing::Stage& stage, const std::vector<std::string>& labels);
    // True once in `times` calls, at random.
    bool oneIn(int times);

private:
    std::mt19937 random_;
};

// The first node of class T on the running scene, depth-first.
engine::Node* findOnRunningScene(bool (*matches)(const engine::Node*));
template <typename T>
T* findOnRunningScene() {
    return static_cast<T*>(
        findOnRunningScene([](const engine::Node* node) { return dynamic_cast<const T*>(node) != nullptr; }));
}

}  // namespace soak
