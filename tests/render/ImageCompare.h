#pragma once

#include <string>

#include "engine/render/FrameImage.h"
#include "hosts/desktop/measurement/HeadlessRenderHost.h"

using RenderHarness = desktop::HeadlessRenderHost;

// Where a test writes the image it actually drew (under the build folder).
std::string actualImagePath(const std::string& name);

struct ImageDifference {
    bool sameSize = false;
    int maxChannelDifference = 0;
    double fractionOverTolerance = 0;
};

ImageDifference compareImages(const engine::FrameImage& actual, const engine::FrameImage& expected, int tolerance);

// The part of an image inside a rectangle (top row first, as the image).
engine::FrameImage cropImage(const engine::FrameImage& image, int x, int y, int width, int height);
