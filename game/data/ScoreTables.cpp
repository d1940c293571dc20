#include "game/data/ScoreTables.h"

#include <cstdint>

#include "game/data/Int32Wrap.h"

namespace {

struct Pair {
    int key;
    int value;
};

// Removal score by group size: 5 * n^2 up to 31, 5000 for 32, then 5200 plus
// 100 per tile up to 50, then the 7000 cap; and the pair (0, 0) last.
const Pair kReduceScores[] = {
    {2, 20},    {3, 45},    {4, 80},    {5, 125},   {6, 180},   {7, 245},   {8, 320},   {9, 405},   {10, 500},
    {11, 605},  {12, 720},  {13, 845},  {14, 980},  {15, 1125}, {16, 1280}, {17, 1445}, {18, 1620}, {19, 1805},
    {20, 2000}, {21, 2205}, {22, 2420}, {23, 2645}, {24, 2880}, {25, 3125}, {26, 3380}, {27, 3645}, {28, 3920},
    {29, 4205}, {30, 4500}, {31, 4805}, {32, 5000}, {33, 5200}, {34, 5300}, {35, 5400}, {36, 5500}, {37, 5600},
    {38, 5700}, {39, 5800}, {40, 5900}, {41, 6000}, {42, 6100}, {43, 6200}, {44, 6300}, {45, 6400}, {46, 6500},
    {47, 6600}, {48, 6700}, {49, 6800}, {50, 6900}, {51, 7000}, {52, 7000}, {53, 7000}, {54, 7000}, {55, 7000},
    {56, 7000}, {57, 7000}, {58, 7000}, {59, 7000}, {60, 7000}, {61, 7000}, {62, 7000}, {63, 7000}, {64, 7000},
    {65, 7000}, {66, 7000}, {67, 7000}, {68, 7000}, {69, 7000}, {70, 7000}, {71, 7000}, {72, 7000}, {73, 7000},
    {74, 7000}, {75, 7000}, {76, 7000}, {77, 7000}, {78, 7000}, {79, 7000}, {80, 7000}, {81, 7000}, {82, 7000},
    {83, 7000}, {84, 7000}, {85, 7000}, {86, 7000}, {87, 7000}, {88, 7000}, {89, 7000}, {90, 7000}, {91, 7000},
    {92, 7000}, {93, 7000}, {94, 7000}, {95, 7000}, {96, 7000}, {97, 7000}, {98, 7000}, {99, 7000}, {100, 7000},
    {0, 0}};

// Leftover bonus for 0..9 tiles left: 2000 - 20 * k^2.
const Pair kLeftBonuses[] = {{0, 2000}, {1, 1980}, {2, 1920}, {3, 1820}, {4, 1680},
                             {5, 1500}, {6, 1280}, {7, 1020}, {8, 720},  {9, 380}};

const int kLargestTableGroup = 100;
const int kScoreAboveTable = 1000000;

}  // namespace

void ScoreTables::build(std::map<int, int>& reduceScores, std::map<int, int>& leftBonuses) {
    reduceScores.clear();
    leftBonuses.clear();
    for (const Pair& pair : kReduceScores) reduceScores[pair.key] = pair.value;
    for (const Pair& pair : kLeftBonuses) leftBonuses[pair.key] = pair.value;
}

int ScoreTables::scoreByReduceNum(const std::map<int, int>& reduceScores, int n) {
    auto found = reduceScores.find(n);
    if (found != reduceScores.end()) return found->second;
    return n > kLargestTableGroup ? kScoreAboveTable : 0;
}

int ScoreTables::scoreByLeftNum(const std::map<int, int>& leftBonuses, int k) {
    auto found = leftBonuses.find(k);
    return found != leftBonuses.end() ? found->second : 0;
}

int ScoreTables::targetScoreByLevel(int level) {
    if (level <= 1) return 1000;
    if (level == 2) return 2500;
    // The recurrence summed: 10 L^2 + 1950 L - 1440. Past level 14557 the
    // value leaves the 32-bit range and wraps like the 32-bit recurrence
    // would. Unsigned arithmetic keeps the low 32 bits right for every level
    // (10 L^2 overflows even 64 signed bits near the top of the int range).
    uint64_t l = static_cast<uint64_t>(level);
    uint64_t target = 10u * l * l + 1950u * l - 1440u;
    return wrapToInt32(target);
}
