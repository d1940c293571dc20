// Firing the board's removal burst: building a particle system from its
// shipped definition (alone, and as part of a headless frame at the board's
// cadence of one burst every 0.05 s, with the earlier bursts still alive).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

namespace {

const char* const kBurst = "particle/popstars01.plist";

void useShippedResources() {
    engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
}

engine::ParticleSystemQuad* fire(engine::Node* parent) {
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(kBurst);
    if (burst == nullptr) return nullptr;
    burst->setPosition(360, 640);
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst);
    return burst;
}

void BM_FireBurst(benchmark::State& state) {
    useShippedResources();
    engine::testing::Stage stage(engine::Size(720, 1280), engine::Size(640, 1136));
    engine::Scene* scene = engine::Scene::create();
    stage.runScene(scene);
    for (auto _ : state) {
        engine::ParticleSystemQuad* burst = fire(scene);
        if (burst == nullptr) {
            state.SkipWithError("the burst definition did not load");
            break;
        }
        burst->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_FireBurst)->Unit(benchmark::kMicrosecond);

void BM_FrameFiringABurst(benchmark::State& state) {
    useShippedResources();
    constexpr float kBurstInterval = 0.05f;
    engine::testing::Stage stage(engine::Size(720, 1280), engine::Size(640, 1136));
    engine::Scene* scene = engine::Scene::create();
    stage.runScene(scene);
    for (int i = 0; i < 20; ++i) {  // reach the steady number of live bursts
        fire(scene);
        stage.step(kBurstInterval);
    }
    for (auto _ : state) {
        if (fire(scene) == nullptr) {
            state.SkipWithError("the burst definition did not load");
            break;
        }
        stage.step(kBurstInterval);
    }
    state.counters["liveBursts"] = static_cast<double>(scene->getChildrenCount());
}
BENCHMARK(BM_FrameFiringABurst)->Unit(benchmark::kMicrosecond);

}  // namespace
