// 100 tile-like armatures (the "fruit" project, four code-added skins on "jelly",
// the display switched every frame as a tile does) playing their movements back to
// back. Measures the animation update of one frame, and update plus drawing into the
// recording renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"

namespace {

// Board lays these out as ten rows of ten, and ready() compares the number of finished tiles with
// it.
constexpr int kTiles = 100;
constexpr float kFrame = 1.0f / 60.0f;
const char* const kFruits[] = {"apple", "mango", "blueberry", "watermelon", "grape"};
// The order is the playing order: the completion handler starts the entry after the one that ended
// and wraps from the last to the first.
const char* const kMovements[] = {"fruit1_luoxia1", "fruit1_luoxia2", "fruit1_tishi", "fruit1_dead"};

class Board {
public:
    Board() {
        // Registration runs once per process, and its result is kept, so after a failure later
        // boards stay empty too.
        static const bool registered = [] {
            engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
            return engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
                "Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
        }();
        // This return, like the one for a missing armature, leaves tiles_ short of kTiles, which
        // ready() reports as false.
        if (!registered) return;
        for (int i = 0; i < kTiles; ++i) {
            engine::Armature* tile = engine::Armature::create("fruit");
            if (!tile) return;
            const std::string fruit = kFruits[i % 5];
            const char* const suffixes[] = {".png", "_open.png", "_dead.png", "_open1.png"};
            // The display index follows the order of suffixes, and update() picks among the same
            // four indices.
            for (int d = 0; d < 4; ++d) {
                tile->getBone("jelly")->addDisplay(engine::Skin::createWithSpriteFrameName(fruit + suffixes[d]), d);
            }
            // The division by 10 is done on integers to give whole rows: tile 37 is in column 7,
            // row 3, at x = 32 + 448 = 480 and y = 200 + 192 = 392.
            tile->setPosition(32.0f + 64.0f * static_cast<float>(i % 10), 200.0f + 64.0f * static_cast<float>(i / 10));
            tile->setScale(0.5f);
            tile->getAnimation()->setSpeedScale(2.0f);
            // Each completed movement starts the next one, so every tile keeps animating.
            tile->getAnimation()->setMovementEventCallFunc(
                [](engine::Armature* armature, engine::MovementEventType type, const std::string& id) {
                    if (type != engine::COMPLETE) return;
                    for (int m = 0; m < 4; ++m) {
                        if (id == kMovements[m]) armature->getAnimation()->play(kMovements[(m + 1) % 4]);
                    }
                });
            // Starting at i % 4 spreads the tiles evenly, 25 on each movement, so a frame measures
            // a mix of them.
            tile->getAnimation()->play(kMovements[i % 4]);
            tiles_.emplace_back(tile);
            jellies_.push_back(tile->getBone("jelly"));
        }
        // Drained only after tiles_ holds the armatures, so leftovers of the set-up are not part
        // of the timed frames.
        engine::AutoreleasePool::getInstance()->clear();
    }

    bool ready() const { return tiles_.size() == kTiles; }

    // Every tile's movement ends and nothing new starts: the resting board.
    void settle() {
        // The handler goes first, otherwise a completed movement would start its successor. The
        // 120 steps advance two seconds, which the speed scale of 2 doubles.
        for (auto& tile : tiles_) {
            tile->getAnimation()->setMovementEventCallFunc(nullptr);
            for (int i = 0; i < 120; ++i) tile->updateAnimation(kFrame);
        }
    }

    void update(int frame) {
        for (size_t i = 0; i < tiles_.size(); ++i) {
            // The call is made each frame, but the index moves on only every 30 frames. Tile 5 at
            // frame 61 shows (5 + 2) % 4 = 3.
            jellies_[i]->changeDisplayByIndex(static_cast<int>((i + static_cast<size_t>(frame) / 30) % 4), true);
            tiles_[i]->updateAnimation(kFrame);
        }
    }

    void draw(engine::NullRenderer& renderer) {
        renderer.beginFrame();
        for (auto& tile : tiles_) tile->visit(renderer, engine::AffineTransform::IDENTITY);
        renderer.endFrame();
    }

private:
    std::vector<engine::RefPtr<engine::Armature>> tiles_;
    // Plain pointers, parallel to tiles_ by index and valid only while the armatures there live.
    std::vector<engine::Bone*> jellies_;  // looked up once, as a tile keeps its bone
};

void BM_AnimationUpdate100Tiles(benchmark::State& state) {
    Board board;
    if (!board.ready()) {
        state.SkipWithError("the fruit project could not be built");
        return;
    }
    int frame = 0;
    for (auto _ : state) board.update(frame++);
    state.counters["tiles"] = kTiles;
}
BENCHMARK(BM_AnimationUpdate100Tiles)->Unit(benchmark::kMicrosecond);

void BM_AnimationUpdate100RestingTiles(benchmark::State& state) {
    Board board;
    if (!board.ready()) {
        state.SkipWithError("the fruit project could not be built");
        return;
    }
    // Settling happens before timing. The display calls in update() still go on, so their cost
    // stays in the resting figure.
    board.settle();
    int frame = 0;
    for (auto _ : state) board.update(frame++);
}
BENCHMARK(BM_AnimationUpdate100RestingTiles)->Unit(benchmark::kMicrosecond);

void BM_AnimationUpdateAndDraw100Tiles(benchmark::State& state) {
    Board board;
    if (!board.ready()) {
        state.SkipWithError("the fruit project could not be built");
        return;
    }
    engine::NullRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        board.update(frame++);
        board.draw(renderer);
    }
    // Read after the loop, so both counters describe the last drawn frame rather than a sum.
    state.counters["quads"] = static_cast<double>(renderer.lastFrameQuads().size());
    state.counters["submissions"] = static_cast<double>(renderer.lastFrame().size());
}
BENCHMARK(BM_AnimationUpdateAndDraw100Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace
