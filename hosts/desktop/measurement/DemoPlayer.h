#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Vec2.h"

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

    // worldToFrame converts a world point to frame pixels (y down).
    void update(double dt, AdHost& ads, InputRouter& input, float frameWidth, float frameHeight,
                const std::function<engine::Vec2(const engine::Vec2&)>& worldToFrame);

    unsigned long touches() const { return touches_; }

private:
    uint32_t nextRandom();

    bool enabled_ = false;
    double interval_ = 0.8;
    double sinceLast_ = 0;
    double advertSeconds_ = 0;
    uint32_t seed_ = 20240601u;
    unsigned long touches_ = 0;
};

}  // namespace desktop
