// Headless frames of the real classic screen (GameSceneLayer with its
// board, HUD and level pictures) on the null renderer: while 100 tiles drop
// in, with 100 idle tiles, and during removals (deaths, bursts, falls), and
// one whole level played by always touching the first removable tile, in
// simulated time. The store lives in a private folder.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameBenchSetup.h"
#include "engine/scene/TouchTargets.h"
#include "engine/testing/Stage.h"
#include "game/board/BoomApple.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

namespace {

constexpr float kK = (1280.0f / 1136.0f) / (720.0f / 640.0f);

class ClassicBench {
public:
    ClassicBench() : stage(engine::Size(720, 1280), engine::Size(640 * kK, 1136 * kK)) {}
    ~ClassicBench() {
        stage.runScene(engine::Scene::create());
        stage.step();
    }

    // A new level's screen, stepped until its board exists (tiles start dropping).
    GameSceneLayer* openNewLevel() {
        SecurePrefs::sharedUserDefault()->setBoolForKey("continue", false);
        stage.runScene(GameSceneLayer::scene());
        screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        stage.stepUntil([this] { return screen->getBoard() != nullptr; }, 10);
        return screen;
    }
    bool atRest() const {
        BoomApple* board = screen->getBoard();
        return board->getCurrentStateId() == FruitBoard::kRunning && board->isVerticalFinish();
    }
    bool touchFirstGroup() {
        std::vector<engine::TouchTarget> targets;
        screen->appendTouchTargets(targets);
        if (targets.empty()) return false;
        stage.tap(targets.front().centre());
        return true;
    }

    GameBenchSetup setup;
    engine::testing::Stage stage;
    GameSceneLayer* screen = nullptr;
};

void BM_ClassicFrameTilesDroppingIn(benchmark::State& state) {
    ClassicBench bench;
    bench.openNewLevel();
    for (auto _ : state) {
        if (bench.screen->getBoard()->getCurrentStateId() != FruitBoard::kInit) {
            state.PauseTiming();
            bench.openNewLevel();
            state.ResumeTiming();
        }
        bench.stage.step();
    }
}
BENCHMARK(BM_ClassicFrameTilesDroppingIn)->Unit(benchmark::kMicrosecond);

void BM_ClassicFrameIdleTiles(benchmark::State& state) {
    ClassicBench bench;
    bench.openNewLevel();
    bench.stage.stepUntil([&] { return bench.atRest(); }, 20);
    bench.stage.stepFor(1.0f);
    for (auto _ : state) bench.stage.step();
    state.counters["tiles"] = bench.screen->getBoard()->getLeftStarNum();
}
BENCHMARK(BM_ClassicFrameIdleTiles)->Unit(benchmark::kMicrosecond);

void BM_ClassicFrameDuringRemoval(benchmark::State& state) {
    ClassicBench bench;
    bench.openNewLevel();
    bench.stage.stepUntil([&] { return bench.atRest(); }, 20);
    long removals = 0;
    for (auto _ : state) {
        if (bench.atRest()) {
            state.PauseTiming();
            if (!bench.touchFirstGroup()) bench.openNewLevel();
            ++removals;
            state.ResumeTiming();
        }
        bench.stage.step();
    }
    state.counters["removals"] = static_cast<double>(removals);
}
BENCHMARK(BM_ClassicFrameDuringRemoval)->Unit(benchmark::kMicrosecond);

// A whole level: touch the first removable tile whenever the board rests,
// until the level ends and the next level's screen replaces this one.
void BM_ClassicScriptedLevel(benchmark::State& state) {
    ClassicBench bench;
    double simulated = 0;
    long frames = 0;
    for (auto _ : state) {
        GameSceneLayer* first = bench.openNewLevel();
        const double start = bench.stage.elapsed();
        const long startFrames = static_cast<long>(bench.stage.elapsed() * 60 + 0.5);
        bench.stage.stepUntil(
            [&] {
                if (ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen) != first) return true;
                if (first->getBoard()->getCurrentStateId() >= FruitBoard::kOver &&
                    OrchardPopManager::sharedDataSave()->getGameoverlayerEnabled()) {
                    return true;
                }
                if (bench.atRest()) bench.touchFirstGroup();
                return false;
            },
            600);
        simulated += bench.stage.elapsed() - start;
        frames += static_cast<long>(bench.stage.elapsed() * 60 + 0.5) - startFrames;
        OrchardPopManager::sharedDataSave()->setGameoverlayerEnabled(false);
    }
    state.counters["simulated_s_per_level"] = simulated / static_cast<double>(state.iterations());
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassicScriptedLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
