#pragma once
// Receives the device keys (the back key) from the KeypadDispatcher. A
// delegate unregisters itself from the dispatcher it is registered with when
// destroyed.

namespace engine {

class KeypadDispatcher;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

private:
    friend class KeypadDispatcher;
    KeypadDispatcher* dispatcher_ = nullptr;  // the one it is registered with
};

}  // namespace engine
