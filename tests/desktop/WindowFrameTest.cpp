#include <gtest/gtest.h>

#include "hosts/desktop/window/WindowFrame.h"

using desktop::fitFrame;
using desktop::FrameRect;

TEST(WindowFrame, FrameKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int drawableWidth, drawableHeight;
        FrameRect expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},    // the frame's own shape fills the window
        {1440, 2560, {0, 0, 1440, 2560}},  // a high-density window: more pixels, same shape
        {1280, 720, {437, 0, 405, 720}},   // wide: bars left and right
        {720, 2000, {0, 360, 720, 1280}},  // tall: bars above and below
        {721, 1280, {0, 0, 720, 1280}},    // one pixel too wide: the odd pixel on the right
        {100, 101, {21, 0, 57, 101}},      // nearly square
        {1, 1, {0, 0, 1, 1}},              // never empty while the window is not
    };
    for (const Case& c : cases) {
        const FrameRect r = fitFrame(720, 1280, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(r, c.expected) << c.drawableWidth << "x" << c.drawableHeight << " gave " << r.x << "," << r.y << " "
                                 << r.width << "x" << r.height;
        EXPECT_EQ(r.bottomIn(c.drawableHeight), c.drawableHeight - r.y - r.height);
    }
    EXPECT_EQ(fitFrame(720, 1280, 0, 600), FrameRect{});
    EXPECT_EQ(fitFrame(0, 1280, 600, 600), FrameRect{});
}
