/*
 * Checks how a tile moves towards its destination in time steps, and the speed tables behind it.
 * walk repeats stepTowards until the step reports arrival and records the speed of each moving
 * step, which the tests compare with the rules of the classic and timed boards. Arrival is a step
 * of its own after the landing, so the recorded speeds cover the moving steps only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/board/rules/TileMotion.h"

namespace {

struct Walk {
    std::vector<float> verticalSpeeds;  // |dy| / dt of each moving step
    std::vector<float> horizontalSpeeds;
    BoardPoint last;
    int stepsUntilArrival = 0;
};

Walk walk(const MoveRule& rule, BoardPoint from, BoardPoint to, float dt) {
    Walk w;
    BoardPoint p = from;
    // The limit turns a tile that never arrives into a failed test instead of an endless loop.
    for (int i = 0; i < 10000; ++i) {
        const MoveStep step = stepTowards(rule, p, to, dt);
        if (step.arrived) {
            // Steps count from 0, so this index is also the number of moving steps before the
            // arrival.
            w.stepsUntilArrival = i;
            w.last = step.position;
            return w;
        }
        w.verticalSpeeds.push_back(std::fabs(step.position.y - p.y) / dt);
        w.horizontalSpeeds.push_back(std::fabs(step.position.x - p.x) / dt);
        p = step.position;
    }
    ADD_FAILURE() << "never arrived";
    return w;
}

}  // namespace

TEST(TileMotion, ClassicDropInStartsSlowSpeedsUpAndLandsExactly) {
    const BoardPoint dest{100, 300};
    const Walk w = walk(classicTileMotion().dropIn, {100, 300 + 2050}, dest, 1.0f / 60);
    ASSERT_GT(w.verticalSpeeds.size(), 3u);
    EXPECT_NEAR(w.verticalSpeeds.front(), 400, 0.5);
    // The last moving step is left out because it covers only the distance that remains, so its
    // speed can look lower.
    for (size_t i = 1; i + 1 < w.verticalSpeeds.size(); ++i) {
        EXPECT_GE(w.verticalSpeeds[i] + 0.5f, w.verticalSpeeds[i - 1]) << "never slows down on the way";
    }
    EXPECT_NEAR(w.verticalSpeeds[w.verticalSpeeds.size() - 2], 2500, 0.5) << "the last full steps run at 2500";
    EXPECT_EQ(w.last.y, dest.y);
    EXPECT_EQ(w.last.x, dest.x);
}

TEST(TileMotion, SpeedTablesByDistance) {
    struct Case {
        const char* what;
        const SpeedTable& table;
        float distance, speed;
    };
    const TileMotionPolicy& classic = classicTileMotion();
    const TileMotionPolicy& timed = timedTileMotion();
    const Case cases[] = {
        {"classic drop-in, far", classic.dropIn.towardsLower, 2000, 400},
        {"classic drop-in, 1999", classic.dropIn.towardsLower, 1999, 600},
        {"classic drop-in, 1300", classic.dropIn.towardsLower, 1300, 2200},
        {"classic drop-in, near", classic.dropIn.towardsLower, 10, 2500},
        {"fall, 960", classic.fall.towardsLower, 960, 600},
        {"fall, 480", classic.fall.towardsLower, 480, 1000},
        {"fall, 100", classic.fall.towardsLower, 100, 1600},
        {"timed drop-in up, 1900", timed.dropIn.towardsHigher, 1900, 1080},
        {"timed drop-in down, 1900", timed.dropIn.towardsLower, 1900, 700},
        {"timed drop-in down, near", timed.dropIn.towardsLower, 50, 3000},
        {"timed fall is the classic fall", timed.fall.towardsLower, 700, 1000},
        {"classic sideways", classic.sideways.towardsLower, 5000, 800},
        {"timed sideways", timed.sideways.towardsHigher, 1, 500},
    };
    // The speed depends on the distance still to go, and a limit belongs to the farther range:
    // 2000 gives 400, 1999 already 600. Direction matters as well: at 1900 the timed drop-in has
    // 1080 upwards and 700 downwards.
    for (const Case& c : cases) EXPECT_EQ(c.table.speedFor(c.distance), c.speed) << c.what;
    EXPECT_EQ(classic.sideways.horizontalSpeed, 800);
    EXPECT_EQ(timed.sideways.horizontalSpeed, 400);
    EXPECT_TRUE(classic.bounces);
    EXPECT_FALSE(timed.bounces);
}

TEST(TileMotion, SidewaysMoveWithoutVerticalDifferenceIsPurelyHorizontal) {
    const Walk w = walk(classicTileMotion().sideways, {0, 50}, {100, 50}, 1.0f / 60);
    for (float v : w.verticalSpeeds) EXPECT_EQ(v, 0.0f);
    EXPECT_NEAR(w.horizontalSpeeds.front(), 800, 0.5);
    EXPECT_EQ(w.last.x, 100);
}

TEST(TileMotion, ArrivalIsSeenOnlyByTheStepAfterLanding) {
    // A tile already on its destination arrives at once, without moving.
    const MoveStep still = stepTowards(classicTileMotion().dropIn, {5, 5}, {5, 5}, 0.1f);
    EXPECT_TRUE(still.arrived);
    // A fall of 100 points at 1600/s lands in the 4th step of 1/60 s and is
    // seen to have arrived in the 5th.
    const Walk w = walk(classicTileMotion().fall, {0, 100}, {0, 0}, 1.0f / 60);
    // Each full step covers 1600 / 60 = 26.7 points, so three steps cover 80 and the fourth is cut
    // to the remaining 20.
    EXPECT_EQ(w.stepsUntilArrival, 4);
    EXPECT_NEAR(w.verticalSpeeds.front(), 1600, 0.5);
}
