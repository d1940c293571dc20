/*
 * Copies progress into plain values that outlive the game objects they came from, so that states
 * before and after a restart can be compared. Both ways of taking a snapshot read level and scores
 * from the game data and differ only in where the cells come from.
 */
#include "ProgressSnapshot.h"

#include "game/board/BoomApple.h"
#include "game/board/FruitTile.h"
#include "game/data/OrchardPopManager.h"

namespace soak {
namespace {

constexpr int kColumns = OrchardPopManager::kBoardColumns;
// The cell loops turn one index into row and column, so a board of another size must stop the
// build rather than be read in part or past its end.
static_assert(OrchardPopManager::kBoardRows * OrchardPopManager::kBoardColumns == ProgressSnapshot::kCells,
              "a snapshot holds the whole saved board");

ProgressSnapshot withScores(OrchardPopManager& data) {
    ProgressSnapshot snapshot;
    snapshot.level = data.getLevel();
    snapshot.score = data.getScore();
    snapshot.levelStartScore = data.getLevelStartScore();
    return snapshot;
}

}  // namespace

ProgressSnapshot ProgressSnapshot::ofGameData(OrchardPopManager& data) {
    ProgressSnapshot snapshot = withScores(data);
    // Row by row: with ten columns, index 34 is row 3, column 4.
    for (int i = 0; i < kCells; ++i) snapshot.cells[i] = data.getBlockIndex(i / kColumns, i % kColumns);
    return snapshot;
}

ProgressSnapshot ProgressSnapshot::ofBoard(const BoomApple& board, OrchardPopManager& data) {
    ProgressSnapshot snapshot = withScores(data);
    for (int i = 0; i < kCells; ++i) {
        const FruitTile* tile = board.getTile(i / kColumns, i % kColumns);
        // A missing tile becomes 0, the kind an empty cell has, so it can match the saved board.
        snapshot.cells[i] = tile != nullptr ? tile->getIndex() : 0;
    }
    return snapshot;
}

std::vector<std::string> differences(const ProgressSnapshot& expected, const ProgressSnapshot& actual) {
    std::vector<std::string> lines;
    auto compare = [&lines](const std::string& name, int want, int got) {
        if (want != got) lines.push_back(name + " " + std::to_string(want) + " != " + std::to_string(got));
    };
    compare("level", expected.level, actual.level);
    compare("score", expected.score, actual.score);
    compare("level start score", expected.levelStartScore, actual.levelStartScore);
    // Every cell is compared, so the list can reach 103 lines; equal snapshots give an empty one.
    for (int i = 0; i < ProgressSnapshot::kCells; ++i) {
        compare("cell " + std::to_string(i / kColumns) + "," + std::to_string(i % kColumns), expected.cells[i],
                actual.cells[i]);
    }
    return lines;
}

}  // namespace soak
