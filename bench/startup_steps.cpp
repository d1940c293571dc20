// The largest of the game's own start-up steps, from cold: registering the
// three animation projects with their frame lists (files in the page cache,
// nothing parsed before).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void useShippedResources() {
    engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
}

void BM_RegisterAnimationProjectsCold(benchmark::State& state) {
    useShippedResources();
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (auto _ : state) {
        armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
        armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
        armatures->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
        state.PauseTiming();
        armatures->removeAll();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterAnimationProjectsCold)->Unit(benchmark::kMillisecond);

}  // namespace
