/*
 * Keeps a list of registered delegates and calls each of them for a key; no delegate can stop the
 * key from reaching the next. The list and each delegate's back pointer are updated together,
 * which lets a delegate unregister itself when destroyed.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RetainChain.h"
#include "engine/input/KeypadDelegate.h"

namespace engine {

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (delegate->dispatcher_ && delegate->dispatcher_ != this) delegate->dispatcher_->removeDelegate(delegate);
    removeDelegate(delegate);
    delegate->dispatcher_ = this;
    // A re-added delegate gets a fresh entry; the old one stays flagged, so a dispatch in progress
    // skips it and the delegate waits for the next key.
    delegates_.push_back(std::make_shared<Entry>(Entry{delegate}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (delegate && delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    auto it = std::remove_if(delegates_.begin(), delegates_.end(), [&](const std::shared_ptr<Entry>& e) {
        if (e->delegate != delegate) return false;
        e->removed = true;
        return true;
    });
    delegates_.erase(it, delegates_.end());
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : delegates_) {
        e->removed = true;
        if (e->delegate->dispatcher_ == this) e->delegate->dispatcher_ = nullptr;
    }
    delegates_.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

bool KeypadDispatcher::dispatchKeypad(KeyCode key) {
    const std::vector<std::shared_ptr<Entry>> receivers = delegates_;
    bool delivered = false;
    for (const auto& e : receivers) {
        if (e->removed) continue;
        // The cast gives nullptr for a delegate that is not a Ref, and the chain then holds
        // nothing.
        RetainChain keep(dynamic_cast<Ref*>(e->delegate));
        if (key == KeyCode::BACK)
            e->delegate->keyBackClicked();
        else
            e->delegate->keyMenuClicked();
        delivered = true;
    }
    return delivered;
}

}  // namespace engine
