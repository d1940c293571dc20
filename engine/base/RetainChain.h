#pragma once
// Keeps an object and everything it hangs from (for a node: its parent, the
// parent's parent, up to the scene) alive for a scope. Input handlers are
// called under one: a close button's callback may remove its own popup and
// then run more of the popup's code, and the popup must not be freed under
// it. What was removed is freed when the scope ends.
#include <vector>

namespace engine {

class Ref;

class RetainChain {
public:
    explicit RetainChain(Ref* object);
    ~RetainChain();
    RetainChain(const RetainChain&) = delete;
    RetainChain& operator=(const RetainChain&) = delete;

private:
    std::vector<Ref*> held_;  // the object first, then its holders outwards
};

}  // namespace engine
