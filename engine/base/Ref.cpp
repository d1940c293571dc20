/*
 * Counts references by hand and deletes an object when its last one is released, while a global
 * counter tracks how many objects exist.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

std::atomic<long> Ref::s_liveCount{0};

Ref::Ref() { s_liveCount.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { s_liveCount.fetch_sub(1, std::memory_order_relaxed); }

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        log("Ref: release of an object that has no reference left (ignored)");
        return;
    }
    // The object may be gone after this, so nothing below may touch its members.
    if (--referenceCount_ == 0) delete this;
}

// Takes no extra reference: the pool's later release() uses up one the caller already holds.
Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount() { return s_liveCount.load(std::memory_order_relaxed); }

}  // namespace engine
