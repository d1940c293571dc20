/*
 * Drives the real director without a device, so a test can run scenes and play the user. The
 * constructor installs this object's view and renderer into the director singleton, time moves
 * only through step(), and input goes through the view's own touch and key handlers. World points
 * are converted by the director at the moment of the call, so the design resolution must be set
 * before touches are sent. Since the director and the shared view are global, one Stage should
 * live at a time.
 */
#include "engine/testing/Stage.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/StageHost.h"
#include "engine/testing/StageNetwork.h"

namespace engine {
namespace testing {

Stage::Stage(const Size& frameSize, const Size& designSize) {
    Director* d = Director::getInstance();
    d->reset();
    view_.setFrameSize(frameSize.width, frameSize.height);
    GLView::setSharedView(&view_);
    d->setRenderer(&renderer_);
    if (designSize != Size::ZERO) setDesignResolution(designSize);
}

Stage::~Stage() {
    // The members are destroyed after this body, so the director is reset while the view and
    // renderer it was given still exist.
    Director::getInstance()->reset();
    GLView::setSharedView(nullptr);
}

Director& Stage::director() const { return *Director::getInstance(); }

void Stage::setDesignResolution(const Size& designSize) {
    director().setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::NO_BORDER);
}

void Stage::runScene(Scene* scene) {
    if (!runningScene()) {
        director().runWithScene(scene);
        return;
    }
    director().replaceScene(scene);
    step();
}

Scene* Stage::runningScene() const { return director().getRunningScene(); }

void Stage::step(float dt) {
    director().mainLoop(dt);
    elapsed_ += dt;
}

void Stage::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) step(dt);
}

void Stage::stepFor(float seconds, float dt) {
    // The small slack keeps rounding from adding a frame: three steps of 0.1f sum to about
    // 0.300000004, just short of 0.3f at about 0.300000012, and without it a fourth would run. dt
    // must be positive or the loop cannot end.
    const double end = elapsed_ + seconds - 1e-6;
    while (elapsed_ < end) step(dt);
}

bool Stage::stepUntil(const std::function<bool()>& done, float limitSeconds, float dt) {
    const double end = elapsed_ + limitSeconds;
    while (!done()) {
        // Tested after done(), so a condition met by the last frame still counts, and a limit of 0
        // checks once without stepping.
        if (elapsed_ >= end) return false;
        step(dt);
    }
    return true;
}

void Stage::touchBeganInView(const Vec2& view, int id) { view_.handleTouchesBegin(1, &id, &view.x, &view.y); }

void Stage::touchEndedInView(const Vec2& view, int id) { view_.handleTouchesEnd(1, &id, &view.x, &view.y); }

void Stage::touchBegan(const Vec2& world, int id) { touchBeganInView(director().convertToUI(world), id); }

void Stage::touchMoved(const Vec2& world, int id) {
    const Vec2 view = director().convertToUI(world);
    view_.handleTouchesMove(1, &id, &view.x, &view.y);
}

void Stage::touchEnded(const Vec2& world, int id) { touchEndedInView(director().convertToUI(world), id); }

void Stage::touchCancelled(const Vec2& world, int id) {
    const Vec2 view = director().convertToUI(world);
    view_.handleTouchesCancel(1, &id, &view.x, &view.y);
}

void Stage::tap(const Vec2& world, int id) {
    touchBegan(world, id);
    touchEnded(world, id);
}

Vec2 Stage::worldCenterOf(const Node* node) {
    // Null yields the world origin, so tapNode() with null still sends a tap there.
    if (!node) return Vec2::ZERO;
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void Stage::pressBack() { view_.handleBackKey(); }

Node* Stage::findByTag(int tag) const { return findByTag(runningScene(), tag); }

Node* Stage::findByTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        // The root itself is not compared, and a child is tested before its own descendants.
        if (child->getTag() == tag) return child;
        if (Node* found = findByTag(child, tag)) return found;
    }
    return nullptr;
}

// The testing:: prefix is needed here and below: the bare name would find the member itself and
// recurse.
std::vector<AudioCall> Stage::recordedAudioCalls() const { return testing::recordedAudioCalls(); }

std::vector<std::string> Stage::playedEffects() const { return testing::playedEffects(); }

std::vector<HostCall> Stage::recordedHostCalls() const { return testing::recordedHostCalls(); }

std::vector<std::string> Stage::recordedHostMethods() const { return testing::recordedHostMethods(); }

std::vector<network::SentHttpRequest> Stage::recordedHttpRequests() const { return testing::recordedHttpRequests(); }

}  // namespace testing
}  // namespace engine
