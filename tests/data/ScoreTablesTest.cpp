/*
 * Checks the scoring functions of the shared game manager: points for a removed group, the bonus
 * for leftover tiles and the target score of a level. Hand-written samples pin the edges of each
 * table. For group scores and targets, a rule written out independently here is also followed over
 * a long run of inputs, so one wrong entry can't hide between samples. The last test covers levels
 * whose target no longer fits an int and expects 32-bit wraparound.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "data/DataFixture.h"

namespace {

class ScoreTablesTest : public DataTest {
protected:
    OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }
};

struct Case {
    int input;
    int expected;
};

TEST_F(ScoreTablesTest, RemovalScoreByGroupSize) {
    // The samples sit on both sides of each change of rule: 1 and 2, 31 to 33, 50 and 51, 100 and
    // 101. Sizes below 2, negative ones included, score 0.
    const Case cases[] = {{0, 0},     {1, 0},     {-1, 0},     {INT_MIN, 0},   {2, 20},          {3, 45},
                          {10, 500},  {20, 2000}, {31, 4805},  {32, 5000},     {33, 5200},       {34, 5300},
                          {50, 6900}, {51, 7000}, {100, 7000}, {101, 1000000}, {14557, 1000000}, {INT_MAX, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(manager()->getScoreByReduceNum(c.input), c.expected) << "n = " << c.input;

    // Every size of the table against its rule, so a slip in one entry shows.
    for (int n = 2; n <= 100; ++n) {
        // Five times the square up to 31 (5 * 31 * 31 = 4805), a single step at 32, then 100 more
        // per tile from 5200 at 33 to 6900 at 50, and a flat 7000 from 51 to 100.
        int rule = n <= 31 ? 5 * n * n : n == 32 ? 5000 : n <= 50 ? 5200 + 100 * (n - 33) : 7000;
        EXPECT_EQ(manager()->getScoreByReduceNum(n), rule) << "n = " << n;
    }
}

TEST_F(ScoreTablesTest, LeftoverBonusByTilesLeft) {
    // From 0 to 10 tiles the bonus is 2000 - 20 * k * k: k = 3 gives 1820, k = 10 gives 0. Beyond
    // that the formula would go negative, so 0 is expected, as it is for -1.
    const Case cases[] = {{0, 2000}, {1, 1980}, {2, 1920}, {3, 1820}, {4, 1680}, {5, 1500}, {6, 1280},
                          {7, 1020}, {8, 720},  {9, 380},  {10, 0},   {31, 0},   {100, 0},  {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(manager()->getScoreByLeftNum(c.input), c.expected) << "k = " << c.input;
}

TEST_F(ScoreTablesTest, TargetScoreByLevel) {
    const Case cases[] = {{1, 1000},
                          {2, 2500},
                          {3, 4500},
                          {4, 6520},
                          {5, 8560},
                          {6, 10620},
                          {7, 12700},
                          {8, 14800},
                          {9, 16920},
                          {10, 19060},
                          {14557, 2147447200},
                          // Below the first level (never reached by the game) the first target holds.
                          {0, 1000},
                          {-1, 1000},
                          {INT_MIN, 1000}};
    for (const Case& c : cases) EXPECT_EQ(manager()->getTargetScoreByLevel(c.input), c.expected) << "level " << c.input;

    // The recurrence, followed in 64 bits up to the last level that fits.
    int64_t target = 2500;
    for (int level = 3; level <= 14557; ++level) {
        // Level 3 gives 2500 + 60 + 1940 = 4500 and level 4 gives 4500 + 80 + 1940 = 6520,
        // matching the samples above.
        target += 20 * level + 1940;
        ASSERT_EQ(manager()->getTargetScoreByLevel(level), target) << "level " << level;
    }
    EXPECT_LE(target, INT32_MAX);
    // One more step adds 293100 to 2147447200, which passes INT32_MAX. That makes 14557 the last
    // level that fits.
    EXPECT_GT(target + 20 * 14558 + 1940, INT32_MAX);
}

TEST_F(ScoreTablesTest, TargetsPastTheLastFittingLevelWrapLikeTheThirtyTwoBitRecurrence) {
    // Unsigned, because its overflow is defined to wrap while signed overflow is undefined. Level
    // 14558 reaches 2147740300, which reads as -2147226996 in a signed 32-bit int.
    uint32_t target = 2147447200u;  // level 14557
    for (int level = 14558; level <= 40000; ++level) {
        target += static_cast<uint32_t>(20 * level + 1940);
        ASSERT_EQ(manager()->getTargetScoreByLevel(level), static_cast<int32_t>(target)) << "level " << level;
    }
    // Near the top of the int range the square no longer fits 64 signed bits.
    __extension__ typedef __int128 Wide;
    for (int level : {1 << 30, INT_MAX - 1, INT_MAX}) {
        // The closed form of the recurrence, valid from level 2: 40 + 3900 - 1440 = 2500. The cast
        // to uint32_t keeps the low 32 bits, which is what step-by-step wrapping would leave.
        Wide exact = Wide(10) * level * level + Wide(1950) * level - 1440;
        EXPECT_EQ(manager()->getTargetScoreByLevel(level), static_cast<int32_t>(static_cast<uint32_t>(exact)))
            << "level " << level;
    }
}

}  // namespace
