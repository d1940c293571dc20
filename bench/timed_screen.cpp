// Headless frames of the real timed screen (GameSceneTime with its board,
// HUD, clock and pictures) on the null renderer, while groups are removed
// and refilled: the first removable group is touched whenever the board
// rests, and a new game starts when the clock has run out.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameBenchSetup.h"
#include "engine/scene/TouchTargets.h"
#include "engine/testing/Stage.h"
#include "game/app/ScreenLayout.h"
#include "game/board/BoomAppleTime.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/ScreenRecipe.h"

namespace {

class TimedBench {
public:
    TimedBench() : stage(engine::Size(720, 1280), ScreenLayout::designSizeForFrame(720, 1280)) {}
    ~TimedBench() {
        stage.runScene(engine::Scene::create());
        stage.step();
    }
    // A new game, stepped until "Go!" has started the clock and the board rests.
    void openGame() {
        stage.runScene(GameSceneTime::scene());
        screen = ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen);
        stage.stepUntil([this] { return screen->isClockRunning() && atRest(); }, 20);
    }
    bool atRest() const {
        BoomAppleTime* board = screen->getBoard();
        return board->getCurrentStateId() == FruitBoard::kRunning && board->isVerticalFinish() &&
               screen->isTouchEnabled();
    }
    void touchFirstGroup() {
        std::vector<engine::TouchTarget> targets;
        screen->appendTouchTargets(targets);
        if (!targets.empty()) stage.tap(targets.front().centre());
    }

    GameBenchSetup setup;
    engine::testing::Stage stage;
    GameSceneTime* screen = nullptr;
};

void BM_TimedFrameRemovingAndRefilling(benchmark::State& state) {
    TimedBench bench;
    bench.openGame();
    long removals = 0;
    for (auto _ : state) {
        if (!bench.screen->isClockRunning()) {
            state.PauseTiming();
            bench.openGame();
            state.ResumeTiming();
        }
        if (bench.atRest()) {
            state.PauseTiming();
            bench.touchFirstGroup();
            ++removals;
            state.ResumeTiming();
        }
        bench.stage.step();
    }
    state.counters["removals"] = static_cast<double>(removals);
}
BENCHMARK(BM_TimedFrameRemovingAndRefilling)->Unit(benchmark::kMicrosecond);

}  // namespace
