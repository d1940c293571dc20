#include "game/platform/AwardAdRelay.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/scene/Director.h"

namespace {

struct Relay {
    std::mutex mutex;
    std::deque<AwardAdRelay::Result> waiting;
    std::atomic<std::thread::id> gameThread{std::thread::id()};
};

Relay& relay() {
    static Relay instance;
    return instance;
}

// Oldest first, one at a time and unlocked, so a result may report another.
// Results the director dropped (a reset) are still here and are applied by
// the next delivery on the game thread: a granted reward is never lost.
void applyWaitingResults() {
    for (;;) {
        AwardAdRelay::Result next = nullptr;
        {
            std::lock_guard<std::mutex> lock(relay().mutex);
            if (relay().waiting.empty()) {
                return;
            }
            next = relay().waiting.front();
            relay().waiting.pop_front();
        }
        next();
    }
}

}  // namespace

void AwardAdRelay::markGameThread() { relay().gameThread.store(std::this_thread::get_id()); }

bool AwardAdRelay::isOnGameThread() {
    const std::thread::id game = relay().gameThread.load();
    return game == std::thread::id() || game == std::this_thread::get_id();
}

void AwardAdRelay::deliver(Result apply) {
    if (!apply) {
        return;
    }
    if (isOnGameThread()) {
        applyWaitingResults();
        apply();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(relay().mutex);
        relay().waiting.push_back(apply);
    }
    engine::Director::getInstance()->performOnGameThread([] {
        markGameThread();
        applyWaitingResults();
    });
}
