#pragma once
// Per-frame and interval callbacks of the game thread.
//
// Timing rule of interval callbacks: the frame times since scheduling (or
// since the last call) are summed; on the frame where the sum reaches the
// interval the callback runs once with that sum and the sum restarts at 0.
// So the first call comes one interval after scheduling and there is at most
// one call per frame.
//
// Order inside update(dt): per-frame callbacks with priority < 0, then
// priority 0 (each priority group in scheduling order), then interval
// callbacks, then per-frame callbacks with priority > 0 (the action manager
// runs at PRIORITY_ACTIONS, skeletal animations at PRIORITY_ANIMATION).
//
// Scheduling and unscheduling from inside a callback is safe: a removed
// entry is not called again, an added one runs from the next frame. A
// target that is a Ref is retained while its callback runs.
//
// The director calls beginFrame() when a frame starts. An interval timer
// scheduled between that and update() (on a scene switch, in a game-thread
// task) was scheduled after the time that frame's dt stands for, so it
// starts gathering with the next frame, like one scheduled inside a callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr int PRIORITY_ACTIONS = 1 << 20;
    static constexpr int PRIORITY_ANIMATION = (1 << 20) + 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame callback per target; scheduling again replaces it.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Interval callback identified by (target, key); scheduling the same key
    // again replaces it and restarts its sum. interval 0 = every frame.
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    // Runs once, `delay` seconds after scheduling, then is removed.
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Removes the target's per-frame and interval callbacks.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Multiplies every dt (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void beginFrame() { frameBegun_ = true; }
    void update(float dt);

private:
    struct Entry;
    void add(std::unique_ptr<Entry> entry);
    void insertSorted(std::unique_ptr<Entry> entry);
    void remove(Entry& entry);
    void purgeRemoved();
    void runTimers(float dt);
    void invoke(Entry& entry, float dt);
    template <typename Fn>
    void forEachEntry(Fn fn) const;
    Entry* findTimer(const std::string& key, const Ref* target) const;
    Entry* findUpdate(const Ref* target) const;

    std::vector<std::unique_ptr<Entry>> updates_;  // sorted by priority, then sequence
    std::vector<std::unique_ptr<Entry>> timers_;   // in scheduling order
    std::vector<std::unique_ptr<Entry>> pending_;  // added while updating
    bool updating_ = false;
    bool frameBegun_ = false;
    bool hasRemoved_ = false;
    uint64_t sequence_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace engine
