#pragma once

#include "engine/app/GLView.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GLES2Renderer.h"
#include "hosts/desktop/window/GLSurface.h"

namespace desktop {

// A headless GLES 2 surface (SDL offscreen on Mesa) with the GL renderer
// set on a freshly reset director at the given frame and design size; for
// render tests and benchmarks. The destructor resets the director again.
// With a window size, the surface has that size and the frame is placed in
// it as the desktop window places it (WindowFrame): the largest rectangle of
// the frame's shape, centred; width()/height() and captures are the window's.
// With `inWindow` the surface is a real window on the display instead, for
// benchmarks of what the window itself costs (X11: GLX or EGL).
class HeadlessRenderHost {
public:
    HeadlessRenderHost(int frameWidth, int frameHeight, float designWidth, float designHeight, int windowWidth = 0,
                       int windowHeight = 0, bool inWindow = false);
    ~HeadlessRenderHost();
    HeadlessRenderHost(const HeadlessRenderHost&) = delete;
    HeadlessRenderHost& operator=(const HeadlessRenderHost&) = delete;

    bool ready() const { return surface_.isOpen(); }
    // One director frame, then the frame buffer as an image.
    engine::FrameImage frame(float dt);
    engine::FrameImage capture() const;
    GLSurface& surface() { return surface_; }
    engine::GLES2Renderer& renderer() { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    GLSurface surface_;
    engine::GLView view_;
    engine::GLES2Renderer renderer_;
};

}  // namespace desktop
