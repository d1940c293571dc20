/*
 * Sets up a GL surface and points the shared director at it, so that frames can be run and read
 * back without the application's own loop. The constructor opens the surface first, since the GL
 * calls after it need a context. frame() advances the director once and then captures the whole
 * surface, not just the placed frame.
 */
#include "hosts/desktop/measurement/HeadlessRenderHost.h"

#include "engine/render/GLDefaults.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/window/WindowFrame.h"

namespace desktop {

HeadlessRenderHost::HeadlessRenderHost(int frameWidth, int frameHeight, float designWidth, float designHeight,
                                       int windowWidth, int windowHeight, bool inWindow)
    : width_(windowWidth > 0 ? windowWidth : frameWidth), height_(windowHeight > 0 ? windowHeight : frameHeight) {
    GLSurface::Config config;
    config.frameWidth = width_;
    config.frameHeight = height_;
    config.headless = !inWindow;
    config.fitToScreen = false;
    // On failure the director is left untouched here and ready() answers false.
    if (!surface_.open(config)) return;
    // A new context: nothing the state cache remembers is true of it.
    engine::GLStateCache::invalidate();
    engine::applyGLDefaultValues();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    placeFrame(fitFrame(frameWidth, frameHeight, width_, height_), width_, height_, view_, renderer_);
    director->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::NO_BORDER);
    director->setRenderer(&renderer_);
}

// The body runs before the members are destroyed, so the director lets go of its scene and
// renderer while the surface and renderer_ still exist.
HeadlessRenderHost::~HeadlessRenderHost() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
}

engine::FrameImage HeadlessRenderHost::frame(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
    return capture();
}

engine::FrameImage HeadlessRenderHost::capture() const { return engine::Screenshot::capture(width_, height_); }

}  // namespace desktop
