// Loading the pictures the game registers at start-up: decoding one sprite
// sheet, registering all three frame lists from cold (alone, and with every
// sheet taken and its pixels waited for), and relaying out a bitmap-font label as the
// per-second counters do.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/render/Image.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void useShippedResources() {
    engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
}

void registerAllSheets() {
    for (const char* sheet : {"Scenes/Scenes1", "Scenes/Scenes2", "Scenes/fruit0"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                         std::string(sheet) + ".png");
    }
}

void forgetAllSheets() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_DecodeSpriteSheet(benchmark::State& state) {
    useShippedResources();
    for (auto _ : state) {
        engine::Image image;
        if (!image.initWithImageFile("Scenes/Scenes1.png")) state.SkipWithError("Scenes/Scenes1.png missing");
        image.premultiplyAlpha();
        benchmark::DoNotOptimize(image.getPixels().data());
    }
}
BENCHMARK(BM_DecodeSpriteSheet)->Unit(benchmark::kMillisecond);

void BM_RegisterAllFrameListsCold(benchmark::State& state) {
    useShippedResources();
    for (auto _ : state) {
        registerAllSheets();
        state.PauseTiming();
        forgetAllSheets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterAllFrameListsCold)->Unit(benchmark::kMillisecond);

// Registration followed by what the first frames need when they show all
// three sheets: each is taken (as its first sprite does), then its pixels
// are collected (the sheets decode side by side on workers).
void BM_RegisterTakeAndGetPixelsOfAllSheets(benchmark::State& state) {
    useShippedResources();
    for (auto _ : state) {
        registerAllSheets();
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        textures->forEachTexture([](engine::Texture2D* texture) { texture->startDecoding(); });
        textures->forEachTexture(
            [](engine::Texture2D* texture) { benchmark::DoNotOptimize(texture->getPixels().data()); });
        state.PauseTiming();
        forgetAllSheets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterTakeAndGetPixelsOfAllSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabelSetString(benchmark::State& state) {
    useShippedResources();
    engine::LabelBMFont* label = engine::LabelBMFont::create("0", "gold_big.fnt");
    label->retain();
    engine::AutoreleasePool::getInstance()->clear();
    int value = 0;
    for (auto _ : state) {
        label->setString(std::to_string(100000 + (value++ % 900000)));
        benchmark::DoNotOptimize(label->getGlyphs().data());
    }
    label->release();
}
BENCHMARK(BM_LabelSetString);

}  // namespace
