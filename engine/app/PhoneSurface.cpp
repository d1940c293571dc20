/*
 * Passes a phone host's surface, frame and pause calls on to the director and the application. The
 * first surface hands the director a renderer kept in process-wide state, which must happen before
 * a frame is drawn. That same state holds the frame clock and the pause flag, so a resume can
 * restart the timing of the next frame.
 */
#include "engine/app/PhoneSurface.h"

#include <algorithm>
#include <chrono>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/app/SurfaceRestore.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/GLStateCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct SurfaceState {
    GLES2Renderer renderer;
    SteadyClock::time_point lastFrame;
    bool framed = false;  // a frame ran since the start or the last resume
    bool paused = false;
};

SurfaceState& state() {
    // Never deleted, so the renderer pointer given to the director stays valid and no destructor
    // makes GL calls at exit.
    static SurfaceState* surface = new SurfaceState();  // lives for the whole process
    return *surface;
}

}  // namespace

bool PhoneSurface::isFirstSurface() { return Director::getInstance()->getFrameSize() == Size::ZERO; }

void PhoneSurface::startFirstSurface(int width, int height) {
    GLView::getSharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Director* director = Director::getInstance();
    director->setRenderer(&state().renderer);
    // Forgotten before the defaults go in, so no stale entry can stand for the new context's
    // state.
    GLStateCache::invalidate();
    director->setGLDefaultValues();
}

void PhoneSurface::restoreSurface() { restoreAfterNewSurface(); }

void PhoneSurface::drawFrame() {
    SurfaceState& surface = state();
    const SteadyClock::time_point now = SteadyClock::now();
    double step = 0;
    if (surface.framed) step = std::chrono::duration<double>(now - surface.lastFrame).count();
    // Moves on by the full gap even when the step is capped: after 3 s the game advances 0.25 s
    // and the rest is dropped, not spread over later frames.
    surface.lastFrame = now;
    surface.framed = true;
    Director::getInstance()->mainLoop(static_cast<float>(std::min(step, kLongestStep)));
}

void PhoneSurface::pause() {
    SurfaceState& surface = state();
    if (surface.paused) return;
    // Set even when there is no application, so the matching resume is still recognised.
    surface.paused = true;
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

void PhoneSurface::resume() {
    SurfaceState& surface = state();
    if (!surface.paused) return;
    surface.paused = false;
    surface.framed = false;  // the time away is the application's to credit, not the first frame's
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

bool PhoneSurface::isPaused() { return state().paused; }

}  // namespace engine
