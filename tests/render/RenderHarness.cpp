/*
 * Runs the director against an offscreen GL surface and reads the frames back as images, with
 * helpers to compare them. The constructor opens the surface, then resets the shared director and
 * lends it this object's view and renderer; the destructor takes them back. As there is one
 * director, two harnesses must not be alive together.
 */
#include "RenderHarness.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/GLDefaults.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"

RenderHarness::RenderHarness(int frameWidth, int frameHeight, float designWidth, float designHeight)
    : width_(frameWidth), height_(frameHeight) {
  desktop::GLSurface::Config config;
  config.frameWidth = frameWidth;
  config.frameHeight = frameHeight;
  config.headless = true;
  // On failure the director is left as it was, and ready() tells the caller not to draw.
  if (!surface_.open(config)) return;
  // A new context: nothing the state cache remembers is true of it.
  engine::GLStateCache::invalidate();
  engine::applyGLDefaultValues();
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  view_.setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
  director->setGLView(&view_);
  director->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::NO_BORDER);
  director->setRenderer(&renderer_);
}

RenderHarness::~RenderHarness() {
  engine::Director* director = engine::Director::getInstance();
  // Reset comes first, while the renderer is still set and the context open. Both pointers are
  // then cleared, because the members they point to are destroyed right after this body.
  director->reset();
  director->setRenderer(nullptr);
  director->setGLView(nullptr);
}

engine::FrameImage RenderHarness::frame(float dt) {
  engine::Director::getInstance()->mainLoop(dt);
  return capture();
}

// Reads the frame buffer without running the director, so it takes no time in the scene.
engine::FrameImage RenderHarness::capture() const { return engine::Screenshot::capture(width_, height_); }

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
  // Four bytes make a pixel, and the largest of their differences stands for it.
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
