/*
 * Keeps one Entry per callback and runs the entries frame by frame. New entries go through add()
 * into updates_ or timers_, or into pending_ while update() is running. During update() removal
 * only marks an entry, and purgeRemoved() erases it at the end. So neither running list changes
 * size under its loop, and a callback can unschedule itself without destroying its own
 * std::function.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
// Frame times are floats; a sum of sixty 1/60 s steps may land a hair below
// 1.0, which must still count as a full second.
constexpr double kIntervalTolerance = 1e-5;
}  // namespace

struct Scheduler::Entry {
    Ref* target = nullptr;
    std::string key;
    Callback callback;
    bool isUpdate = false;
    int priority = 0;
    double interval = 0.0;
    double elapsed = 0.0;
    bool once = false;
    bool gathersFromNextFrame = false;
    bool paused = false;
    bool removed = false;
    uint64_t sequence = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// fn may change entries but must not add or erase any, since the vectors are being iterated.
template <typename Fn>
void Scheduler::forEachEntry(Fn fn) const {
    for (const auto& e : updates_) fn(*e);
    for (const auto& e : timers_) fn(*e);
    for (const auto& e : pending_) fn(*e);
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    Entry* found = nullptr;
    forEachEntry([&](Entry& e) {
        if (!e.removed && !e.isUpdate && e.target == target && e.key == key) found = &e;
    });
    return found;
}

Scheduler::Entry* Scheduler::findUpdate(const Ref* target) const {
    Entry* found = nullptr;
    forEachEntry([&](Entry& e) {
        if (!e.removed && e.isUpdate && e.target == target) found = &e;
    });
    return found;
}

void Scheduler::insertSorted(std::unique_ptr<Entry> entry) {
    if (!entry->isUpdate) {
        timers_.push_back(std::move(entry));
        return;
    }
    // upper_bound puts the new entry behind those of equal priority: 0 inserted into -1, 0, 5
    // lands between 0 and 5, which keeps scheduling order within a priority.
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), entry,
        [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) { return a->priority < b->priority; });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    entry->sequence = sequence_++;
    // True between beginFrame() and update(). Entries added inside update() need no flag, as they
    // wait in pending_ until the frame's callbacks have run.
    entry->gathersFromNextFrame = frameBegun_ && !updating_;
    if (updating_)
        pending_.push_back(std::move(entry));
    else
        insertSorted(std::move(entry));
}

void Scheduler::remove(Entry& entry) {
    entry.removed = true;
    hasRemoved_ = true;
    // Outside update() the entry is destroyed here, so the reference must not be used afterwards.
    if (!updating_) purgeRemoved();
}

void Scheduler::purgeRemoved() {
    if (!hasRemoved_) return;
    auto gone = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
    hasRemoved_ = false;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (Entry* old = findUpdate(target)) remove(*old);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->isUpdate = true;
    entry->priority = priority;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (Entry* e = findUpdate(target)) remove(*e);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key) {
    if (Entry* old = findTimer(key, target)) remove(*old);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    // Zero, negative and NaN intervals all become 0, which runs the timer each frame.
    entry->interval = interval > 0.0f ? interval : 0.0;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key) {
    schedule(std::move(callback), target, delay, paused, key);
    // schedule() has just added this entry, possibly to pending_, which findTimer() searches too,
    // so the result is not null.
    findTimer(key, target)->once = true;
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Entry* e = findTimer(key, target)) remove(*e);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    bool any = false;
    forEachEntry([&](Entry& e) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            any = true;
        }
    });
    if (any) {
        hasRemoved_ = true;
        if (!updating_) purgeRemoved();
    }
}

void Scheduler::unscheduleAll() {
    forEachEntry([](Entry& e) { e.removed = true; });
    hasRemoved_ = true;
    if (!updating_) purgeRemoved();
}

// Affects existing entries only; one scheduled later follows its own paused argument.
void Scheduler::pauseTarget(const Ref* target) {
    forEachEntry([&](Entry& e) {
        if (e.target == target) e.paused = true;
    });
}

void Scheduler::resumeTarget(const Ref* target) {
    forEachEntry([&](Entry& e) {
        if (e.target == target) e.paused = false;
    });
}

// One paused live entry is enough for true; a target without entries gives false.
bool Scheduler::isTargetPaused(const Ref* target) const {
    bool paused = false;
    forEachEntry([&](Entry& e) {
        if (e.target == target && !e.removed && e.paused) paused = true;
    });
    return paused;
}

// The retain keeps the target alive even if its callback drops the last other reference; it may
// then be destroyed at the release.
void Scheduler::invoke(Entry& entry, float dt) {
    Ref* target = entry.target;
    if (target) target->retain();
    entry.callback(dt);
    if (target) target->release();
}

void Scheduler::runTimers(float dt) {
    // Index loop: callbacks may add (to pending_) or mark entries removed,
    // but timers_ itself does not change size while updating.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& e = *timers_[i];
        if (e.removed) continue;
        // The flag is cleared even for a paused timer, so it holds back one frame at most. Timers
        // with interval 0 ignore it and can run in this frame already.
        const bool scheduledThisFrame = e.gathersFromNextFrame;
        e.gathersFromNextFrame = false;
        if (e.paused || (scheduledThisFrame && e.interval > 0.0)) continue;
        e.elapsed += dt;
        if (e.elapsed + kIntervalTolerance < e.interval) continue;
        // The callback gets the whole sum: with interval 1 and steps of 0.4, the third step passes
        // on 1.2, and the excess 0.2 is not carried over.
        const float gathered = static_cast<float>(e.elapsed);
        e.elapsed = 0.0;
        // Marked before the call, so isScheduled() no longer finds this entry from inside its own
        // callback.
        if (e.once) remove(e);
        invoke(e, gathered);
    }
}

void Scheduler::update(float frameDt) {
    const float dt = frameDt * timeScale_;
    updating_ = true;
    bool timersDone = false;
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry& e = *updates_[i];
        // Timers run just before the first entry with positive priority, even if that entry is
        // removed or paused; without such an entry they run after the loop.
        if (!timersDone && e.priority > 0) {
            runTimers(dt);
            timersDone = true;
        }
        if (e.removed || e.paused) continue;
        invoke(e, dt);
    }
    if (!timersDone) runTimers(dt);
    updating_ = false;
    frameBegun_ = false;

    // The purge comes before the merge, so an entry both added and unscheduled during this frame
    // never reaches the running lists.
    purgeRemoved();
    std::vector<std::unique_ptr<Entry>> added;
    added.swap(pending_);
    for (auto& e : added) insertSorted(std::move(e));
}

}  // namespace engine
