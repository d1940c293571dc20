#include <gtest/gtest.h>

#include "hosts/desktop/window/WindowFrame.h"

using desktop::fitFrame;
using desktop::fitWindowToRoom;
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

// A window shrunk to fit the screen keeps the frame's exact shape, so the
// frame fills it without a border (a border costs software GL a shader).
TEST(WindowFrame, WindowShrunkToTheScreenKeepsTheFramesExactShape) {
    struct Case {
        int width, height, roomWidth, roomHeight;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {720, 1280, 1216, 1288, 720, 1280},  // fits: left alone
        {720, 1280, 1824, 993, 558, 992},    // a 1920 x 1080 screen: 62 steps of 9 x 16 (scaling gave 558 x 993)
        {720, 1280, 300, 2000, 297, 528},    // limited by the width
        {768, 1024, 1824, 700, 525, 700},    // 3 x 4
        {721, 1280, 500, 500, 281, 500},     // no shape step fits (721 and 1280 share no factor): scaled
        {720, 1280, 10, 10, 16, 16},         // never smaller than 16 x 16
    };
    for (const Case& c : cases) {
        int width = c.width, height = c.height;
        fitWindowToRoom(width, height, c.roomWidth, c.roomHeight);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height << " in " << c.roomWidth << "x" << c.roomHeight;
        EXPECT_EQ(height, c.expectedHeight)
            << c.width << "x" << c.height << " in " << c.roomWidth << "x" << c.roomHeight;
        if (c.width * c.expectedHeight == c.height * c.expectedWidth) {
            EXPECT_EQ(fitFrame(c.width, c.height, width, height), (FrameRect{0, 0, width, height}))
                << "a border in " << width << "x" << height;
        }
    }
}
