#include "hosts/desktop/measurement/ScreenTour.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/scene/Scene.h"

namespace desktop {

namespace {

struct KnownScreen {
    int tag;
    const char* name;
};

// The tags the screens give themselves on their scene.
constexpr KnownScreen kScreens[] = {{555, "main-menu"}, {666, "classic"}, {896, "timed"}, {777, "result"}};

}  // namespace

ScreenTour::ScreenTour(std::string folder) : folder_(std::move(folder)) {
    std::error_code ignored;  // a folder that cannot be made fails at the first screenshot, with its log line
    std::filesystem::create_directories(folder_, ignored);
}

const std::vector<std::string>& ScreenTour::round() {
    static const std::vector<std::string> screens = {"main-menu", "classic", "main-menu",
                                                     "timed",     "result",  "main-menu"};
    return screens;
}

std::string ScreenTour::screenOf(const engine::Scene* scene) {
    if (scene == nullptr) return "";
    for (const KnownScreen& screen : kScreens) {
        if (scene->getChildByTag(screen.tag) != nullptr) return screen.name;
    }
    return "";
}

std::string ScreenTour::update(double dt, const engine::Scene* scene, int classicLevel) {
    const std::string screen = screenOf(scene);
    level_ = classicLevel;
    if (screen != current_) {
        current_ = screen;
        levelOnArrival_ = classicLevel;
        onScreen_ = 0;
        shot_ = false;
        if (!screen.empty()) visited_.push_back(screen);
        return "";
    }
    onScreen_ += dt;
    if (screen.empty() || shot_ || onScreen_ < kSettleSeconds) return "";
    shot_ = true;
    char name[64];
    std::snprintf(name, sizeof name, "%02zu-%s.png", visited_.size(), screen.c_str());
    return folder_ + "/" + name;
}

int ScreenTour::visitsOfCurrent() const {
    return static_cast<int>(std::count(visited_.begin(), visited_.end(), current_));
}

void ScreenTour::preferences(std::vector<std::string>& prefer, std::vector<std::string>& avoid) const {
    prefer.clear();
    if (!shot_ && !current_.empty()) {
        avoid = {""};  // every label contains the empty text
        return;
    }
    // Never leave the game, never stop to pause.
    avoid = {"leave", "exit", "pause"};
    if (current_ == "main-menu") {
        const int visit = visitsOfCurrent();
        if (visit == 1) prefer = {"classic"};
        if (visit == 2) prefer = {"timed"};
    } else if (current_ == "classic") {
        // Play the level with the tiles alone; once it is over, go home: from
        // the game-over layer of a lost level, or through the pause layer once
        // the next level's screen has come.
        prefer = {"main menu"};
        if (level_ != levelOnArrival_) {
            prefer = {"main menu", "pause"};
            avoid = {"leave", "exit"};
        }
        avoid.insert(avoid.end(), {"diamonds", "bomb", "paint", "refresh"});
    } else if (current_ == "timed") {
        // The offer's simulated advert would stay up over the result screen
        // and hide it in its screenshot.
        avoid.push_back("diamonds");
    } else if (current_ == "result") {
        prefer = {"main menu", "return"};
    }
}

bool ScreenTour::complete() const {
    // The round in order, other screens allowed in between.
    size_t next = 0;
    for (const std::string& screen : visited_) {
        if (next < round().size() && screen == round()[next]) ++next;
    }
    return next == round().size() && shot_;
}

}  // namespace desktop
