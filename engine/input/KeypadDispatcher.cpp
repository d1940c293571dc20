#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RetainChain.h"
#include "engine/input/KeypadDelegate.h"

namespace engine {

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (delegate->_dispatcher && delegate->_dispatcher != this) delegate->_dispatcher->removeDelegate(delegate);
    removeDelegate(delegate);
    delegate->_dispatcher = this;
    _delegates.push_back(std::make_shared<Entry>(Entry{delegate}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (delegate && delegate->_dispatcher == this) delegate->_dispatcher = nullptr;
    auto it = std::remove_if(_delegates.begin(), _delegates.end(), [&](const std::shared_ptr<Entry>& e) {
        if (e->delegate != delegate) return false;
        e->removed = true;
        return true;
    });
    _delegates.erase(it, _delegates.end());
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : _delegates) {
        e->removed = true;
        if (e->delegate->_dispatcher == this) e->delegate->_dispatcher = nullptr;
    }
    _delegates.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(_delegates.begin(), _delegates.end(),
                       [&](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

bool KeypadDispatcher::dispatchKeypad(KeyCode key) {
    const std::vector<std::shared_ptr<Entry>> receivers = _delegates;
    bool delivered = false;
    for (const auto& e : receivers) {
        if (e->removed) continue;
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
