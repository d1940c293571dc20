/*
 * Draws a scene, replaces the GL context under it, runs the restore path and requires the next
 * frame to match the earlier one exactly. Before the loss it checks that file textures are on the
 * GPU without decoded pixels, so the second picture depends on reading the files again. After the
 * restore no texture may keep a handle until the next frame uploads it anew.
 */
#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "RenderFixtures.h"
#include "engine/base/Ref.h"
#include "engine/render/GLStateCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/app/SurfaceRestore.h"
#include "hosts/desktop/measurement/RenderTestScene.h"

namespace {

// Counts how often the foreground event arrives. It is a Ref because the notification center takes
// its observers as one.
struct ForegroundWatcher : engine::Ref {
    int heard = 0;
};

}  // namespace

TEST(ContextLoss, NewSurfaceRestorePathDrawsTheSamePicture) {
    const UseRenderFixtures fixtures;
    RenderHarness harness(180, 320, 320, 568);
    ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(desktop::createRenderTestScene());
    // Animations and particles are paused so both frames show one moment.
    for (int i = 0; i < 6; ++i) harness.frame(1.0f / 60);
    // A step of zero draws without moving time on, so the picture taken after the restore shows
    // the same moment.
    const engine::FrameImage before = harness.frame(0);
    EXPECT_GT(harness.renderer().lastFrameStats().drawCalls, 0u);
    // Uploaded pictures from files keep no pixels of their own: the new
    // context below must get them by decoding the files again.
    size_t keptPixels = 0;
    size_t uploadedFromFiles = 0;
    engine::TextureCache::getInstance()->forEachTexture([&](engine::Texture2D* t) {
        // Textures not on the GPU are passed over, and so is the white one, which has no file to
        // be decoded from.
        if (t->getRendererHandle() == 0 || t->getPath() == "<white>") return;
        ++uploadedFromFiles;
        keptPixels += t->isDecoded();
    });
    EXPECT_GT(uploadedFromFiles, 0u);
    EXPECT_EQ(keptPixels, 0u);

    ForegroundWatcher watcher;
    engine::NotificationCenter::getInstance()->addObserver(
        &watcher, [&watcher](engine::Ref*) { ++watcher.heard; }, "event_come_to_foreground");

    // Read before the context is replaced, since the check below needs the old number to see that
    // it changed.
    const uint32_t generation = engine::GLStateCache::contextGeneration();
    ASSERT_TRUE(harness.surface().recreateContext());
    // Must follow the new context and come before the next frame, which would otherwise draw with
    // handles that belong to the lost one.
    engine::restoreAfterNewSurface();
    EXPECT_EQ(watcher.heard, 1);
    EXPECT_NE(engine::GLStateCache::contextGeneration(), generation);
    size_t stillUploaded = 0;
    engine::TextureCache::getInstance()->forEachTexture(
        [&stillUploaded](engine::Texture2D* t) { stillUploaded += t->getRendererHandle() != 0; });
    EXPECT_EQ(stillUploaded, 0u) << "handles of the lost context are forgotten";

    const engine::FrameImage after = harness.frame(0);
    EXPECT_GT(harness.renderer().lastFrameStats().textureUploads, 0u) << "textures uploaded again";
    const ImageDifference d = compareImages(after, before, 0);
    ASSERT_TRUE(d.sameSize);
    if (d.maxChannelDifference != 0) {
        before.writePNG(actualImagePath("context_loss_before.png"));
        after.writePNG(actualImagePath("context_loss_after.png"));
    }
    EXPECT_EQ(d.maxChannelDifference, 0) << "pictures written to " << actualImagePath("context_loss_*.png");
    // The watcher lives on the stack, so it has to be taken off the list before the test returns.
    engine::NotificationCenter::getInstance()->removeObserver(&watcher, "event_come_to_foreground");
}
