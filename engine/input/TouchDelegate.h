#pragma once
// Receives touches from the TouchDispatcher.
//
// Targeted handlers get one touch at a time: onTouchBegan returns true to
// claim the touch, and only a claimed touch is followed by Moved / Ended /
// Cancelled. Standard handlers get the set of touches no swallowing handler
// claimed, through the onTouches* methods. A delegate unregisters itself
// from the dispatcher it is registered with when destroyed.
#include <vector>

namespace engine {

class Touch;
class TouchDispatcher;

class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);

private:
    friend class TouchDispatcher;
    TouchDispatcher* dispatcher_ = nullptr;  // the one it is registered with
};

}  // namespace engine
