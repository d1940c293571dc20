/*
 * Draws one test scene in windows whose shape differs from the 180 x 320 frame and checks where
 * the picture lands and what surrounds it. Each case gets its own harness and a short run of
 * frames, and the last image goes through three checks: the fitted rectangle, the border colour
 * and a stored reference. When the frame keeps its native width, the area inside the border is
 * also compared with the reference of the unbordered scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ImageCompare.h"
#include "ReferenceImage.h"
#include "RenderFixtures.h"
#include "engine/render/FrameImage.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/measurement/RenderTestScene.h"
#include "hosts/desktop/window/WindowFrame.h"

namespace {

// Returns an empty image when the harness is not ready, which the test reports as a failure.
// Otherwise the scene runs for 12 frames, 0.2 seconds, and only the last one is kept.
engine::FrameImage drawTestSceneInWindow(int windowWidth, int windowHeight) {
    RenderHarness harness(180, 320, 320, 568, windowWidth, windowHeight);
    if (!harness.ready()) return {};
    engine::Director::getInstance()->runWithScene(desktop::createRenderTestScene());
    engine::FrameImage image;
    for (int i = 0; i < 12; ++i) image = harness.frame(1.0f / 60);
    return image;
}

// Every pixel outside the frame has the border colour.
int borderPixelsOfAnotherColour(const engine::FrameImage& image, const desktop::FrameRect& frame) {
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The right and bottom edges are exclusive: a frame at x 132 with width 135 covers
            // columns 132 to 266, and column 267 is border again.
            if (x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height) continue;
            const uint8_t* p = image.pixel(x, y);
            // Only red, green and blue are compared, each allowed to be off by one for rounding.
            // The break makes a pixel count once however many channels differ.
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - std::lround(desktop::kBorderColor[c] * 255)) > 1) {
                    ++wrong;
                    break;
                }
            }
        }
    }
    return wrong;
}

}  // namespace

TEST(WindowFrameRender, AWindowOfAnotherShapeShowsTheWholeFrameCentredNotStretched) {
    const UseRenderFixtures fixtures;
    struct Case {
        int windowWidth, windowHeight;
        desktop::FrameRect frame;
        const char* reference;
    };
    // In the wide window the height is the limit: 240 / 320 = 0.75, so the width is 180 * 0.75 =
    // 135. The 265 columns left over cannot be halved evenly, so 132 go on the left and 133 on the
    // right.
    const Case cases[] = {
        // As wide as the frame, taller: 40 rows of border above and below.
        {180, 400, {0, 40, 180, 320}, "window_tall.png"},
        // Wider than the frame: 135 x 240 (its shape kept), 132 pixels in.
        {400, 240, {132, 0, 135, 240}, "window_wide.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const engine::FrameImage image = drawTestSceneInWindow(c.windowWidth, c.windowHeight);
        ASSERT_FALSE(image.empty()) << "no GLES 2 context (SDL offscreen on Mesa)";
        const desktop::FrameRect frame = desktop::fitFrame(180, 320, c.windowWidth, c.windowHeight);
        // A wrong rectangle ends the test here, since the border count and the crop below both
        // rely on it.
        ASSERT_EQ(frame, c.frame);
        EXPECT_EQ(borderPixelsOfAnotherColour(image, frame), 0);
        expectMatchesReference(image, c.reference);
        // Only the tall window gets here. In the wide one the scene is drawn at three quarters of
        // its size, so its pixels do not line up with the full-size reference.
        if (frame.width == 180) {
            // At the frame's own size: within the tolerance, the picture of a
            // window of the frame's shape.
            const ImageDifference d = compareImages(cropImage(image, frame.x, frame.y, frame.width, frame.height),
                                                    readReference("engine_scene.png"), kReferenceTolerance);
            EXPECT_TRUE(d.sameSize);
            EXPECT_LE(d.fractionOverTolerance, kReferenceMaxFractionOver)
                << "max channel difference " << d.maxChannelDifference;
        }
    }
}
