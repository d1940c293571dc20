#pragma once
// The three score rules: the score of a removed group by its size, the
// bonus for the tiles left when a classic level ends, and the target score
// of each classic level. The two tables are built from constant arrays into
// ordered maps that OrchardPopManager holds.
#include <map>

class ScoreTables {
public:
    // Empties both maps and fills them from the constant arrays.
    static void build(std::map<int, int>& reduceScores, std::map<int, int>& leftBonuses);

    // The table's score for n; not in the table: 0 for n <= 100, 1,000,000 above.
    static int scoreByReduceNum(const std::map<int, int>& reduceScores, int n);
    // The table's bonus for k; 0 when k is not in the table.
    static int scoreByLeftNum(const std::map<int, int>& leftBonuses, int k);
    // 1000, 2500, then target(L - 1) + 20 * L + 1940. Levels below 1 (which
    // the game never has) get the level 1 target.
    static int targetScoreByLevel(int level);
};
