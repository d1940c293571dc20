#pragma once
// Delivers touches to handlers.
//
// Began: targeted handlers in priority order (lower first; among equal
// priorities the most recent registration first, so a popup registered at
// the priority of an older menu covers it) are offered each touch; a handler
// that claims it receives its Moved/Ended/Cancelled; a claiming handler that
// swallows hides the touch from every later handler. Then standard handlers
// (same order) receive the touches no swallowing handler claimed, for began
// and for every later phase. Registering again, or setPriority, puts a
// handler in front of its equals.
//
// Handlers added during a dispatch take part from the next dispatch; a
// handler removed during a dispatch is not called again. A handler that is
// also a Ref is retained with everything it hangs from (a node's ancestors
// up to the scene) while it is being called, so a callback may remove its
// own popup and go on using it.
#include <memory>
#include <vector>

namespace engine {

class Touch;
class TouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate again replaces its previous registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered delegate to a new priority, in front of its equals
    // there (keeps its kind and the touches it claimed).
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    // Priority of a registered delegate (0 if not registered).
    int getPriority(const TouchDelegate* delegate) const;

    struct Registration {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
    };
    // The registered handlers in the order a new touch meets them: the
    // targeted ones first, then the standard ones, each in dispatch order.
    std::vector<Registration> registrations() const;

    // Switch for all delivery (on by default).
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    using HandlerPtr = std::shared_ptr<Handler>;

    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void insertInFrontOfEquals(const HandlerPtr& handler);
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void dispatchTargeted(Phase phase, const std::vector<HandlerPtr>& handlers, Touch* touch,
                          std::vector<Touch*>& forStandard);
    void dispatchStandard(Phase phase, const std::vector<HandlerPtr>& handlers, const std::vector<Touch*>& touches);
    std::vector<HandlerPtr> snapshot(bool targeted) const;

    std::vector<HandlerPtr> handlers_;  // sorted by priority, newest first among equals
    std::vector<int> swallowedTouchIds_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
