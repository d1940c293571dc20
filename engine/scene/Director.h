#pragma once
// The game thread's conductor: the running scene, the frame, the design
// resolution and the services every node uses.
//
// A frame (mainLoop) is, in order: a pending replaceScene takes effect (old
// scene onExit + cleanup, new scene onEnter); tasks queued with
// performOnGameThread run; the scheduler runs (update callbacks, interval
// timers, actions, animations); the scene is visited into the renderer, if
// one is set; the autorelease pool is drained. No frames run while the
// animation is stopped.
//
// NO_BORDER: scale = max(frameW / designW, frameH / designH); visible size
// = frame size / scale; visible origin = ((designW - visibleW) / 2,
// (designH - visibleH) / 2). World coordinates are design points, y up.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { NO_BORDER };

class Director {
public:
    static Director* getInstance();

    // The frame buffer's size in pixels; the view (GLView) sets it as the
    // host reports it.
    void setFrameSize(const Size& frameSize) { frameSize_ = frameSize; }
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Design size if set, else the frame size.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point (1 without a design size).
    float getResolutionScale() const;

    // View (frame pixels, y down) <-> world (design points, y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;

    // Starts the first scene at once; with a scene already running it acts
    // like replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    void mainLoop(float dt);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Thread-safe: queues fn to run on the game thread at the next frame.
    void performOnGameThread(std::function<void()> fn);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned
    Renderer* getRenderer() const { return renderer_; }

    // Puts the GL state back to the engine's defaults (blending, depth,
    // culling, clear colour); needs a current GL context. Hosts call it after
    // creating or recreating the context.
    void setGLDefaultValues();

    // Asks the host to finish; the host polls isEndRequested().
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Back to the state of a fresh process: scenes exited and released,
    // schedules, actions, handlers, observers and queued tasks dropped, the
    // pool drained, frame size/renderer/design size cleared. For tests and hosts.
    void reset();

private:
    Director();
    ~Director();  // never called: the director lives for the whole process
    void applyPendingScene();
    void exitRunningScene();
    void scheduleActionManager();

    Size frameSize_;
    Renderer* renderer_ = nullptr;
    Size designSize_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;

    std::unique_ptr<Scheduler> scheduler_;
    ActionManager* actionManager_ = nullptr;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool endRequested_ = false;
    unsigned long totalFrames_ = 0;
};

}  // namespace engine
