/*
 * Sends quads through the GLES 2 renderer into an offscreen frame, then checks the captured pixels
 * and the renderer's own counters. A test chooses the visible world rectangle, opens a frame,
 * submits quads and closes it; the counters and the capture are read after endFrame. The pixel
 * checks cover mapping, blending and sampling, and the counters cover batching and texture
 * uploads. Quads without a texture show their vertex colour unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageCompare.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::V3F_C4B_T2F_Quad;

namespace {

constexpr int kW = 120;
constexpr int kH = 200;

// The v coordinate is 0 at the upper corners and 1 at the lower ones, so the first row of an image
// appears at the top of the quad.
V3F_C4B_T2F_Quad quad(float x0, float y0, float x1, float y1, Color4B c) {
    V3F_C4B_T2F_Quad q;
    q.bl = {x0, y0, 0, c, 0, 1};
    q.br = {x1, y0, 0, c, 1, 1};
    q.tl = {x0, y1, 0, c, 0, 0};
    q.tr = {x1, y1, 0, c, 1, 0};
    return q;
}

// The colour at (x, y) counted from the lower-left corner, as GL does.
std::vector<int> at(const engine::FrameImage& image, int x, int y) {
    const uint8_t* p = image.pixel(x, image.height - 1 - y);
    return {p[0], p[1], p[2]};
}

// The size check leaves this function before the loop could index past the shorter list. It does
// not end the calling test.
void expectNear(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance, const char* what) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
    }
}

// The list must hold width x height x 4 bytes, in rows from the top. Callers keep the result in a
// RefPtr so that the texture lives as long as they draw with it.
engine::Texture2D* makeTexture(int width, int height, std::vector<uint8_t> rgba) {
    engine::Image image;
    image.initWithPixels(width, height, std::move(rgba));
    return engine::Texture2D::createWithImage(image, "test-texture");
}

struct RendererFixture : ::testing::Test {
    RenderHarness harness{kW, kH, kW, kH};
    // Refers into harness, which therefore has to be declared first: members are built in the
    // order of their declaration.
    engine::GLES2Renderer& r = harness.renderer();

    // A fatal failure in SetUp keeps the test body from running, so the tests need not check for a
    // context themselves.
    void SetUp() override { ASSERT_TRUE(harness.ready()) << "no GLES 2 context (SDL offscreen on Mesa)"; }
    // The whole frame shows the world rectangle given last.
    engine::Viewport viewport{engine::Size(kW, kH), engine::Rect(0, 0, kW, kH)};
    // Changes only the viewport kept here. The renderer sees it at the next beginFrame, so this
    // has to be called before that.
    void world(float x, float y, float w, float h) { viewport.visible = engine::Rect(x, y, w, h); }
};

}  // namespace

TEST_F(RendererFixture, MapsTheVisibleRectangleOntoTheWholeFrame) {
    // World x 10..70 and y 20..120 fill the frame; the quad covers its
    // lower-left quarter.
    world(10, 20, 60, 100);
    r.beginFrame(viewport);
    // The quad spans 30 of 60 units across and 50 of 100 up, which is 60 x 100 pixels of the 120 x
    // 200 frame. The two outside samples sit 2 pixels past those edges, at x 62 and y 102.
    const auto q = quad(10, 20, 40, 70, {255, 0, 0, 255});
    r.drawQuads(nullptr, nullptr, &q, 1, BlendFunc::ALPHA_PREMULTIPLIED);
    r.endFrame();
    const auto image = harness.capture();
    expectNear(at(image, kW / 4, kH / 4), {255, 0, 0}, 0, "inside");
    expectNear(at(image, 1, 1), {255, 0, 0}, 0, "visible origin is the frame's lower-left pixel");
    expectNear(at(image, kW / 2 + 2, kH / 4), {0, 0, 0}, 0, "right of the quad");
    expectNear(at(image, kW / 4, kH / 2 + 2), {0, 0, 0}, 0, "above the quad");
}

// The frame is red first, and then three strips of 40 pixels each blend over it with a different
// function. The samples are taken in the middle of the strips, at x 20, 60 and 100.
TEST_F(RendererFixture, BlendsPremultipliedNonPremultipliedAndAdditive) {
    world(0, 0, kW, kH);
    r.beginFrame(viewport);
    const V3F_C4B_T2F_Quad quads[] = {
        quad(0, 0, kW, kH, {255, 0, 0, 255}),
        // Half-transparent green, premultiplied: 0.5 green over red.
        quad(0, 0, kW / 3.0f, kH, {0, 128, 0, 128}),
    };
    r.drawQuads(nullptr, nullptr, quads, 2, BlendFunc::ALPHA_PREMULTIPLIED);
    // The colour is full green and the blend applies the alpha: 255 x 128/255 gives 128 green and
    // leaves 127 of the red. That equals the premultiplied strip, whose green was already halved.
    const auto straight = quad(kW / 3.0f, 0, 2 * kW / 3.0f, kH, {0, 255, 0, 128});
    r.drawQuads(nullptr, nullptr, &straight, 1, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Additive blending scales the blue by its alpha to 128 but leaves the red below at 255.
    const auto glow = quad(2 * kW / 3.0f, 0, kW, kH, {0, 0, 255, 128});
    r.drawQuads(nullptr, nullptr, &glow, 1, BlendFunc::ADDITIVE);
    r.endFrame();
    const auto image = harness.capture();
    expectNear(at(image, kW / 6, kH / 2), {127, 128, 0}, 2, "premultiplied");
    expectNear(at(image, kW / 2, kH / 2), {127, 128, 0}, 2, "non-premultiplied");
    expectNear(at(image, 5 * kW / 6, kH / 2), {255, 0, 128}, 2, "additive");
    // The red quad and the premultiplied strip share texture and blend, so they go out in one
    // call, and the other two blends take one each.
    EXPECT_EQ(r.lastFrameStats().drawCalls, 3u);
}

TEST_F(RendererFixture, OneDrawCallPerRunOfSameTextureAndBlend) {
    // Both textures have the same pixel, so only their being different objects can split a run.
    engine::RefPtr<engine::Texture2D> a(makeTexture(1, 1, {255, 255, 255, 255}));
    engine::RefPtr<engine::Texture2D> b(makeTexture(1, 1, {255, 255, 255, 255}));
    struct Submission {
        engine::Texture2D* texture;
        BlendFunc blend;
        size_t quads;
    };
    const BlendFunc P = BlendFunc::ALPHA_PREMULTIPLIED;
    const BlendFunc A = BlendFunc::ADDITIVE;
    struct Case {
        const char* name;
        std::vector<Submission> submissions;
        size_t drawCalls;
    };
    // Only neighbouring submissions may be joined, since drawing order matters: a, b, a needs
    // three calls although two textures are used. A submission of zero quads counts for nothing,
    // so the runs on both sides of it still join.
    const std::vector<Case> cases = {
        {"empty frame", {}, 0},
        {"one texture", {{a.get(), P, 3}, {a.get(), P, 5}, {a.get(), P, 1}}, 1},
        {"texture switch back and forth", {{a.get(), P, 1}, {b.get(), P, 1}, {a.get(), P, 1}}, 3},
        {"blend change splits a run", {{a.get(), P, 2}, {a.get(), A, 2}, {a.get(), A, 2}}, 2},
        {"untextured quads share the white texture", {{nullptr, P, 4}, {nullptr, P, 4}}, 1},
        {"empty submissions do not split runs", {{a.get(), P, 2}, {b.get(), P, 0}, {a.get(), P, 2}}, 1},
    };
    world(0, 0, kW, kH);
    for (const Case& c : cases) {
        r.beginFrame(viewport);
        size_t total = 0;
        for (const Submission& s : c.submissions) {
            std::vector<V3F_C4B_T2F_Quad> quads(s.quads, quad(0, 0, 10, 10, {255, 255, 255, 255}));
            r.drawQuads(nullptr, s.texture, quads.data(), quads.size(), s.blend);
            total += s.quads;
        }
        r.endFrame();
        EXPECT_EQ(r.lastFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(r.lastFrameStats().quads, total) << c.name;
        // Each quad has four vertices: the 3 + 5 + 1 quads of the second case make 9 quads and 36
        // vertices in a single call.
        EXPECT_EQ(r.lastFrameStats().vertices, total * 4) << c.name;
    }
}

TEST_F(RendererFixture, SamplesTexturesAndTintsByVertexColour) {
    // 2x2 texture, rows top to bottom: red, green / blue, white.
    engine::RefPtr<engine::Texture2D> texture(
        makeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    world(0, 0, kW, kH);
    r.beginFrame(viewport);
    // Both halves show the whole texture. The left one is drawn with white, which leaves the
    // texels as they are, and the right one with grey, which halves them.
    const V3F_C4B_T2F_Quad quads[] = {quad(0, 0, kW / 2.0f, kH, {255, 255, 255, 255}),
                                      quad(kW / 2.0f, 0, kW, kH, {128, 128, 128, 255})};
    r.drawQuads(nullptr, texture.get(), quads, 2, BlendFunc::ALPHA_PREMULTIPLIED);
    r.endFrame();
    EXPECT_NE(texture->getRendererHandle(), 0u) << "uploaded on first draw";
    // Two quads use the texture in this frame, yet it is uploaded once.
    EXPECT_EQ(r.lastFrameStats().textureUploads, 1u);
    const auto image = harness.capture();
    // Near the quad's edges the clamped texture gives exact texels.
    expectNear(at(image, 2, kH - 3), {255, 0, 0}, 1, "top-left texel");
    expectNear(at(image, kW / 2 - 3, kH - 3), {0, 255, 0}, 1, "top-right texel");
    expectNear(at(image, 2, 2), {0, 0, 255}, 1, "bottom-left texel");
    expectNear(at(image, kW / 2 - 3, 2), {255, 255, 255}, 1, "bottom-right texel");
    // Just right of the middle the second quad starts again at its left column, so this is the
    // blue texel: 255 x 128/255 = 128.
    expectNear(at(image, kW / 2 + 2, 2), {0, 0, 128}, 2, "tinted half: blue x grey");

    r.beginFrame(viewport);
    r.drawQuads(nullptr, texture.get(), quads, 1, BlendFunc::ALPHA_PREMULTIPLIED);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().textureUploads, 0u) << "kept on the GPU between frames";
}

// 20000 quads have 80000 vertices, more than the 65536 that 16-bit indices can reach, so a single
// call cannot hold them.
TEST_F(RendererFixture, RunsLongerThanTheIndexRangeAreSplitAndFullyDrawn) {
    world(0, 0, kW, kH);
    // 20000 one-pixel-wide slivers; the last one is red.
    std::vector<V3F_C4B_T2F_Quad> quads(20000, quad(0, 0, 1, 1, {0, 0, 0, 255}));
    // The others are black in the opposite corner. Red can show at the upper right only if the
    // second call is made and its indices point at the right vertices.
    quads.back() = quad(kW - 10, kH - 10, kW, kH, {255, 0, 0, 255});
    r.beginFrame(viewport);
    r.drawQuads(nullptr, nullptr, quads.data(), quads.size(), BlendFunc::ALPHA_PREMULTIPLIED);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2u);
    expectNear(at(harness.capture(), kW - 5, kH - 5), {255, 0, 0}, 0, "last quad of the second draw");
}
