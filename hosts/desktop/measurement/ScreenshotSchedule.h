#pragma once

#include <string>
#include <vector>

#include "hosts/desktop/window/DesktopOptions.h"

namespace desktop {

// The screenshots a run was asked for, taken in order of their times.
class ScreenshotSchedule {
public:
    explicit ScreenshotSchedule(std::vector<DesktopOptions::ScreenshotRequest> requests);

    // Paths whose time has come at this game time (each returned once).
    std::vector<std::string> takeDue(double gameSeconds);
    bool empty() const { return requests_.empty(); }
    bool done() const { return next_ >= requests_.size(); }

private:
    std::vector<DesktopOptions::ScreenshotRequest> requests_;
    size_t next_ = 0;
};

}  // namespace desktop
