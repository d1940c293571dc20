#include "ImageCompare.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

std::string actualImagePath(const std::string& name) {
    const char* binary = std::getenv("ORCHARDPOP_BINARY_DIR");
    std::string folder = std::string(binary != nullptr ? binary : ORCHARDPOP_BINARY_DIR) + "/render-actual";
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}

ImageDifference compareImages(const engine::FrameImage& actual, const engine::FrameImage& expected, int tolerance) {
    ImageDifference d;
    d.sameSize = actual.width == expected.width && actual.height == expected.height && !actual.empty();
    if (!d.sameSize) return d;
    size_t over = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int pixelMax = 0;
        for (size_t c = 0; c < 4; ++c) {
            pixelMax = std::max(pixelMax, std::abs(int(actual.rgba[i + c]) - int(expected.rgba[i + c])));
        }
        d.maxChannelDifference = std::max(d.maxChannelDifference, pixelMax);
        if (pixelMax > tolerance) ++over;
    }
    d.fractionOverTolerance = static_cast<double>(over) / (actual.rgba.size() / 4);
    return d;
}

namespace {

std::string referencePath(const std::string& name) {
    return std::string(ORCHARDPOP_SOURCE_DIR) + "/tests/render/reference/" + name;
}

}  // namespace

void expectMatchesReference(const engine::FrameImage& actual, const std::string& name) {
    const std::string reference = referencePath(name);
    if (const char* update = std::getenv("ORCHARDPOP_UPDATE_REFERENCES"); update != nullptr && *update == '1') {
        ASSERT_TRUE(actual.writePNG(reference));
        GTEST_SKIP() << "reference written: " << reference;
    }
    const engine::FrameImage expected = engine::FrameImage::readPNG(reference);
    ASSERT_FALSE(expected.empty()) << "missing reference " << reference
                                   << " (run with ORCHARDPOP_UPDATE_REFERENCES=1 to create it)";
    const ImageDifference d = compareImages(actual, expected, kReferenceTolerance);
    const bool same = d.sameSize && d.fractionOverTolerance <= kReferenceMaxFractionOver;
    if (!same) {
        const std::string written = actualImagePath(name);
        actual.writePNG(written);
        ADD_FAILURE() << name << " differs from " << reference << ": max channel difference " << d.maxChannelDifference
                      << ", " << d.fractionOverTolerance * 100 << "% of pixels beyond tolerance; the actual image is "
                      << written;
    }
}
