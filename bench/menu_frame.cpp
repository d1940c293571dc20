// Headless frames of the hub's screens on the recording renderer: the main
// menu idling with its clock, the lucky draw's wheel spinning, the prize card
// playing over it, and a popup's opening frame (creation plus its first
// frame). DESIGN budget: under 20 µs of CPU per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchDataDir.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Menu.h"
#include "game/data/OrchardPopManager.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScenePrompt.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Staminapopup.h"

namespace {

// A stage with the main menu up (buttons, labels, box animations, clock).
class MenuStage {
public:
    MenuStage() : stage_(engine::Size(720, 1280), engine::Size(640, 1136)) {
        benchDataDir();
        static const bool registered = [] {
            engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
            auto* projects = engine::ArmatureDataManager::getInstance();
            return projects->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml") &&
                   projects->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
        }();
        ok_ = registered;
        OrchardPopManager::sharedDataSave()->setNumBombs(1000000);
        stage_.runScene(MainSceneLayer::scene());
        stage_.stepFor(3.0f);
        menu_ = ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu);
        ok_ = ok_ && menu_ != nullptr;
    }
    ~MenuStage() { BenchDataDir::closeAll(); }

    bool ok() const { return ok_; }
    engine::testing::Stage& stage() { return stage_; }
    MainSceneLayer* menu() const { return menu_; }

private:
    engine::testing::Stage stage_;
    MainSceneLayer* menu_ = nullptr;
    bool ok_ = false;
};

void BM_MainMenuIdle(benchmark::State& state) {
    MenuStage hub;
    if (!hub.ok()) return state.SkipWithError("the main menu did not open");
    for (auto _ : state) hub.stage().step();
    state.counters["submissions"] = static_cast<double>(hub.stage().drawList().size());
}
BENCHMARK(BM_MainMenuIdle)->Unit(benchmark::kMicrosecond);

void BM_LuckyDrawSpinning(benchmark::State& state) {
    MenuStage hub;
    if (!hub.ok()) return state.SkipWithError("the main menu did not open");
    hub.menu()->drawcoinCallback(nullptr);
    hub.stage().stepFor(1.0f);
    Drawlayer* draw = nullptr;
    for (engine::Node* child : hub.menu()->getChildren())
        if (auto* found = dynamic_cast<Drawlayer*>(child)) draw = found;
    if (draw == nullptr) return state.SkipWithError("no lucky draw");
    for (auto _ : state) {
        // A new spin whenever the last one has granted its prize (the menu
        // is back on); the prize card may still be playing over it.
        if (draw->getMenu() != nullptr && draw->getMenu()->isEnabled()) {
            state.PauseTiming();
            draw->drawCallback(nullptr);
            state.ResumeTiming();
        }
        hub.stage().step();
    }
    state.counters["submissions"] = static_cast<double>(hub.stage().drawList().size());
}
BENCHMARK(BM_LuckyDrawSpinning)->Unit(benchmark::kMicrosecond);

void BM_PrizeCardOverTheMenu(benchmark::State& state) {
    MenuStage hub;
    if (!hub.ok()) return state.SkipWithError("the main menu did not open");
    ScenePrompt* card = nullptr;
    for (auto _ : state) {
        if (card == nullptr || card->getParent() == nullptr) {
            state.PauseTiming();
            if (card != nullptr) card->release();
            card = ScenePrompt::create();
            card->retain();
            hub.menu()->addChild(card, 2);
            state.ResumeTiming();
        }
        hub.stage().step();
    }
    if (card != nullptr) card->release();
}
BENCHMARK(BM_PrizeCardOverTheMenu)->Unit(benchmark::kMicrosecond);

void BM_StaminaPopupOpeningFrame(benchmark::State& state) {
    MenuStage hub;
    if (!hub.ok()) return state.SkipWithError("the main menu did not open");
    for (auto _ : state) {
        Staminapopup* popup = Staminapopup::create();
        hub.menu()->addChild(popup, 0);
        hub.stage().step();
        state.PauseTiming();
        popup->removeFromParentAndCleanup(true);
        hub.stage().step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StaminaPopupOpeningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
