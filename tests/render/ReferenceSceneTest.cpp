#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ImageCompare.h"
#include "RenderFixtures.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/measurement/RenderTestScene.h"

namespace {

std::string referencePath(const std::string& name) {
    return std::string(ORCHARDPOP_SOURCE_DIR) + "/tests/render/reference/" + name;
}

// Software GL on another CPU may round a little differently; anything
// beyond a few levels on a few pixels is a real change in the picture.
constexpr int kTolerance = 6;
constexpr double kMaxFractionOver = 0.002;

void expectMatchesReference(const engine::FrameImage& actual, const std::string& name) {
    const std::string reference = referencePath(name);
    if (const char* update = std::getenv("ORCHARDPOP_UPDATE_REFERENCES"); update != nullptr && *update == '1') {
        ASSERT_TRUE(actual.writePNG(reference));
        GTEST_SKIP() << "reference written: " << reference;
    }
    const engine::FrameImage expected = engine::FrameImage::readPNG(reference);
    ASSERT_FALSE(expected.empty()) << "missing reference " << reference
                                   << " (run with ORCHARDPOP_UPDATE_REFERENCES=1 to create it)";
    const ImageDifference d = compareImages(actual, expected, kTolerance);
    const bool same = d.sameSize && d.fractionOverTolerance <= kMaxFractionOver;
    if (!same) {
        const std::string written = actualImagePath(name);
        actual.writePNG(written);
        ADD_FAILURE() << name << " differs from " << reference << ": max channel difference " << d.maxChannelDifference
                      << ", " << d.fractionOverTolerance * 100 << "% of pixels beyond tolerance; the actual image is "
                      << written;
    }
}

}  // namespace

TEST(ReferenceScene, SpritesLabelsArmatureAndParticlesMatchTheReference) {
    const UseRenderFixtures fixtures;
    RenderHarness harness(180, 320, 320, 568);
    ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    engine::FrameImage image;
    for (int i = 0; i < 12; ++i) image = harness.frame(1.0f / 60);
    expectMatchesReference(image, "engine_scene.png");
}

TEST(ReferenceScene, ImageComparisonSeesSmallAndLargeChanges) {
    engine::FrameImage a;
    a.width = 4;
    a.height = 4;
    a.rgba.assign(64, 100);
    engine::FrameImage b = a;
    EXPECT_EQ(compareImages(a, b, 0).maxChannelDifference, 0);
    b.rgba[5] = 104;
    EXPECT_EQ(compareImages(a, b, kTolerance).fractionOverTolerance, 0.0);
    b.rgba[9] = 200;
    const ImageDifference d = compareImages(a, b, kTolerance);
    EXPECT_EQ(d.maxChannelDifference, 100);
    EXPECT_DOUBLE_EQ(d.fractionOverTolerance, 1.0 / 16);
    b.width = 2;
    EXPECT_FALSE(compareImages(a, b, kTolerance).sameSize);
}
