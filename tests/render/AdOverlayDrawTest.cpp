/*
 * Draws a plain white scene, lays the desktop advert overlay over it and samples single pixels of
 * the captured frame. The same frame routine runs for three states of one AdHost: nothing shown,
 * the banner, and the full advert. That state carries over from frame to frame, so the banner is
 * hidden before the advert is opened. White gives 255 in each channel, so a darker sample shows
 * where the overlay has covered or dimmed the scene.
 */
#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Mat4.h"
#include "engine/render/Screenshot.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/OverlayPanel.h"

namespace {

constexpr int kW = 180;
constexpr int kH = 320;

struct Rgb {
    int r, g, b;
};

// Takes y from the bottom edge, as the layout does, and turns it into a row counted from the top:
// at height 320, y 2 reads row 317.
Rgb at(const engine::FrameImage& image, float x, float yUp) {
    const uint8_t* p = image.pixel(static_cast<int>(x), image.height - 1 - static_cast<int>(yUp));
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(AdOverlayDraw, BannerAndAdvertsAreDrawnAboveTheScene) {
    desktop::HeadlessRenderHost host(kW, kH, kW, kH);
    ASSERT_TRUE(host.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
    desktop::AdHost ads(desktop::AdHost::Callbacks{}, 3.0);
    engine::GLES2Renderer& renderer = host.renderer();
    const engine::Viewport wholeFrame{engine::Size(kW, kH), engine::Rect(0, 0, kW, kH)};

    auto frame = [&] {
        renderer.beginFrame(wholeFrame);
        const engine::Color4B c{255, 255, 255, 255};
        engine::V3F_C4B_T2F_Quad white;
        white.bl = {0, 0, 0, c, 0, 1};
        white.br = {kW, 0, 0, c, 1, 1};
        white.tl = {0, kH, 0, c, 0, 0};
        white.tr = {kW, kH, 0, c, 1, 0};
        renderer.drawQuads(nullptr, nullptr, &white, 1, engine::BlendFunc::ALPHA_PREMULTIPLIED);
        renderer.endFrame();
        // The overlay is drawn after endFrame so that it lands on top of the finished scene. This
        // projection makes one unit one frame pixel, with the origin at the lower left.
        engine::DrawPrimitives::setProjection(engine::Mat4::ortho(0, kW, 0, kH));
        ads.draw(kW, kH);
        return host.capture();
    };

    const engine::FrameImage plain = frame();
    EXPECT_EQ(at(plain, kW / 2, 2).r, 255);

    ads.showBannerAd();
    const engine::FrameImage banner = frame();
    const float strip = desktop::AdHost::bannerHeight(kW, kH);
    EXPECT_LT(at(banner, 3, strip / 2).r, 80) << "dark strip along the bottom edge";
    EXPECT_EQ(at(banner, kW / 2, strip + 3).r, 255) << "the scene above the strip stays";

    ads.hideBannerAd();
    ads.askAd();
    ads.showAd();
    const engine::FrameImage advert = frame();
    const auto card = desktop::OverlayPanel::card(kW, kH);
    EXPECT_LT(at(advert, 2, kH - 2).r, 100) << "the scene around the card is dimmed";
    const Rgb inside = at(advert, card.left + 3, card.bottom + 3);
    EXPECT_GT(inside.r, 200) << "the card is light";
    const auto close = desktop::OverlayPanel::closeButton(kW, kH);
    EXPECT_LT(at(advert, close.left + 1, close.bottom + 1).r, 100) << "dark close button";
    // The picture is written only after a failed check, so a passing run leaves no file.
    if (::testing::Test::HasFailure()) advert.writePNG(actualImagePath("advert_overlay.png"));
}
