#pragma once
// The game started as the desktop program starts it (GameApp on the
// director the host set up), run until the main menu's opening movement has
// ended and its buttons, labels and idle movements are up. `afterFrame`
// runs after each of those frames (a window swaps there). False, with the
// benchmark marked skipped, when the game did not start.
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchDataDir.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"

inline bool startMainMenu(benchmark::State& state, GameApp& app, const std::function<void()>& afterFrame = {}) {
    benchDataDir();
    if (app.run() != 0) {
        state.SkipWithError("the game did not start");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < 600; ++i) {
        director->mainLoop(1.0f / 60);
        if (afterFrame) afterFrame();
    }
    return true;
}
