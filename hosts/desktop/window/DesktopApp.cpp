#include "hosts/desktop/window/DesktopApp.h"

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/app/Application.h"
#include "engine/app/SurfaceRestore.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLDefaults.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ProgramBinaryStore.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "hosts/desktop/measurement/SaveReport.h"
#include "hosts/desktop/measurement/StartupTrace.h"
#include "hosts/desktop/phone/HostMethods.h"
#include "hosts/desktop/phone/RewardedTrigger.h"
#include "hosts/desktop/window/WindowSizeStore.h"

namespace desktop {

namespace {
constexpr double kLongestStep = 0.25;  // a stalled frame must not teleport the game

// The second frame shows whether anything after the first stalled the game
// thread: its step is how far the game clock moved.
void traceSecondFrame(double dt) {
    char line[64];
    std::snprintf(line, sizeof line, "second frame shown (step %.1f ms)", dt * 1000.0);
    traceStartup(line);
}
}  // namespace

DesktopApp::DesktopApp(DesktopOptions options, ApplicationFactory makeApplication)
    : options_(std::move(options)),
      makeApplication_(std::move(makeApplication)),
      ads_(rewardedAdvertCallbacks()),
      input_(ads_, view_),
      keyboard_(input_),
      screenshots_(options_.screenshots) {
    demo_.setEnabled(options_.demo);
    ads_.setRewardedFill(options_.rewardedFill);
    if (!options_.tourDir.empty()) tour_ = std::make_unique<ScreenTour>(options_.tourDir);
    nextLeave_ = options_.leaveEverySeconds;
}

DesktopApp::~DesktopApp() {
    // Ends sound before main returns: a worker still opening the device
    // decodes files through FileUtils, which static destruction would take
    // away under it.
    engine::AudioEngine::destroyInstance();
    unregisterHostMethods();
    engine::Director* director = engine::Director::getInstance();
    if (director->getRenderer() == &renderer_) director->setRenderer(nullptr);
    if (engine::GLView::getSharedView() == &view_) engine::GLView::setSharedView(nullptr);
}

bool DesktopApp::start() {
    traceStartup("main");
    if (!options_.dataDir.empty()) setenv("ORCHARDPOP_DATA_DIR", options_.dataDir.c_str(), 1);
    // Shader programs linked once are kept beside the saved progress and
    // loaded by later starts instead of compiled.
    engine::ProgramBinaryStore::enable(engine::UserDefault::dataDirectory() + "/shaders",
                                       [](const char* name) { return SDL_GL_GetProcAddress(name); });
    GLSurface::Config config;
    config.frameWidth = options_.frameWidth;
    config.frameHeight = options_.frameHeight;
    config.headless = options_.headless;
    // A window opens as large as it was left, unless a frame size is asked for.
    if (!options_.headless) windowSizePath_ = windowSizeFile();
    if (!options_.frameGiven && !windowSizePath_.empty()) {
        loadWindowSize(windowSizePath_, config.frameWidth, config.frameHeight);
    }
    if (!surface_.initVideo(config)) return false;
    traceStartup("video ready");
    int width, height;
    surface_.plannedSize(width, height);
    // The game fixes its design resolution from the frame at its start: the
    // frame the window will show, in the shape the options ask for.
    const FrameRect frame = fitFrame(options_.frameWidth, options_.frameHeight, width, height);
    view_.setFrameSize(static_cast<float>(frame.width), static_cast<float>(frame.height));

    engine::Director* director = engine::Director::getInstance();
    // The window's view is the one the application finds as the shared view,
    // as on a phone; its frame size is the director's.
    engine::GLView::setSharedView(&view_);
    director->setRenderer(&renderer_);
    registerHostMethods(ads_, [this] { quit_ = true; });
    registerAnalysisQueries();

    // The application only builds nodes and starts decoding its pictures;
    // nothing touches GL before the first frame. Starting it before the
    // window lets the decoding overlap the GL driver's loading. The sound
    // device opens once the first frame is on screen: nothing is heard
    // before then anyway, and loading the mixer would delay that frame.
    engine::AudioEngine::deferDeviceOpening();
    application_ = makeApplication_();
    if (application_ == nullptr || application_->run() != 0) {
        engine::log("DesktopApp: the application did not start");
        return false;
    }
    traceStartup("application started");
    if (options_.reportSaves) startSaveReport();
    if (!surface_.openWindow()) return false;
    traceStartup("window open");
    if (!surface_.createContext()) return false;
    traceStartup("GL context ready");
    engine::GLStateCache::invalidate();
    engine::applyGLDefaultValues();
    refreshSizes();
    registerAnalysisQueries();
    return true;
}

void DesktopApp::registerAnalysisQueries() {
    desktop::registerAnalysisQueries(static_cast<int>(view_.getFrameSize().width),
                                     static_cast<int>(view_.getFrameSize().height));
}

void DesktopApp::refreshSizes() {
    int drawableWidth, drawableHeight, windowWidth, windowHeight;
    surface_.drawableSize(drawableWidth, drawableHeight);
    surface_.windowSize(windowWidth, windowHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    // The frame keeps the shape the game started with, whole and centred,
    // in the window's own pixels (sharp on a high-density screen).
    const FrameRect frame = fitFrame(options_.frameWidth, options_.frameHeight, drawableWidth, drawableHeight);
    placeFrame(frame, drawableWidth, drawableHeight, view_, renderer_);
    input_.setSizes(windowWidth, windowHeight, drawableWidth, drawableHeight, frame);
}

void DesktopApp::rememberWindowSize() {
    if (windowSizePath_.empty() || !surface_.isOpen() || surface_.isMaximisedOrFullscreen()) return;
    int width, height;
    surface_.windowSize(width, height);
    if (width > 0 && height > 0) saveWindowSize(windowSizePath_, width, height);
}

void DesktopApp::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    if (key.repeat == 0) {
        if (code == SDLK_ESCAPE) input_.backKey();
        if (code == SDLK_F9) loseContext();
        if (code == SDLK_F11) surface_.toggleFullscreen();
    }
    // An advert on show takes only Escape, as it takes only its close button.
    if (ads_.isShowingAdvert()) return;
    using Key = KeyboardFocus::Key;
    switch (code) {
        case SDLK_UP:
            keyboard_.key(Key::Up);
            break;
        case SDLK_DOWN:
            keyboard_.key(Key::Down);
            break;
        case SDLK_LEFT:
            keyboard_.key(Key::Left);
            break;
        case SDLK_RIGHT:
            keyboard_.key(Key::Right);
            break;
        case SDLK_TAB:
            keyboard_.key((key.keysym.mod & KMOD_SHIFT) != 0 ? Key::Previous : Key::Next);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // Held down, a press key does not repeat: one press, one touch.
            if (key.repeat == 0) keyboard_.key(Key::Press);
            break;
        default:
            break;
    }
}

void DesktopApp::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    input_.cancelTouch();
    if (application_ != nullptr) application_->applicationDidEnterBackground();
}

void DesktopApp::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (application_ != nullptr) application_->applicationWillEnterForeground();
}

void DesktopApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    refreshSizes();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            keyboard_.mouseUsed();
            if (event.button.button == SDL_BUTTON_LEFT) input_.mouseDown(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            keyboard_.mouseUsed();
            if (event.motion.state & SDL_BUTTON_LMASK) input_.mouseMoved(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input_.mouseUp(event.button.x, event.button.y);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
}

void DesktopApp::loseContext() {
    // What a phone does when it recreates the GL surface: every GL object
    // is gone and the engine's restore path runs.
    if (!surface_.recreateContext()) {
        engine::log("DesktopApp: no new GL context; leaving");
        quit_ = true;
        return;
    }
    engine::restoreAfterNewSurface();
    engine::log("DesktopApp: GL context recreated");
}

void DesktopApp::drawOverlays() {
    const float width = static_cast<float>(renderer_.frameWidth());
    const float height = static_cast<float>(renderer_.frameHeight());
    // The keyboard's focus over the scene, under an advert.
    keyboard_.draw(renderer_.projection());
    engine::DrawPrimitives::setProjection(engine::Mat4::ortho(0, width, 0, height));
    ads_.draw(width, height);
}

bool DesktopApp::saveScreenshot(const std::string& path) {
    int width, height;
    surface_.drawableSize(width, height);
    if (!engine::Screenshot::saveTo(path, width, height)) {
        screenshotFailed_ = true;
        return false;
    }
    std::printf("screenshot: %s (%dx%d, %.2f s)\n", path.c_str(), width, height, gameSeconds_);
    std::fflush(stdout);
    return true;
}

void DesktopApp::takeScreenshots() {
    for (const std::string& path : screenshots_.takeDue(gameSeconds_)) saveScreenshot(path);
}

void DesktopApp::followTour(double dt) {
    if (!tour_) return;
    const std::string shot = tour_->update(dt, engine::Director::getInstance()->getRunningScene(),
                                           OrchardPopManager::sharedDataSave()->getLevel());
    if (!shot.empty() && saveScreenshot(shot)) {
        std::printf("screen: %s\n", tour_->current().c_str());
        std::fflush(stdout);
    }
    std::vector<std::string> prefer, avoid;
    tour_->preferences(prefer, avoid);
    demo_.setPreferences(prefer, avoid);
}

// The automatic player's phone user presses home and comes back: the
// application's background and foreground callbacks, as a phone makes them.
void DesktopApp::leaveAndComeBack() {
    if (options_.leaveEverySeconds <= 0 || gameSeconds_ < nextLeave_) return;
    nextLeave_ += options_.leaveEverySeconds;
    enterBackground();
    SDL_Delay(20);
    enterForeground();
}

void DesktopApp::frame(double dt) {
    engine::Director* director = engine::Director::getInstance();
    ads_.update(dt);
    const float frameWidth = view_.getFrameSize().width;
    const float frameHeight = view_.getFrameSize().height;
    demo_.update(dt, ads_, input_, frameWidth, frameHeight,
                 [director](const engine::Vec2& world) { return director->convertToUI(world); });
    gameSeconds_ += dt;
    director->mainLoop(static_cast<float>(dt));
    if (frames_ == 0) traceStartup("first frame drawn");
    drawOverlays();
    takeScreenshots();
    followTour(dt);
    surface_.swap();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (frames_ == 0) {
        traceStartup("first frame shown");
        // The swapped picture may still wait in the connection to the display
        // server; send it on before the worker loading the mixer competes.
        SDL_PumpEvents();
        audio->openDeviceInBackground();
    }
    if (audio->update()) traceStartup("sound device open");
    if (frames_ == 1) traceSecondFrame(dt);
    noteFrameGap();
    if (frames_ == 60) {
        char milestone[160];
        std::snprintf(milestone, sizeof milestone,
                      "60 frames shown (longest gap between frames after the first: %.1f ms, before frame %lu)",
                      longestGapMs_, longestGapFrame_);
        traceStartup(milestone);
    }
    ++frames_;
}

// The wall-clock time from one frame's swap to the next, after the first:
// what a player sees as a stall.
void DesktopApp::noteFrameGap() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (frames_ >= 1 && lastSwap_ != 0) {
        const double gapMs =
            1000.0 * static_cast<double>(now - lastSwap_) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (gapMs > longestGapMs_) longestGapFrame_ = frames_;
        longestGapMs_ = std::max(longestGapMs_, gapMs);
    }
    lastSwap_ = now;
}

double DesktopApp::nextStep() {
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    if (options_.fixedStep) return interval;
    if (lastCounter_ == 0) lastCounter_ = SDL_GetPerformanceCounter();
    uint64_t& last = lastCounter_;
    const Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (elapsed < interval) {
        // vsync normally paces the loop; where it does not (Xvfb), sleep.
        SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000.0));
        const Uint64 after = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(after - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = after;
    } else {
        last = now;
    }
    return std::min(elapsed, kLongestStep);
}

int DesktopApp::run() {
    if (!start()) return 1;
    engine::Director* director = engine::Director::getInstance();
    while (!quit_ && !director->isEndRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (quit_) break;
        if (inBackground_) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        frame(frames_ == 0 ? 0.0 : nextStep());
        if (frames_ == 1 && options_.exitAfterFirstFrame) {
            glFinish();
            std::printf("first-frame\n");
            std::fflush(stdout);
            break;
        }
        const bool timeUp = options_.runForSeconds > 0 && gameSeconds_ >= options_.runForSeconds;
        const bool shotsDone =
            options_.headless && !screenshots_.empty() && screenshots_.done() && options_.runForSeconds <= 0;
        const bool tourDone = tour_ && tour_->complete();
        if (timeUp || shotsDone || tourDone) break;
        leaveAndComeBack();
    }
    if (tour_) {
        std::string round;
        for (const std::string& screen : tour_->visited()) round += (round.empty() ? "" : " -> ") + screen;
        std::printf("tour: %s (%s)\n", tour_->complete() ? "complete" : "incomplete", round.c_str());
        std::fflush(stdout);
    }
    // Leaving saves progress the way going to the background does.
    enterBackground();
    rememberWindowSize();
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace desktop
