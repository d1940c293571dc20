// Frames drawn by the GLES2 renderer on Mesa's software GL (headless SDL
// offscreen surface): the fixed render test scene and the showcase's full
// classic board. Counters give the draw calls and vertices per frame, which
// do not depend on the machine; times do (llvmpipe uses every core).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/measurement/HeadlessRenderHost.h"
#include "GameBenchSetup.h"
#include "game/board/BoomApple.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScreenRecipe.h"
#include "hosts/desktop/measurement/RenderTestScene.h"
#include "hosts/desktop/showcase/ShowcaseScene.h"

namespace {

void useSourceResources() {
    if (std::getenv("ORCHARDPOP_RESOURCES_DIR") == nullptr) {
        engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
    }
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
    if (!host.ready()) {
        state.SkipWithError("no GLES 2 context");
        return;
    }
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    for (int i = 0; i < 10; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
    drawFrames(state, host);
}
BENCHMARK(BM_RenderTestScene)->Unit(benchmark::kMicrosecond);

// The classic board at 720 x 1280 (the game's design rule for that frame):
// HUD, 100 fruit armatures, labels and the burst batches, once every tile
// has landed. Null when there is no GL context.
desktop::ShowcaseScene* startShowcase(benchmark::State& state, desktop::HeadlessRenderHost& host) {
    if (!host.ready()) {
        state.SkipWithError("no GLES 2 context");
        return nullptr;
    }
    desktop::ShowcaseScene::registerAssets();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(desktop::ShowcaseScene::scene());
    for (int i = 0; i < 240; ++i) director->mainLoop(1.0f / 60);
    return dynamic_cast<desktop::ShowcaseScene*>(director->getRunningScene()->getChildren().at(0));
}

// k = max(sx, sy) / min(sx, sy) for sx = 720 / 640, sy = 1280 / 1136.
constexpr float kShowcaseK = (1280.0f / 1136.0f) / (720.0f / 640.0f);

void BM_ShowcaseBoard(benchmark::State& state) {
    useSourceResources();
    desktop::HeadlessRenderHost host(720, 1280, 640.0f * kShowcaseK, 1136.0f * kShowcaseK);
    if (startShowcase(state, host) == nullptr) return;
    drawFrames(state, host);
}
BENCHMARK(BM_ShowcaseBoard)->Unit(benchmark::kMicrosecond);

// The same board while bursts fly: a tile dies every 6 frames.
void BM_ShowcaseBoardWithBursts(benchmark::State& state) {
    useSourceResources();
    desktop::HeadlessRenderHost host(720, 1280, 640.0f * kShowcaseK, 1136.0f * kShowcaseK);
    desktop::ShowcaseScene* board = startShowcase(state, host);
    if (board == nullptr) return;
    engine::Director* director = engine::Director::getInstance();
    size_t frame = 0;
    size_t maxDrawCalls = 0;
    for (auto _ : state) {
        if (++frame % 6 == 0) board->touchTile(static_cast<int>((frame * 37) % 100));
        director->mainLoop(1.0f / 60);
        glFinish();
        maxDrawCalls = std::max(maxDrawCalls, host.renderer().lastFrameStats().drawCalls);
    }
    reportFrame(state, host);
    state.counters["max_draw_calls"] = static_cast<double>(maxDrawCalls);
}
BENCHMARK(BM_ShowcaseBoardWithBursts)->Unit(benchmark::kMicrosecond);

// The real classic screen: HUD, labels, the level banner and 100 fruit
// tiles at rest (a new level after its drop-in), then while a group is
// removed (deaths, bursts, falls).
void BM_ClassicScreen(benchmark::State& state) {
    GameBenchSetup setup;
    desktop::HeadlessRenderHost host(720, 1280, 640.0f * kShowcaseK, 1136.0f * kShowcaseK);
    if (!host.ready()) {
        state.SkipWithError("no GLES 2 context");
        return;
    }
    SecurePrefs::sharedUserDefault()->setBoolForKey("continue", false);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(GameSceneLayer::scene());
    director->mainLoop(1.0f / 60);
    auto* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
    for (int i = 0; i < 600 && !(screen->getBoard() && screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning);
         ++i) {
        director->mainLoop(1.0f / 60);
    }
    const bool removing = state.range(0) != 0;
    size_t maxDrawCalls = 0;
    for (auto _ : state) {
        BoomApple* board = screen->getBoard();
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
BENCHMARK(BM_ClassicScreen)->Arg(0)->Arg(1)->ArgName("removing")->Unit(benchmark::kMicrosecond);

}  // namespace
