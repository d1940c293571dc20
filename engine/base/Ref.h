#pragma once
// Intrusive reference counting shared by every engine object. A new object
// starts with one reference owned by its creator; a static create() hands
// that reference to the autorelease pool, which gives it up at the end of
// the frame unless someone retained the object in between.
#include <atomic>
#include <cstddef>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Releases the creator's reference when the current pool is drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

    // The object this one hangs from (a node's parent), kept alive with it
    // while a callback into it runs (see RetainChain).
    virtual Ref* getHoldingParent() const { return nullptr; }

protected:
    Ref();

private:
    unsigned referenceCount_ = 1;
    static std::atomic<long> s_liveCount;
};

// The usual body of a static create(): runs init() on a freshly allocated
// object and hands it to the autorelease pool; deletes it and returns
// nullptr when init() fails.
template <typename T>
T* initAndAutorelease(T* object) {
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with another initialiser: `init(object)` returns false on failure,
// e.g. initAndAutorelease(new Sprite(), [&](Sprite* s) { return s->initWithFile(name); }).
template <typename T, typename Init>
T* initAndAutorelease(T* object, Init&& init) {
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For objects whose constructor does all the work:
// initAndAutorelease(new Bone(...), nothingToInit).
inline constexpr auto nothingToInit = [](Ref*) { return true; };

}  // namespace engine
