/*
 * Builds, steps and tears down runs of the game inside one real process, on a clock that moves
 * only with the frames stepped. A run needs start() before step(), stage() or app(), since these
 * use the stage and application without a check. Game time carries on from one run to the next.
 */
#include "GameProcess.h"

#include <cmath>
#include <cstdio>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/UserDefault.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvDataVector.h"
#include "game/app/GameApp.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

namespace soak {
namespace {

constexpr double kMainMenuWait = 10.0;

// These objects live outside the stage and the application, so resetting those two would leave the
// old run's data in memory for the next start() to find.
void dropProcessObjects() {
    engine::network::HttpClient::destroyInstance();
    kvAnalysis::purgesharedkvAnalysis();
    kvDataVector::purgesharedkvDataVector();
    OrchardPopManager::destroySharedDataSave();
    SecurePrefs::purgeSharedUserDefault();
    engine::UserDefault::destroyInstance();
    engine::ArmatureDataManager::getInstance()->removeAll();
}

bool mainMenuShows() { return ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu) != nullptr; }

}  // namespace

GameProcess::GameProcess(time_t clockStart) : clockStart_(clockStart) { engine::Clock::setFixed(clockStart_); }

GameProcess::~GameProcess() {
    stop();
    // The system clock returns only after stop(), so the teardown still runs on game time.
    engine::Clock::useSystemClock();
}

bool GameProcess::start() {
    stop();
    stage_ = std::make_unique<engine::testing::Stage>(engine::Size(720, 1280));
    app_ = std::make_unique<GameApp>();
    if (app_->run() != 0) {
        std::fprintf(stderr, "soak: the application did not start\n");
        return false;
    }
    if (stepUntil(mainMenuShows, 1.0)) return true;
    // An application that opens on another first screen: the player goes
    // to the main menu as the first screen's own way there would.
    stage_->runScene(MainSceneLayer::scene());
    return stepUntil(mainMenuShows, kMainMenuWait);
}

void GameProcess::stop() {
    // Lets start() and the destructor call stop() whether or not a run exists.
    if (stage_ == nullptr) return;
    stage_.reset();
    app_.reset();
    dropProcessObjects();
}

void GameProcess::step() {
    stage_->step();
    gameSeconds_ += engine::testing::Stage::kFrame;
    // The game's clock moves in whole seconds: at 2.98 s stepped it still reads clockStart_ + 2.
    engine::Clock::setFixed(clockStart_ + static_cast<time_t>(std::floor(gameSeconds_)));
}

bool GameProcess::stepUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = gameSeconds_ + limitSeconds;
    // The condition is tested before the time limit, so one that already holds costs no frame and
    // one met on the last frame still counts.
    while (!done()) {
        if (gameSeconds_ >= end) return false;
        step();
    }
    return true;
}

}  // namespace soak
