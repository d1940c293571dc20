/*
 * Checks who owns a reference-counted object at each moment: the autorelease pool, a manual
 * retain, a RefPtr or a RefVector. Objects start with one reference, which autorelease hands to
 * the pool, and clearing the pool gives it up. The probes report their destruction through a
 * pointer to the fixture's counter, so a test sees at which step an object is freed.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

// Counts its own destruction so tests can see exactly when it happens.
class Probe : public engine::Ref {
public:
    explicit Probe(int* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { ++*_destroyed; }
    static Probe* create(int* destroyed) {
        auto* p = new Probe(destroyed);
        p->autorelease();
        return p;
    }

private:
    int* _destroyed;
};

class RefTest : public ::testing::Test {
protected:
    // The pool outlives the test, and the probes in it write to `destroyed` when they die, so they
    // must be drained while the fixture still exists.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    int destroyed = 0;
};

TEST_F(RefTest, PoolFreesObjectsNobodyRetainedAndKeepsRetainedOnes) {
    Probe* dropped = Probe::create(&destroyed);
    Probe* kept = Probe::create(&destroyed);
    // The count is now 2. Clearing the pool takes one away, which leaves the reference that the
    // release() below must match.
    kept->retain();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(dropped));
    EXPECT_EQ(destroyed, 0);

    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);

    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingAreDrainedToo) {
    // An object whose destructor autoreleases another one (a node releasing
    // its last child that was created this frame, say).
    class Chain : public engine::Ref {
    public:
        Chain(int* destroyed, engine::Ref* next) : _destroyed(destroyed), _next(next) {}
        ~Chain() override {
            ++*_destroyed;
            if (_next) _next->autorelease();
        }

    private:
        int* _destroyed;
        engine::Ref* _next;
    };
    // `tail` is not autoreleased here: its first reference passes to `head`, whose destructor puts
    // it in the pool while the pool is being cleared. A single clear() must free both.
    auto* tail = new Probe(&destroyed);
    auto* head = new Chain(&destroyed, tail);
    head->autorelease();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, LiveCountFollowsCreationAndDestruction) {
    // Other objects may be alive in the process, so only the difference from this value is
    // checked.
    const long before = engine::Ref::liveCount();
    Probe::create(&destroyed);
    Probe::create(&destroyed);
    EXPECT_EQ(engine::Ref::liveCount(), before + 2);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceThroughCopyMoveAndReset) {
    Probe* a = Probe::create(&destroyed);
    {
        engine::RefPtr<Probe> first(a);
        // One reference belongs to the pool and one to `first`.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        engine::RefPtr<Probe> copy = first;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        engine::RefPtr<Probe> moved = std::move(copy);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(copy.get(), nullptr);
        moved.reset(moved.get());  // resetting to the same object must not free it
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // The pool's reference goes, so the count falls from 3 to 2, held by `first` and `moved`.
        // Both end with this block, which frees the probe.
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(a->getReferenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, RefVectorRetainsElementsAndReleasesOnEraseAndClear) {
    Probe* a = Probe::create(&destroyed);
    Probe* b = Probe::create(&destroyed);
    Probe* c = Probe::create(&destroyed);
    engine::RefVector<Probe> list;
    list.pushBack(a);
    list.pushBack(b);
    list.insert(0, c);
    list.pushBack(nullptr);  // ignored
    // From here on the list holds the only references, so erasing an element destroys it. The
    // order is c, a, b.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(list.at(0), c);
    EXPECT_EQ(list.getIndex(b), 2);
    EXPECT_EQ(list.at(7), nullptr);

    EXPECT_TRUE(list.eraseObject(a));
    EXPECT_FALSE(list.eraseObject(a));
    EXPECT_EQ(destroyed, 1);

    engine::RefVector<Probe> copy = list;
    list.clear();
    EXPECT_EQ(destroyed, 1);  // the copy still holds b and c
    // The copy holds c, then b. Erasing index 0 frees c, and assigning an empty vector below frees
    // b.
    copy.erase(0);
    EXPECT_EQ(destroyed, 2);
    copy = engine::RefVector<Probe>();
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
