#pragma once
// One run of the game as a phone process runs it, headless: the stage (null
// renderer, 720 x 1280 frame), the application started on it, frames
// stepped at 60 per second with the game's wall clock moving with them.
// stop() ends the run as a killed process ends: the scene, the application
// and every process-wide game object go, only the store's file stays; the
// next start() reads it as a new process would.
#include <ctime>
#include <memory>

#include "engine/testing/Stage.h"

class GameApp;

namespace soak {

class GameProcess {
public:
    explicit GameProcess(time_t clockStart);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the application and steps until the main menu shows (false
    // when it never does).
    bool start();
    void stop();
    bool isRunning() const { return stage_ != nullptr; }

    void step();
    // Steps until done() holds or `limitSeconds` of game time pass.
    bool stepUntil(const std::function<bool()>& done, double limitSeconds);

    engine::testing::Stage& stage() { return *stage_; }
    GameApp& app() { return *app_; }
    // Game time stepped over every run so far.
    double gameSeconds() const { return gameSeconds_; }

private:
    time_t clockStart_;
    double gameSeconds_ = 0;
    std::unique_ptr<engine::testing::Stage> stage_;
    std::unique_ptr<GameApp> app_;
};

}  // namespace soak
