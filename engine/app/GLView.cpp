/*
 * Turns the host's touch arrays and key events into calls on the director's dispatchers. A begin
 * creates a touch object and stores it under the host's id; later moves, ends and cancels look it
 * up there, so they reach the game only after an accepted begin. Each call gathers its accepted
 * touches first and dispatches them as one list.
 */
#include "engine/app/GLView.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
GLView* s_sharedView = nullptr;

// Built on first use and never deleted, so there is a view to fall back on whenever none is
// installed.
GLView* builtInView() {
    static GLView* view = new GLView();  // lives for the whole process
    return view;
}
}  // namespace

GLView::~GLView() {
    if (s_sharedView == this) s_sharedView = nullptr;
}

GLView* GLView::getSharedView() { return s_sharedView ? s_sharedView : builtInView(); }

void GLView::setSharedView(GLView* view) { s_sharedView = view; }

namespace {
// An empty call is dropped silently; a positive count with a null array is dropped with a log
// line.
bool touchArraysUsable(int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0) return false;
    if (ids && xs && ys) return true;
    log("GLView: %d touches without their ids or points (ignored)", count);
    return false;
}
}  // namespace

void GLView::setFrameSize(float width, float height) { Director::getInstance()->setFrameSize(Size(width, height)); }

Size GLView::getFrameSize() const { return Director::getInstance()->getFrameSize(); }

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    std::vector<RefPtr<Touch>> began;
    for (int i = 0; i < count; ++i) {
        // Touches stored earlier in this same loop count too, so an id repeated within one call is
        // accepted once.
        if (touches_.count(ids[i])) {
            log("GLView: touch %d began twice (ignored)", ids[i]);
            continue;
        }
        // The limit is checked per touch: with 8 held and 4 new ones, the first two are accepted
        // and the other two dropped.
        if (touches_.size() >= MAX_TOUCHES) {
            log("GLView: more than %zu touches (touch %d ignored)", MAX_TOUCHES, ids[i]);
            continue;
        }
        auto* touch = new Touch(ids[i]);
        touch->setTouchInfo(Vec2(xs[i], ys[i]), Director::getInstance()->convertToGL(Vec2(xs[i], ys[i])));
        // Takes its own reference before the creator's is released; the other order would destroy
        // the touch.
        RefPtr<Touch> held(touch);
        touch->release();  // the map and the list hold it now
        touches_[ids[i]] = held;
        began.push_back(held);
    }
    if (began.empty()) return;
    std::vector<Touch*> list(began.begin(), began.end());
    Director::getInstance()->getTouchDispatcher()->touchesBegan(list);
}

void GLView::handleTouchesFinish(Phase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    // These references keep ended touches alive through the dispatch, since the map gives up its
    // own below and the dispatcher gets bare pointers.
    std::vector<RefPtr<Touch>> touches;
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) {
            log("GLView: touch %d was never begun (ignored)", ids[i]);
            continue;
        }
        it->second->setTouchInfo(Vec2(xs[i], ys[i]), Director::getInstance()->convertToGL(Vec2(xs[i], ys[i])));
        touches.push_back(it->second);
        // Comes after the push_back because erasing invalidates the iterator. The id is therefore
        // free again before the dispatcher runs, and a second end for it in the same call is
        // logged as never begun.
        if (phase != Phase::Move) touches_.erase(it);
    }
    if (touches.empty()) return;
    std::vector<Touch*> list(touches.begin(), touches.end());
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    switch (phase) {
        case Phase::Move:
            dispatcher->touchesMoved(list);
            break;
        case Phase::End:
            dispatcher->touchesEnded(list);
            break;
        case Phase::Cancel:
            dispatcher->touchesCancelled(list);
            break;
    }
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesFinish(Phase::Move, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesFinish(Phase::End, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesFinish(Phase::Cancel, count, ids, xs, ys);
}

void GLView::handleBackKey() { Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeyCode::BACK); }

void GLView::handleMenuKey() { Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeyCode::MENU); }

}  // namespace engine
