// The first frame of what the main menu opens, drawn by the GLES2 renderer
// on Mesa's software GL (headless SDL offscreen surface): a game screen
// after the start button's closing cover, and each menu popup as a tap
// opens it (the finger resting 0, 50 or 100 ms: the argument). Each iteration starts cold, as the program does: the
// sheets are registered anew (nothing decoded or uploaded) and the main menu is opened and built before the timed part.
// A frame that has to decode a sheet waits for it; one whose sheet was decoded beforehand only uploads it. Reported:
// the first frame's wall time (the benchmark's time) and, for the game screens, the longest of the 120 frames after it
// (the board comes up when the opening movement ends).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameBenchSetup.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/SpriteFrameCache.h"
#include "game/data/OrchardPopManager.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScreenRecipe.h"
#include "hosts/desktop/measurement/HeadlessRenderHost.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One frame as the program makes it; glFinish puts the GPU's (here: the
// CPU's) share of it in the time. Returns its wall time in seconds.
double timedFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->mainLoop(kFrame);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Forgets every sheet and picture (the nodes using them are gone first), so
// the next screen finds them as a cold start does.
void forgetPictures() {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(engine::Scene::create());
    timedFrame();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::ArmatureDataManager::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// A cold main menu, built (its opening movement over), with stamina to start
// a game and diamonds for every popup.
MainSceneLayer* coldMainMenu() {
    forgetPictures();
    GameBenchSetup::registerProjects();
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    data->setEnergyLeft(data->getMaxStamina());
    data->setNumBombs(1000);
    engine::Director::getInstance()->replaceScene(MainSceneLayer::scene());
    for (int i = 0; i < 240; ++i) timedFrame();
    return ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu);
}

// A finger put down on a world point, lifted there by lift().
class FingerOn {
public:
    explicit FingerOn(const engine::Vec2& world) : touch_(new engine::Touch(0)) {
        touch_->setTouchInfo(engine::Director::getInstance()->convertToUI(world), world);
        engine::Director::getInstance()->getTouchDispatcher()->touchesBegan({touch_});
    }
    ~FingerOn() { touch_->release(); }
    FingerOn(const FingerOn&) = delete;
    FingerOn& operator=(const FingerOn&) = delete;
    void lift() { engine::Director::getInstance()->getTouchDispatcher()->touchesEnded({touch_}); }

private:
    engine::Touch* touch_;
};

bool openHost(benchmark::State& state, const desktop::HeadlessRenderHost& host) {
    if (host.ready()) return true;
    state.SkipWithError("no GLES 2 context");
    return false;
}

void BM_GameScreenFirstFrame(benchmark::State& state, bool classic, int screenTag) {
    GameBenchSetup setup;
    desktop::HeadlessRenderHost host(720, 1280, 640, 1136);
    if (!openHost(state, host)) return;
    double longestAfter = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        MainSceneLayer* menu = coldMainMenu();
        if (menu == nullptr) return state.SkipWithError("the main menu did not open");
        classic ? menu->startCallback(nullptr) : menu->timeCallback(nullptr);
        // The cover closes; the frame after its end builds and draws the game screen.
        double first = -1.0;
        for (int i = 0; i < 600 && first < 0; ++i) {
            const double frame = timedFrame();
            if (ScreenRecipe::findScreen<engine::Node>(screenTag) != nullptr) first = frame;
        }
        if (first < 0) return state.SkipWithError("the game screen did not come up");
        for (int i = 0; i < 120; ++i) longestAfter = std::max(longestAfter, timedFrame());
        state.SetIterationTime(first);
        state.ResumeTiming();
    }
    state.counters["longest_after_ms"] = longestAfter * 1e3;
}
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, classic, true, kTagClassicScreen)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, timed, false, kTagTimedScreen)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A tap on a menu button that opens a popup: the finger rests `hold` ms
// (frames go on at 60 per second meanwhile), and the popup is made on its
// release and drawn in the next frame, the one timed here.
void BM_PopupFirstFrame(benchmark::State& state, const char* button) {
    GameBenchSetup setup;
    desktop::HeadlessRenderHost host(720, 1280, 640, 1136);
    if (!openHost(state, host)) return;
    const auto hold = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        MainSceneLayer* menu = coldMainMenu();
        if (menu == nullptr) return state.SkipWithError("the main menu did not open");
        std::vector<engine::TouchTarget> targets;
        menu->appendTouchTargets(targets);
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [button](const engine::TouchTarget& t) { return t.label == button; });
        if (target == targets.end()) return state.SkipWithError("no such button on the main menu");
        FingerOn finger(target->centre());
        const auto released = std::chrono::steady_clock::now() + hold;
        while (std::chrono::steady_clock::now() < released) {
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
            timedFrame();
            std::this_thread::sleep_until(std::min(next, released));
        }
        const auto start = std::chrono::steady_clock::now();
        finger.lift();
        timedFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.ResumeTiming();
    }
}

// The popups of the main menu's buttons, by the labels the menu gives them.
const bool kPopupsRegistered = [] {
    for (const char* button : {"help", "stamina", "lucky draw", "new-player gift", "diamonds"}) {
        benchmark::RegisterBenchmark((std::string("BM_PopupFirstFrame/") + button).c_str(), BM_PopupFirstFrame, button)
            ->Arg(0)
            ->Arg(50)
            ->Arg(100)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
