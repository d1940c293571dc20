#pragma once
// The classic progress a save holds (level, score, the level's start score,
// the saved board) taken from the game data's memory, or the board a classic
// screen shows, and the differences between two of them.
#include <array>
#include <string>
#include <vector>

class BoomApple;
class OrchardPopManager;

namespace soak {

struct ProgressSnapshot {
    static constexpr int kCells = 100;

    int level = 0;
    int score = 0;
    int levelStartScore = 0;
    // Row-major kinds, 0 for an empty cell.
    std::array<int, kCells> cells{};

    static ProgressSnapshot ofGameData(OrchardPopManager& data);
    // The tiles on the board; level and scores from the game data.
    static ProgressSnapshot ofBoard(const BoomApple& board, OrchardPopManager& data);
};

// One line per value that differs ("score 120 != 95", "cell 3,4 2 != 0"),
// naming `expected` first.
std::vector<std::string> differences(const ProgressSnapshot& expected, const ProgressSnapshot& actual);

}  // namespace soak
