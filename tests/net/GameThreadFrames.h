#pragma once
// Runs real frames of the director on the calling (game) thread while a
// network answer is awaited, with a wall-clock limit.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/Director.h"

namespace testing_net {

// Frames run until `done()` holds or `limit` has passed; returns how many ran.
inline unsigned long runFramesUntil(const std::function<bool()>& done,
                                    std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    engine::Director* director = engine::Director::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    unsigned long frames = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        director->mainLoop(1.0f / 60.0f);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

}  // namespace testing_net
