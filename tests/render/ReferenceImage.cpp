/*
 * Turns a drawn frame into a test result. The environment variable is looked at first: in update
 * mode the frame becomes the new reference and nothing is compared. Otherwise the stored picture
 * is read and compared, and only a mismatch writes the drawn frame out.
 */
#include "ReferenceImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageCompare.h"

std::string referencePath(const std::string& name) {
    return std::string(ORCHARDPOP_SOURCE_DIR) + "/tests/render/reference/" + name;
}

engine::FrameImage readReference(const std::string& name) { return engine::FrameImage::readPNG(referencePath(name)); }

void expectMatchesReference(const engine::FrameImage& actual, const std::string& name) {
    const std::string reference = referencePath(name);
    if (const char* update = std::getenv("ORCHARDPOP_UPDATE_REFERENCES"); update != nullptr && *update == '1') {
        ASSERT_TRUE(actual.writePNG(reference));
        // Leaves this function only, so a test that calls it several times goes on and writes all
        // its references in one run.
        GTEST_SKIP() << "reference written: " << reference;
    }
    const engine::FrameImage expected = engine::FrameImage::readPNG(reference);
    ASSERT_FALSE(expected.empty()) << "missing reference " << reference
                                   << " (run with ORCHARDPOP_UPDATE_REFERENCES=1 to create it)";
    const ImageDifference d = compareImages(actual, expected, kReferenceTolerance);
    // At 360 x 640 the limit lets 460 of the 230400 pixels exceed the tolerance.
    const bool same = d.sameSize && d.fractionOverTolerance <= kReferenceMaxFractionOver;
    if (!same) {
        const std::string written = actualImagePath(name);
        actual.writePNG(written);
        ADD_FAILURE() << name << " differs from " << reference << ": max channel difference " << d.maxChannelDifference
                      << ", " << d.fractionOverTolerance * 100 << "% of pixels beyond tolerance; the actual image is "
                      << written;
    }
}
