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
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(new ActionManager()),
      _touchDispatcher(std::make_unique<TouchDispatcher>()),
      _keypadDispatcher(std::make_unique<KeypadDispatcher>()) {
    scheduleActionManager();
}

Director::~Director() = default;

void Director::scheduleActionManager() {
    ActionManager* manager = _actionManager;
    _scheduler->scheduleUpdate(manager, Scheduler::PRIORITY_ACTIONS, false,
                               [manager](float dt) { manager->update(dt); });
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        log("Director: design resolution %gx%g ignored", width, height);
        return;
    }
    _designSize = Size(width, height);
}

float Director::getResolutionScale() const {
    const Size frame = getFrameSize();
    if (_designSize == Size::ZERO || frame.width <= 0.0f || frame.height <= 0.0f) return 1.0f;
    return std::max(frame.width / _designSize.width, frame.height / _designSize.height);
}

Size Director::getWinSize() const { return _designSize == Size::ZERO ? getFrameSize() : _designSize; }

Size Director::getVisibleSize() const {
    if (_designSize == Size::ZERO) return getFrameSize();
    const Size frame = getFrameSize();
    if (frame.width <= 0.0f || frame.height <= 0.0f) return _designSize;
    return frame / getResolutionScale();
}

Vec2 Director::getVisibleOrigin() const {
    const Size win = getWinSize();
    const Size visible = getVisibleSize();
    return Vec2((win.width - visible.width) * 0.5f, (win.height - visible.height) * 0.5f);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    const float scale = getResolutionScale();
    const Vec2 origin = getVisibleOrigin();
    const float frameHeight = getFrameSize().height;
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
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::exitRunningScene() {
    Scene* old = _runningScene;
    if (!old) return;
    _runningScene = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
}

void Director::applyPendingScene() {
    if (!_nextScene) return;
    Scene* next = _nextScene;
    _nextScene = nullptr;
    exitRunningScene();
    _runningScene = next;  // keeps the reference taken by replaceScene
    next->onEnter();
}

void Director::performOnGameThread(std::function<void()> fn) { GameThreadTasks::shared().post(std::move(fn)); }

void Director::mainLoop(float dt) {
    if (!_animating) return;
    _scheduler->beginFrame();
    applyPendingScene();
    GameThreadTasks::shared().runQueued();
    _scheduler->update(dt);
    if (_renderer && _runningScene) {
        _renderer->beginFrame(Viewport{getFrameSize(), Rect(getVisibleOrigin(), getVisibleSize())});
        _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
        _renderer->endFrame();
    }
    AutoreleasePool::getInstance()->clear();
    ++_totalFrames;
}

void Director::setGLDefaultValues() { applyGLDefaultValues(); }

void Director::reset() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    exitRunningScene();
    GameThreadTasks::shared().clear();
    _touchDispatcher->removeAllDelegates();
    _keypadDispatcher->removeAllDelegates();
    NotificationCenter::getInstance()->removeEverything();
    _actionManager->removeAllActions();
    AutoreleasePool::getInstance()->clear();
    _scheduler->unscheduleAll();
    _scheduler->setTimeScale(1.0f);
    scheduleActionManager();
    _frameSize = Size::ZERO;
    _renderer = nullptr;
    _designSize = Size::ZERO;
    _animationInterval = 1.0 / 60.0;
    _animating = true;
    _endRequested = false;
    _totalFrames = 0;
}

}  // namespace engine
