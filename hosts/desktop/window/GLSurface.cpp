#include "hosts/desktop/window/GLSurface.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "hosts/desktop/window/WindowFrame.h"

// LeakSanitizer's switches, present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

// Mesa's software driver keeps some allocations until it is unloaded; the
// sanitizer build keeps the driver loaded (below) so these are named and
// can be told apart from the program's own.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }

namespace desktop {
namespace {

// Mesa keeps what it allocates for a context until its driver is unloaded
// at exit, which a leak checker reports; those allocations are not ours.
struct DriverAllocations {
    DriverAllocations() {
        if (__lsan_disable != nullptr) __lsan_disable();
    }
    ~DriverAllocations() {
        if (__lsan_enable != nullptr) __lsan_enable();
    }
};

// The largest window of the frame's aspect ratio that fits the usable area of
// the primary display (with a margin for window decorations).
void fitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    fitWindowToRoom(width, height, static_cast<int>(usable.w * 0.95), static_cast<int>(usable.h * 0.92));
}

int pinDriver(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libLLVM") != nullptr)) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// Only under the leak checker: keep the GL driver mapped until exit.
void keepDriverLoadedForLeakChecks() {
    if (__lsan_disable != nullptr) dl_iterate_phdr(pinDriver, nullptr);
}

}  // namespace

GLSurface::~GLSurface() { close(); }

bool GLSurface::initVideo(const Config& config) {
    config_ = config;
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Under X11 the GLES context comes through GLX: each frame then costs
    // the main thread about 0.7 ms less than through EGL (bench_render_window),
    // which outweighs EGL's context coming up about 10 ms sooner once. EGL
    // is the fallback. The environment variable of the same hint still
    // decides when it is set.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (!ownsVideo_) {
        const DriverAllocations driver;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("GLSurface: no video: %s", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    plannedWidth_ = config.frameWidth;
    plannedHeight_ = config.frameHeight;
    if (config.fitToScreen && !config.headless) fitToDisplay(plannedWidth_, plannedHeight_);
    return true;
}

void GLSurface::plannedSize(int& width, int& height) const {
    width = plannedWidth_;
    height = plannedHeight_;
}

SDL_Window* GLSurface::createWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config_.headless) flags |= SDL_WINDOW_RESIZABLE;
    return SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plannedWidth_,
                            plannedHeight_, flags);
}

bool GLSurface::fallBackToEgl() {
    // Only where X11 is in use and GLX was our choice, not the user's.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (triedEgl_ || driver == nullptr || std::strcmp(driver, "x11") != 0 ||
        std::getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) != nullptr) {
        return false;
    }
    triedEgl_ = true;
    engine::log("GLSurface: GLX failed (%s); trying EGL", SDL_GetError());
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The video driver keeps the GL library it chose until it starts again.
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ownsVideo_ = false;
        return false;
    }
    return true;
}

bool GLSurface::openWindow() {
    if (!ownsVideo_) return false;
    const DriverAllocations driver;
    window_ = createWindow();
    if (window_ == nullptr && fallBackToEgl()) window_ = createWindow();
    if (window_ == nullptr) {
        engine::log("GLSurface: cannot open a %dx%d window: %s", plannedWidth_, plannedHeight_, SDL_GetError());
        close();
        return false;
    }
    return true;
}

bool GLSurface::createContext() {
    const DriverAllocations driver;
    if (window_ == nullptr) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr && fallBackToEgl()) {
        window_ = createWindow();
        if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    }
    if (context_ == nullptr) {
        engine::log("GLSurface: no OpenGL ES 2.0 context: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepDriverLoadedForLeakChecks();
    if (SDL_GL_SetSwapInterval(1) != 0) {
        engine::log("GLSurface: vsync unavailable: %s", SDL_GetError());
    }
    return true;
}

bool GLSurface::recreateContext() {
    if (window_ == nullptr) return false;
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    return createContext();
}

void GLSurface::close() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
}

void GLSurface::swap() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

unsigned GLSurface::windowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void GLSurface::toggleFullscreen() {
    if (window_ == nullptr || config_.headless) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("GLSurface: cannot change to %s: %s", full ? "a window" : "full screen", SDL_GetError());
    }
}

bool GLSurface::isMaximisedOrFullscreen() const {
    if (window_ == nullptr) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
}

void GLSurface::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GLSurface::windowSize(int& width, int& height) const {
    width = height = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace desktop
