#pragma once
// Work handed to the game thread from any thread: an HTTP completion, a
// host's callback. post() is the one thread-safe way in; the director runs
// what is queued once per frame (Director::performOnGameThread forwards
// here) and its reset drops what is still waiting. It lives at the ground
// floor so that the services above it (net) can post without knowing the
// director.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class GameThreadTasks {
public:
    static GameThreadTasks& shared();

    // Any thread. An empty function is ignored.
    void post(std::function<void()> task);
    // Game thread: runs the tasks queued so far, in order of posting; tasks
    // they post run at the next call.
    void runQueued();
    // Game thread: drops what is waiting (its functions are destroyed here).
    void clear();

private:
    std::vector<std::function<void()>> takeQueued();

    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
