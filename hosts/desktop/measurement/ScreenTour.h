#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// The round of the headless tour (--tour): which screen is on show (by the
// tag its layer gives itself on the scene), one screenshot of each screen
// visit once it has been up for a moment, and whether the round through the
// game is complete: main menu, classic level, main menu, timed game, result
// screen, main menu.
class ScreenTour {
public:
    // Long enough for a screen's opening movement and its first clock tick.
    static constexpr double kSettleSeconds = 3.5;

    explicit ScreenTour(std::string folder);

    // "main-menu", "classic", "timed", "result", or "" for a scene the tour
    // does not know.
    static std::string screenOf(const engine::Scene* scene);

    // Once per frame with the scene on show and the classic level being
    // played. Returns the file to write the frame into when this visit's
    // screenshot is due, else "".
    std::string update(double dt, const engine::Scene* scene, int classicLevel);

    // The screens in the order they came, a stay on one screen counted once.
    const std::vector<std::string>& visited() const { return visited_; }
    const std::string& current() const { return current_; }
    // How many times the current screen has been visited, this one included.
    int visitsOfCurrent() const;
    bool complete() const;

    static const std::vector<std::string>& round();

    // What the automatic player is after on the current screen, so that the
    // round goes on (labels of touch targets, DemoPlayer::setPreferences).
    // Until the screen's screenshot is taken it touches nothing.
    void preferences(std::vector<std::string>& prefer, std::vector<std::string>& avoid) const;

private:
    std::string folder_;
    std::vector<std::string> visited_;
    std::string current_;
    int levelOnArrival_ = 0;
    int level_ = 0;
    double onScreen_ = 0;
    bool shot_ = false;
};

}  // namespace desktop
