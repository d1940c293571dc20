#include "engine/base/RetainChain.h"

#include "engine/base/Ref.h"

namespace engine {

RetainChain::RetainChain(Ref* object) {
    for (Ref* ref = object; ref != nullptr; ref = ref->getHoldingParent()) {
        ref->retain();
        held_.push_back(ref);
    }
}

RetainChain::~RetainChain() {
    // Innermost first, as a removed branch would have been freed from the
    // popup down; each release may free only what nobody else holds.
    for (Ref* ref : held_) ref->release();
}

}  // namespace engine
