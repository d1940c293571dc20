#pragma once
// Delivers a key to every registered delegate, in the order they were
// added. Delegates added during a dispatch get the next key; one removed
// during a dispatch is not called again. A delegate that is also a Ref is
// retained with everything it hangs from (a node's ancestors) while it is
// being called.
#include <memory>
#include <vector>

namespace engine {

class KeypadDelegate;

enum class KeyCode { BACK, MENU };

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Adding a registered delegate again moves it to the end.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    size_t delegateCount() const { return delegates_.size(); }

    // Returns whether any delegate received the key.
    bool dispatchKeypad(KeyCode key);

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> delegates_;
};

}  // namespace engine
