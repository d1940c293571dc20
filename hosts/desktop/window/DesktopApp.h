#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/GLView.h"
#include "engine/render/GLES2Renderer.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/measurement/DemoPlayer.h"
#include "hosts/desktop/window/DesktopOptions.h"
#include "hosts/desktop/window/GLSurface.h"
#include "hosts/desktop/window/InputRouter.h"
#include "hosts/desktop/measurement/ScreenTour.h"
#include "hosts/desktop/window/KeyboardPlayer.h"
#include "hosts/desktop/window/WindowFrame.h"
#include "hosts/desktop/measurement/ScreenshotSchedule.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace engine {
class Application;
}

namespace desktop {

// The desktop program: opens the surface, starts the application object on
// it, then runs frames until the window closes, the game asks to leave, or
// the run's time / screenshots are done. Plays the phone's part: lifecycle
// callbacks from window focus, touches from the mouse, adverts on screen.
class DesktopApp {
public:
    using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

    DesktopApp(DesktopOptions options, ApplicationFactory makeApplication);
    ~DesktopApp();

    // Returns the process exit code.
    int run();

private:
    bool start();
    void handleEvent(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void rememberWindowSize();
    void frame(double dt);
    void loseContext();
    void drawOverlays();
    void takeScreenshots();
    bool saveScreenshot(const std::string& path);
    void followTour(double dt);
    void leaveAndComeBack();
    void enterBackground();
    void enterForeground();
    void refreshSizes();
    void registerAnalysisQueries();
    double nextStep();
    void noteFrameGap();

    DesktopOptions options_;
    ApplicationFactory makeApplication_;
    GLSurface surface_;
    engine::GLView view_;
    engine::GLES2Renderer renderer_;
    AdHost ads_;
    InputRouter input_;
    KeyboardPlayer keyboard_;
    std::string windowSizePath_;  // empty: the window's size is not kept
    DemoPlayer demo_;
    ScreenshotSchedule screenshots_;
    std::unique_ptr<ScreenTour> tour_;
    double nextLeave_ = 0;
    std::unique_ptr<engine::Application> application_;
    double gameSeconds_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t lastSwap_ = 0;
    double longestGapMs_ = 0;
    unsigned long longestGapFrame_ = 0;
    unsigned long frames_ = 0;
    bool inBackground_ = false;
    bool quit_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace desktop
