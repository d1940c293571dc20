// One headless frame of a scene with 200 sprites, each running an action:
// scheduler, action manager, visit and quad submission into the recording
// renderer, and the pool drain.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/EaseSineOut.h"
#include "engine/scene/actions/MoveBy.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// Ten to a row makes twenty rows, the last at y = 100 + 19 * 48 = 1012, inside the stage's height
// of 1136.
constexpr int kSprites = 200;

engine::Scene* buildScene() {
    auto* scene = engine::Scene::create();
    engine::Texture2D* white = engine::TextureCache::getInstance()->getWhiteTexture();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(white);
        sprite->setContentSize(engine::Size(48, 48));
        sprite->setPosition(static_cast<float>(32 + (i % 10) * 60), static_cast<float>(100 + (i / 10) * 48));
        // The way up takes 0.50 to 0.56 s depending on i % 7, so the moving sprites drift out of
        // step. The 40 up and 40 down cancel, so repeating does not carry a sprite away.
        auto* there = engine::EaseSineOut::create(engine::MoveBy::create(0.5f + 0.01f * (i % 7), engine::Vec2(0, 40)));
        auto* back = engine::MoveBy::create(0.5f, engine::Vec2(0, -40));
        // Odd sprites move and even ones pulse between scale 1.2 and 1.0, so both kinds of action
        // run in each frame.
        if (i % 2)
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(there, back)));
        else
            sprite->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1.0f))));
        // Three z orders are interleaved among the sprites, so drawing order differs from creation
        // order.
        scene->addChild(sprite, i % 3);
    }
    return scene;
}

void BM_FrameWith200ActingSprites(benchmark::State& state) {
    engine::testing::Stage stage(engine::Size(720, 1280), engine::Size(640, 1136));
    stage.runScene(buildScene());
    // One untimed step keeps first-frame work out of the measurement.
    stage.step();
    for (auto _ : state) stage.step();
    state.counters["submissions"] = static_cast<double>(stage.drawList().size());
}
BENCHMARK(BM_FrameWith200ActingSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
