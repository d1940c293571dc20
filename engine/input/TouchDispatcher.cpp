/*
 * Routes each batch of touches through two passes over one priority-sorted handler list. dispatch
 * copies the list, runs every touch through the targeted handlers, collects the touches that were
 * not swallowed and gives those to the standard handlers in a single call each. Two records link
 * the phases of a touch: the ids a handler has claimed decide who gets its later phases, and
 * swallowedTouchIds_ keeps it hidden from standard handlers until it ends or is cancelled.
 * Callbacks may change registrations, since the loops run on the copies and check each handler's
 * removed flag.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RetainChain.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

// One registration, shared by handlers_ and the copies a running dispatch holds. Setting removed
// or changing claimed is therefore seen through both, and the object outlives its removal from
// handlers_ while a dispatch still uses it.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool targeted = false;
    bool swallows = false;
    bool removed = false;
    std::vector<int> claimed;  // ids of the touches this targeted handler claimed

    bool hasClaimed(int id) const { return std::find(claimed.begin(), claimed.end(), id) != claimed.end(); }
    void unclaim(int id) { claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end()); }
};

namespace {

// A delegate that is also a Ref is kept alive with everything it hangs from
// while it is being called.
Ref* asRef(TouchDelegate* delegate) { return dynamic_cast<Ref*>(delegate); }

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows) {
    if (!delegate) return;
    // A delegate has a single back pointer, so it leaves its former dispatcher first; otherwise
    // its destructor would unregister it from only one of the two.
    if (delegate->dispatcher_ && delegate->dispatcher_ != this) delegate->dispatcher_->removeDelegate(delegate);
    removeDelegate(delegate);
    delegate->dispatcher_ = this;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->targeted = targeted;
    handler->swallows = swallows;
    insertInFrontOfEquals(handler);
}

void TouchDispatcher::insertInFrontOfEquals(const HandlerPtr& handler) {
    // The newest of equal priorities runs first: a popup registered at the
    // priority of the menu under it covers that menu.
    auto pos = std::lower_bound(handlers_.begin(), handlers_.end(), handler->priority,
                                [](const HandlerPtr& h, int priority) { return h->priority < priority; });
    // lower_bound stops at the first priority not below the new one: adding 0 to -1, 0, 0, 5
    // inserts at index 1, ahead of both zeros.
    handlers_.insert(pos, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (delegate && delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    // Dispatches work on snapshots of shared handlers, so erasing is safe
    // at any time; the flag stops a running dispatch from calling it.
    auto it = std::remove_if(handlers_.begin(), handlers_.end(), [&](const HandlerPtr& h) {
        if (h->delegate != delegate) return false;
        h->removed = true;
        return true;
    });
    handlers_.erase(it, handlers_.end());
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) {
        h->removed = true;
        if (h->delegate->dispatcher_ == this) h->delegate->dispatcher_ = nullptr;
    }
    handlers_.clear();
    swallowedTouchIds_.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    // Counts as a new registration at that priority; the handler object (and
    // the touches it claimed) stays the same.
    auto it =
        std::find_if(handlers_.begin(), handlers_.end(), [&](const HandlerPtr& h) { return h->delegate == delegate; });
    if (it == handlers_.end()) return;
    // This copy keeps the handler alive across the erase. A dispatch already running keeps the
    // order of its own snapshot.
    HandlerPtr handler = *it;
    handlers_.erase(it);
    handler->priority = priority;
    insertInFrontOfEquals(handler);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const HandlerPtr& h) { return h->delegate == delegate; });
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    for (const auto& h : handlers_)
        if (h->delegate == delegate) return h->priority;
    // 0 is also a valid priority, so isRegistered is what tells the two cases apart.
    return 0;
}

std::vector<TouchDispatcher::Registration> TouchDispatcher::registrations() const {
    std::vector<Registration> out;
    for (bool targeted : {true, false}) {
        for (const HandlerPtr& h : snapshot(targeted)) {
            if (!h->removed) out.push_back({h->delegate, h->priority, h->targeted, h->swallows});
        }
    }
    return out;
}

std::vector<TouchDispatcher::HandlerPtr> TouchDispatcher::snapshot(bool targeted) const {
    std::vector<HandlerPtr> out;
    for (const auto& h : handlers_)
        if (h->targeted == targeted) out.push_back(h);
    return out;
}

// Handles one touch for the targeted handlers and appends it to forStandard unless it is
// swallowed. Began offers it down the list until a swallowing handler claims it, so several
// non-swallowing handlers may claim the same touch; later phases go to its claimants alone.
void TouchDispatcher::dispatchTargeted(Phase phase, const std::vector<HandlerPtr>& handlers, Touch* touch,
                                       std::vector<Touch*>& forStandard) {
    const int id = touch->getID();
    if (phase == Phase::Began) {
        bool swallowed = false;
        for (const auto& h : handlers) {
            if (h->removed) continue;
            RetainChain keep(asRef(h->delegate));
            const bool claimed = h->delegate->onTouchBegan(touch);
            if (!claimed) continue;
            // onTouchBegan may have unregistered its own delegate. Then no claim is kept, but the
            // swallow below still counts, so the touch stays hidden from standard handlers.
            if (!h->removed) h->claimed.push_back(id);
            if (h->swallows) {
                swallowed = true;
                break;
            }
        }
        if (swallowed)
            swallowedTouchIds_.push_back(id);
        else
            forStandard.push_back(touch);
        return;
    }
    for (const auto& h : handlers) {
        if (h->removed || !h->hasClaimed(id)) continue;
        // The claim ends before the callback, so anything the callback does finds the handler
        // already done with this id.
        if (phase != Phase::Moved) h->unclaim(id);
        RetainChain keep(asRef(h->delegate));
        switch (phase) {
            case Phase::Moved:
                h->delegate->onTouchMoved(touch);
                break;
            case Phase::Ended:
                h->delegate->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                h->delegate->onTouchCancelled(touch);
                break;
            case Phase::Began:
                break;
        }
    }
    // The list is checked instead of the claims, so a swallowed touch stays hidden even after
    // removeDelegate took away the handler that swallowed it.
    if (!contains(swallowedTouchIds_, id)) forStandard.push_back(touch);
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<HandlerPtr>& handlers,
                                       const std::vector<Touch*>& touches) {
    for (const auto& h : handlers) {
        if (h->removed) continue;
        RetainChain keep(asRef(h->delegate));
        switch (phase) {
            case Phase::Began:
                h->delegate->onTouchesBegan(touches);
                break;
            case Phase::Moved:
                h->delegate->onTouchesMoved(touches);
                break;
            case Phase::Ended:
                h->delegate->onTouchesEnded(touches);
                break;
            case Phase::Cancelled:
                h->delegate->onTouchesCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!dispatchEvents_ || touches.empty()) return;
    // Both snapshots are taken before the first callback, so a standard handler added by a
    // targeted callback misses this batch too.
    const std::vector<HandlerPtr> targeted = snapshot(true);
    const std::vector<HandlerPtr> standard = snapshot(false);
    std::vector<Touch*> forStandard;
    for (Touch* touch : touches)
        if (touch) dispatchTargeted(phase, targeted, touch, forStandard);
    // With touches 1, 2 and 3 where 2 is swallowed, each standard handler gets one call with {1,
    // 3}; if all are swallowed it gets none.
    if (!forStandard.empty()) dispatchStandard(phase, standard, forStandard);
    // dispatchTargeted needs the ids for this last phase, so they are dropped only now. An id left
    // behind would hide the Moved and Ended phases of a later touch that reuses it.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) {
            if (!touch) continue;
            const int id = touch->getID();
            swallowedTouchIds_.erase(std::remove(swallowedTouchIds_.begin(), swallowedTouchIds_.end(), id),
                                     swallowedTouchIds_.end());
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(Phase::Began, touches); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(Phase::Moved, touches); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(Phase::Ended, touches); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(Phase::Cancelled, touches); }

}  // namespace engine
