/*
 * Sorts the requests once and then walks them with a single index that only moves forward, so each
 * path is handed out once.
 */
#include "hosts/desktop/measurement/ScreenshotSchedule.h"

#include <algorithm>
#include <utility>

namespace desktop {

ScreenshotSchedule::ScreenshotSchedule(std::vector<DesktopOptions::ScreenshotRequest> requests)
    : requests_(std::move(requests)) {
    // Stable, so requests for the same time keep the order they were given in.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const auto& a, const auto& b) { return a.afterSeconds < b.afterSeconds; });
}

std::vector<std::string> ScreenshotSchedule::takeDue(double gameSeconds) {
    std::vector<std::string> due;
    // One long frame can pass several times: with requests at 1, 2 and 5 seconds, a first call at
    // 2.5 returns two paths.
    while (next_ < requests_.size() && requests_[next_].afterSeconds <= gameSeconds) {
        due.push_back(requests_[next_].path);
        ++next_;
    }
    return due;
}

}  // namespace desktop
