#pragma once

#include <string>

struct SDL_Window;

namespace desktop {

// The SDL window and its OpenGL ES 2.0 context. Headless, the same code runs
// on SDL's offscreen video driver (Mesa, no X server).
class GLSurface {
public:
    struct Config {
        int frameWidth = 720;
        int frameHeight = 1280;
        bool headless = false;
        // Shrink the window (keeping its aspect ratio) when the screen is smaller.
        bool fitToScreen = true;
        std::string title = "Orchard Pop";
    };

    GLSurface() = default;
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    // Initialises SDL video, opens the window and makes a GLES 2 context
    // current with vsync. False (with a log line) when any step fails.
    bool open(const Config& config) { return initVideo(config) && openWindow() && createContext(); }
    // The steps of open(). After initVideo the window's size is known
    // (plannedSize); opening the window loads the GL driver, which takes a
    // while, so work that needs no GL can run before it.
    bool initVideo(const Config& config);
    void plannedSize(int& width, int& height) const;
    bool openWindow();
    bool createContext();
    void close();

    // Drops the GL context and makes a new one, as a phone does when the
    // surface is recreated: every GL object of the old context is gone.
    bool recreateContext();

    void swap();
    bool isOpen() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    unsigned windowId() const;

    // Between a window and the whole screen (F11); the frame stays centred.
    void toggleFullscreen();
    // The player's own size is the one to remember, not a maximised one.
    bool isMaximisedOrFullscreen() const;

    // Drawable size in pixels (the frame is placed in it: WindowFrame).
    void drawableSize(int& width, int& height) const;
    // Window size in the units mouse events use.
    void windowSize(int& width, int& height) const;

private:
    SDL_Window* createWindow();
    // After GLX could not give a window or context under X11: closes the
    // window and starts video again with EGL for one more try. False when
    // that does not apply (not X11, EGL already tried, the choice made by
    // the environment) or video does not start again.
    bool fallBackToEgl();

    Config config_;
    int plannedWidth_ = 0;
    int plannedHeight_ = 0;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool triedEgl_ = false;
};

}  // namespace desktop
