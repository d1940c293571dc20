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

// Software GL on another CPU may round a little differently; anything
// beyond a few levels on a few pixels is a real change in the picture.
constexpr int kReferenceTolerance = 6;
constexpr double kReferenceMaxFractionOver = 0.002;

// Compares a drawn frame with tests/render/reference/<name> within the
// tolerance above, writing the actual image under the build folder when they
// differ. With ORCHARDPOP_UPDATE_REFERENCES=1 it writes the reference instead.
void expectMatchesReference(const engine::FrameImage& actual, const std::string& name);
// The reference image itself (empty, with a log line, when missing).
engine::FrameImage readReference(const std::string& name);

// The part of an image inside a rectangle (top row first, as the image).
engine::FrameImage cropImage(const engine::FrameImage& image, int x, int y, int width, int height);
