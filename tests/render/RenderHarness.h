#pragma once

#include <string>

#include "engine/platform/GLView.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GLES2Renderer.h"
#include "hosts/desktop/GLSurface.h"

// A headless GLES 2 surface (SDL offscreen on Mesa) with the GL renderer
// set on a freshly reset director at the given frame and design size.
class RenderHarness {
public:
  RenderHarness(int frameWidth, int frameHeight, float designWidth, float designHeight);
  ~RenderHarness();

  bool ready() const { return surface_.isOpen(); }
  // One director frame, then the frame buffer as an image.
  engine::FrameImage frame(float dt);
  engine::FrameImage capture() const;
  desktop::GLSurface& surface() { return surface_; }
  engine::GLES2Renderer& renderer() { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

private:
  int width_;
  int height_;
  desktop::GLSurface surface_;
  engine::GLView view_;
  engine::GLES2Renderer renderer_;
};

// Where a test writes the image it actually drew (under the build folder).
std::string actualImagePath(const std::string& name);

struct ImageDifference {
  bool sameSize = false;
  int maxChannelDifference = 0;
  double fractionOverTolerance = 0;
};

ImageDifference compareImages(const engine::FrameImage& actual, const engine::FrameImage& expected, int tolerance);
