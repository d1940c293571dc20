/*
 * Drives the frame and owns the scene change, and converts between view pixels and design points.
 * replaceScene() only queues a scene; the next mainLoop() swaps it in before tasks, timers and
 * drawing, so a whole frame works on one scene. Objects autoreleased during a frame live until its
 * end, after drawing. reset() tears the same parts down in an order that lets scenes and actions
 * still reach the services they use.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/GameThreadTasks.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLDefaults.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static teardown still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(new ActionManager()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {
    scheduleActionManager();
}

Director::~Director() = default;

// Runs again after every unscheduleAll(), which drops this entry with the rest; without it no
// action would advance.
void Director::scheduleActionManager() {
    ActionManager* manager = actionManager_;
    scheduler_->scheduleUpdate(manager, Scheduler::PRIORITY_ACTIONS, false,
                               [manager](float dt) { manager->update(dt); });
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // Written as negated comparisons so that NaN is refused too, along with zero and negative
    // sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        log("Director: design resolution %gx%g ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
}

float Director::getResolutionScale() const {
    const Size frame = getFrameSize();
    if (designSize_ == Size::ZERO || frame.width <= 0.0f || frame.height <= 0.0f) return 1.0f;
    // The larger ratio makes the design area cover the frame, cropping one axis. A 400 x 200
    // design in an 800 x 800 frame has ratios 2 and 4, so the scale is 4.
    return std::max(frame.width / designSize_.width, frame.height / designSize_.height);
}

Size Director::getWinSize() const { return designSize_ == Size::ZERO ? getFrameSize() : designSize_; }

Size Director::getVisibleSize() const {
    if (designSize_ == Size::ZERO) return getFrameSize();
    const Size frame = getFrameSize();
    if (frame.width <= 0.0f || frame.height <= 0.0f) return designSize_;
    // Continuing that example, 800 / 4 leaves 200 x 200 points visible.
    return frame / getResolutionScale();
}

Vec2 Director::getVisibleOrigin() const {
    const Size win = getWinSize();
    const Size visible = getVisibleSize();
    // Centres the visible part: (400 - 200) / 2 gives an origin of (100, 0).
    return Vec2((win.width - visible.width) * 0.5f, (win.height - visible.height) * 0.5f);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    const float scale = getResolutionScale();
    const Vec2 origin = getVisibleOrigin();
    const float frameHeight = getFrameSize().height;
    // View y runs down and world y runs up, hence the flip. In the example the view's top left (0,
    // 0) becomes (0 / 4 + 100, 800 / 4 + 0) = (100, 200), and convertToUI() takes it back to (0,
    // 0).
    return Vec2(viewPoint.x / scale + origin.x, (frameHeight - viewPoint.y) / scale + origin.y);
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    const float scale = getResolutionScale();
    const Vec2 origin = getVisibleOrigin();
    const float frameHeight = getFrameSize().height;
    return Vec2((worldPoint.x - origin.x) * scale, frameHeight - (worldPoint.y - origin.y) * scale);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    // Only the first scene enters at once; with one running, the new scene waits for the next
    // frame.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    // Retained before the release below, so queuing the same scene twice cannot destroy it in
    // between. The last scene queued wins, and one it displaces never enters.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::exitRunningScene() {
    Scene* old = runningScene_;
    if (!old) return;
    // Cleared before the callbacks, so code run from onExit() or cleanup() sees no running scene
    // and cannot make it exit twice.
    runningScene_ = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    Scene* next = nextScene_;
    // Cleared before any callback: a replaceScene() made from onExit() or onEnter() is then kept
    // for the next frame.
    nextScene_ = nullptr;
    exitRunningScene();
    runningScene_ = next;  // keeps the reference taken by replaceScene
    next->onEnter();
}

void Director::performOnGameThread(std::function<void()> fn) { GameThreadTasks::shared().post(std::move(fn)); }

void Director::mainLoop(float dt) {
    // While not animating nothing below runs, so queued tasks, a pending scene and the autorelease
    // pool all wait.
    if (!animating_) return;
    scheduler_->beginFrame();
    applyPendingScene();
    GameThreadTasks::shared().runQueued();
    scheduler_->update(dt);
    // Without a renderer or a scene the frame still runs its logic, only undrawn.
    if (renderer_ && runningScene_) {
        renderer_->beginFrame(Viewport{getFrameSize(), Rect(getVisibleOrigin(), getVisibleSize())});
        runningScene_->visit(*renderer_, AffineTransform::IDENTITY);
        renderer_->endFrame();
    }
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
}

void Director::setGLDefaultValues() { applyGLDefaultValues(); }

void Director::reset() {
    // A scene still pending never entered, so it is released without onExit() or cleanup().
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    exitRunningScene();
    GameThreadTasks::shared().clear();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    NotificationCenter::getInstance()->removeEverything();
    actionManager_->removeAllActions();
    // Comes after scenes, delegates and actions have let go, so objects they autoreleased on the
    // way out are freed here as well.
    AutoreleasePool::getInstance()->clear();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.0f);
    scheduleActionManager();
    frameSize_ = Size::ZERO;
    renderer_ = nullptr;
    designSize_ = Size::ZERO;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    endRequested_ = false;
    totalFrames_ = 0;
}

}  // namespace engine
