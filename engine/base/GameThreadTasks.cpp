#include "engine/base/GameThreadTasks.h"

#include <utility>

namespace engine {

GameThreadTasks& GameThreadTasks::shared() {
    static GameThreadTasks* tasks = new GameThreadTasks();  // lives for the whole process, like the director
    return *tasks;
}

void GameThreadTasks::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::vector<std::function<void()>> GameThreadTasks::takeQueued() {
    std::vector<std::function<void()>> tasks;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks.swap(tasks_);
    return tasks;
}

void GameThreadTasks::runQueued() {
    for (auto& task : takeQueued()) task();
}

// The functions are destroyed outside the lock: what they own may post again.
void GameThreadTasks::clear() { takeQueued(); }

}  // namespace engine
