// Frames drawn by the GLES2 renderer on Mesa's software GL (headless SDL
// offscreen surface): the fixed render test scene and the game's main menu. Counters give the draw calls and vertices
// per frame, which do not depend on the machine; times do (llvmpipe uses every core).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "MainMenuStart.h"
#include "game/app/ScreenLayout.h"
#include "hosts/desktop/measurement/HeadlessRenderHost.h"
#include "GameBenchSetup.h"
#include "game/board/BoomApple.h"
#include "game/board/BoomAppleTime.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/ScreenRecipe.h"
#include "hosts/desktop/measurement/RenderTestScene.h"

namespace {

void useSourceResources() {
    if (std::getenv("ORCHARDPOP_RESOURCES_DIR") == nullptr) {
        engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
    }
}

// False, with the benchmark skipped, when the machine gave no GLES 2 context.
bool hostIsReady(benchmark::State& state, const desktop::HeadlessRenderHost& host) {
    if (host.ready()) return true;
    state.SkipWithError("no GLES 2 context");
    return false;
}

void reportFrame(benchmark::State& state, desktop::HeadlessRenderHost& host) {
    const auto& stats = host.renderer().lastFrameStats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["quads"] = static_cast<double>(stats.quads);
}

// glFinish makes each iteration include the GPU (here: CPU) work.
void drawFrames(benchmark::State& state, desktop::HeadlessRenderHost& host) {
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        glFinish();
    }
    reportFrame(state, host);
}

void BM_RenderTestScene(benchmark::State& state) {
    useSourceResources();
    desktop::HeadlessRenderHost host(360, 640, 320, 568);
    if (!hostIsReady(state, host)) return;
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    for (int i = 0; i < 10; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
    drawFrames(state, host);
}
BENCHMARK(BM_RenderTestScene)->Unit(benchmark::kMicrosecond);

// The main menu at 720 x 1280 as the game starts it (GameApp: the design
// rule for that frame, the projects, the sounds), once its opening movement
// has ended and its buttons, labels and idle movements are up.
void BM_MainMenu(benchmark::State& state) {
    useSourceResources();
    desktop::HeadlessRenderHost host(720, 1280, 640, 1136);
    if (!hostIsReady(state, host)) return;
    GameApp app;
    if (!startMainMenu(state, app)) return;
    drawFrames(state, host);
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMicrosecond);

// Draws frames of a game screen; with `removing`, the first removable group
// is touched whenever the board rests. Reports the frame figures and the
// most draw calls of any frame, then leaves the screen.
template <typename Screen>
void drawGameFrames(benchmark::State& state, desktop::HeadlessRenderHost& host, Screen* screen, bool removing) {
    engine::Director* director = engine::Director::getInstance();
    size_t maxDrawCalls = 0;
    for (auto _ : state) {
        auto* board = screen->getBoard();
        if (removing && board->getCurrentStateId() == FruitBoard::kRunning && board->isVerticalFinish()) {
            std::vector<engine::TouchTarget> targets;
            screen->appendTouchTargets(targets);
            if (!targets.empty()) board->onClick(targets.front().centre());
        }
        director->mainLoop(1.0f / 60);
        glFinish();
        maxDrawCalls = std::max(maxDrawCalls, host.renderer().lastFrameStats().drawCalls);
    }
    reportFrame(state, host);
    state.counters["max_draw_calls"] = static_cast<double>(maxDrawCalls);
    director->runWithScene(engine::Scene::create());
    director->mainLoop(1.0f / 60);
}

// The real classic screen: HUD, labels, the level banner and 100 fruit
// tiles at rest (a new level after its drop-in), then while a group is
// removed (deaths, bursts, falls).
void BM_ClassicScreen(benchmark::State& state) {
    GameBenchSetup setup;
    const engine::Size design = ScreenLayout::designSizeForFrame(720, 1280);
    desktop::HeadlessRenderHost host(720, 1280, design.width, design.height);
    if (!hostIsReady(state, host)) return;
    SecurePrefs::sharedUserDefault()->setBoolForKey("continue", false);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(GameSceneLayer::scene());
    director->mainLoop(1.0f / 60);
    auto* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
    for (int i = 0; i < 600 && !(screen->getBoard() && screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning);
         ++i) {
        director->mainLoop(1.0f / 60);
    }
    drawGameFrames(state, host, screen, state.range(0) != 0);
}
BENCHMARK(BM_ClassicScreen)->Arg(0)->Arg(1)->ArgName("removing")->Unit(benchmark::kMicrosecond);

// The real timed screen once its clock runs: HUD, time bar, clock and 56
// tiles, touching the first removable group whenever the board rests (so
// frames of removals and refills from above the screen come in between).
void BM_TimedScreenRefilling(benchmark::State& state) {
    GameBenchSetup setup;
    const engine::Size design = ScreenLayout::designSizeForFrame(720, 1280);
    desktop::HeadlessRenderHost host(720, 1280, design.width, design.height);
    if (!hostIsReady(state, host)) return;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(GameSceneTime::scene());
    director->mainLoop(1.0f / 60);
    auto* screen = ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen);
    for (int i = 0; i < 900 && !screen->isClockRunning(); ++i) director->mainLoop(1.0f / 60);
    drawGameFrames(state, host, screen, true);
}
BENCHMARK(BM_TimedScreenRefilling)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
