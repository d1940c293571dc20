/*
 * Checks that saved shader program binaries are reused, replaced when damaged, and refused under
 * another key. The tests draw with a headless harness, then recreate its GL context so that
 * programs must be built again, and ask the program whether it came from a binary. The store is
 * switched on in SetUp, before a test creates its harness, so the first programs built already go
 * through it. Pictures are compared with zero tolerance, since both paths must draw the same.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ImageCompare.h"
#include "RenderFixtures.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramBinaryStore.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"
#include "engine/app/SurfaceRestore.h"
#include "hosts/desktop/measurement/RenderTestScene.h"

namespace {

namespace fs = std::filesystem;

// Passed to the store as its way to find GL functions by name.
void* lookUp(const char* name) { return SDL_GL_GetProcAddress(name); }

// Gives the store a folder named after the process, so test processes running side by side do not
// share binaries.
class ProgramBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("orchardpop-programs-" + std::to_string(::getpid()));
        // Process ids come round again; files left in a folder of the same name could make the
        // first build load instead of compile.
        fs::remove_all(folder_);
        engine::ProgramBinaryStore::enable(folder_.string(), lookUp);
    }
    void TearDown() override {
        // Switched off before the folder goes, so the store is not left working on a deleted path.
        engine::ProgramBinaryStore::disable();
        fs::remove_all(folder_);
    }

    // A new context, as after a lost surface: every program is built again.
    engine::FrameImage drawInNewContext(RenderHarness& harness) {
        EXPECT_TRUE(harness.surface().recreateContext());
        engine::restoreAfterNewSurface();
        // A zero time step redraws the scene without moving it on, so pictures from different
        // contexts can be compared exactly.
        return harness.frame(0);
    }

    static engine::GLProgram* textured() {
        return engine::ShaderCache::getInstance()->getProgram(engine::ShaderCache::kPositionTextureColor);
    }

    fs::path folder_;
};

// Counts the calls to the log sink while the step runs. The sink holds a reference to the local
// counter, so it must be taken out before this function returns.
int countLogLinesWhile(const std::function<void()>& step) {
    int lines = 0;
    engine::setLogSink([&lines](const std::string&) { ++lines; });
    step();
    engine::setLogSink(nullptr);
    return lines;
}

// Goes through the life of one binary file: compiled and saved, loaded in a new context, then
// damaged in four ways. After each damage one new context has to recover by compiling, and a
// second has to load the rewritten file.
TEST_F(ProgramBinaryTest, ALaterBuildLoadsTheSavedBinaryAndDrawsTheSamePicture) {
    const UseRenderFixtures fixtures;
    RenderHarness harness(180, 320, 320, 568);
    ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    // Moves the scene on a tenth of a second before the zero-step frame that serves as the
    // yardstick for all later pictures.
    for (int i = 0; i < 6; ++i) harness.frame(1.0f / 60);

    // The first build compiled (nothing was saved before) and left a file
    // per program it built.
    const engine::FrameImage compiled = harness.frame(0);
    ASSERT_TRUE(textured()->isReady());
    EXPECT_FALSE(textured()->wasLoadedFromBinary());
    const fs::path file = folder_ / (std::string(engine::ShaderCache::kPositionTextureColor) + ".bin");
    ASSERT_TRUE(fs::exists(file)) << "no binary saved in " << folder_;

    const engine::FrameImage loaded = drawInNewContext(harness);
    EXPECT_TRUE(textured()->wasLoadedFromBinary());
    const ImageDifference same = compareImages(loaded, compiled, 0);
    ASSERT_TRUE(same.sameSize);
    EXPECT_EQ(same.maxChannelDifference, 0);

    // Damaged files, each kind: the program compiles as before (one log line
    // at most), draws the same, and the file is good again afterwards.
    const std::string good = [&] {
        // Read inside a lambda so that the stream is closed before the same file is overwritten
        // below.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Changes one byte near the end and keeps the length, so checking the size alone would not
    // notice it. The file must hold at least 10 bytes.
    flipped[flipped.size() - 10] ^= 0x5a;
    const Damage damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"garbage", std::string(4096, '\x7f')},
        {"binary bytes changed", flipped},
    };
    for (const Damage& damage : damages) {
        {
            // The inner block closes the stream, so the damaged bytes are in the file before the
            // redraw reads it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << damage.bytes;
        }
        engine::FrameImage redrawn;
        const int lines = countLogLinesWhile([&] { redrawn = drawInNewContext(harness); });
        EXPECT_TRUE(textured()->isReady()) << damage.what;
        EXPECT_LE(lines, 1) << damage.what;
        const ImageDifference d = compareImages(redrawn, compiled, 0);
        EXPECT_EQ(d.maxChannelDifference, 0) << damage.what;
        // This second rebuild is what shows that the compile just before wrote a usable file.
        drawInNewContext(harness);
        EXPECT_TRUE(textured()->wasLoadedFromBinary()) << damage.what << ": the file was not written anew";
    }
}

// Works on the store directly. The two fragment sources differ by a single space, which must be
// enough to change the key, while equal sources must give equal keys.
TEST_F(ProgramBinaryTest, BinariesFromOtherSourcesOrDriversAreNotUsed) {
    RenderHarness harness(64, 64, 64, 64);
    ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    const std::string key = engine::ProgramBinaryStore::keyFor("void main(){}", "void main(){}");
    // An empty key means that binaries cannot be used here, and the rest of the test would prove
    // nothing.
    ASSERT_FALSE(key.empty()) << "this context hands out no program binaries";
    EXPECT_NE(engine::ProgramBinaryStore::keyFor("void main(){}", "void main(){ }"), key);
    EXPECT_EQ(engine::ProgramBinaryStore::keyFor("void main(){}", "void main(){}"), key);

    // A binary saved under one key is not offered under another.
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    engine::GLProgram* program = textured();
    ASSERT_TRUE(program->isReady());
    engine::ProgramBinaryStore::save(program->id(), "Probe", key);
    ASSERT_TRUE(fs::exists(folder_ / "Probe.bin"));
    EXPECT_FALSE(engine::ProgramBinaryStore::load(program->id(), "Probe", "0000000000000000"));
    EXPECT_TRUE(engine::ProgramBinaryStore::load(program->id(), "Probe", key));

    // Off, nothing is read or written.
    engine::ProgramBinaryStore::disable();
    EXPECT_EQ(engine::ProgramBinaryStore::keyFor("void main(){}", "void main(){}"), "");
    EXPECT_FALSE(engine::ProgramBinaryStore::load(program->id(), "Probe", key));
}

}  // namespace
