#pragma once
// Receives the device keys (the back key) from the KeypadDispatcher. A
// delegate unregisters itself when destroyed.

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked();
    virtual void keyMenuClicked();
};

}  // namespace engine
