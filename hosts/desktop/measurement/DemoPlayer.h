#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
struct TouchTarget;
}

namespace desktop {

class AdHost;
class InputRouter;

// The automatic player of --demo: every so often it touches one of the
// things a player would touch (what the running scene answers through
// engine::TouchTargetSource, engine/scene/TouchTargets.h), and it closes interstitial adverts after a moment while it
// watches rewarded ones to the end. Deterministic: a fixed pseudo-random
// sequence picks the targets.
class DemoPlayer {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setInterval(double seconds) { interval_ = seconds; }
    // What the player is after on the screen on show: it touches the first
    // target whose label contains one of `prefer` (earlier entries first)
    // and never one whose label contains one of `avoid`; with no preferred
    // target it picks among the others.
    void setPreferences(std::vector<std::string> prefer, std::vector<std::string> avoid);

    // worldToFrame converts a world point to frame pixels (y down).
    void update(double dt, AdHost& ads, InputRouter& input, float frameWidth, float frameHeight,
                const std::function<engine::Vec2(const engine::Vec2&)>& worldToFrame);

    unsigned long touches() const { return touches_; }

private:
    uint32_t nextRandom();
    const engine::TouchTarget* choose(const std::vector<engine::TouchTarget>& targets);

    std::vector<std::string> prefer_;
    std::vector<std::string> avoid_;
    bool enabled_ = false;
    double interval_ = 0.8;
    double sinceLast_ = 0;
    double advertSeconds_ = 0;
    uint32_t seed_ = 20240601u;
    unsigned long touches_ = 0;
};

}  // namespace desktop
