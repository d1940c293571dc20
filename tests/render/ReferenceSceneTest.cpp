/*
 * Compares one frame of the engine's test scene, drawn from generated art, with its reference, and
 * checks the comparison itself on small images made by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ImageCompare.h"
#include "ReferenceImage.h"
#include "RenderFixtures.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/measurement/RenderTestScene.h"

TEST(ReferenceScene, SpritesLabelsArmatureAndParticlesMatchTheReference) {
    const UseRenderFixtures fixtures;
    RenderHarness harness(180, 320, 320, 568);
    ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    engine::FrameImage image;
    // The fixed step puts the scene at 0.2 seconds, however fast the machine is.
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
    // Byte 5 lies in the second pixel and is off by 4, within the tolerance of 6.
    b.rgba[5] = 104;
    EXPECT_EQ(compareImages(a, b, kReferenceTolerance).fractionOverTolerance, 0.0);
    // Byte 9 lies in the third pixel, now the only one of 16 beyond it.
    b.rgba[9] = 200;
    const ImageDifference d = compareImages(a, b, kReferenceTolerance);
    EXPECT_EQ(d.maxChannelDifference, 100);
    EXPECT_DOUBLE_EQ(d.fractionOverTolerance, 1.0 / 16);
    b.width = 2;
    EXPECT_FALSE(compareImages(a, b, kReferenceTolerance).sameSize);
}
