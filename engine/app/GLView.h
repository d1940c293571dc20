#pragma once
// The host's drawing surface as the engine sees it: the entry points
// through which the host reports the frame size in pixels (kept by the
// director) and delivers input (view coordinates: pixels, origin top-left,
// y down). Each touch is given its world point here, as it is delivered.
#include <cstddef>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/input/Touch.h"

namespace engine {

class GLView {
public:
    static constexpr size_t MAX_TOUCHES = 10;

    GLView() = default;
    virtual ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The view the host drives and the application hands to the director.
    // A phone host uses the built-in instance; the desktop program and the
    // test Stage install their own. Never null; nullptr restores the
    // built-in instance.
    static GLView* getSharedView();
    static void setSharedView(GLView* view);

    // The director's frame size (one frame for the whole game).
    void setFrameSize(float width, float height);
    Size getFrameSize() const;

    // Touches with ids unknown to the phase (an end without a begin, a
    // second begin of a held id, more than MAX_TOUCHES) are dropped with a
    // log line.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    size_t activeTouchCount() const { return touches_.size(); }
    void handleBackKey();
    void handleMenuKey();

    // Host hooks (desktop window, phone surface); the base does nothing.
    virtual void swapBuffers() {}
    virtual bool isOpenGLReady() const { return true; }

private:
    enum class Phase { Move, End, Cancel };
    void handleTouchesFinish(Phase phase, int count, const int ids[], const float xs[], const float ys[]);

    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
