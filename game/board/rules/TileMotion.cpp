/*
 * Moves a tile one frame at a time: stepTowards picks a vertical speed from the rule's tables by
 * the distance left, and axisStep advances x and y independently and clamps each. The two policies
 * at the end only bundle tables and settings, so tuning a tile class means changing data, not the
 * stepping code.
 */
#include "game/board/rules/TileMotion.h"

#include <cfloat>
#include <cmath>

// Needs at least one step in the table. With kFall a distance of 500 fails 960 to 600 and matches
// 480, giving speed 1000. The last step also serves a distance that matches none.
float SpeedTable::speedFor(float distance) const {
    for (int i = 0; i < count; ++i) {
        if (distance >= steps[i].minDistance) return steps[i].speed;
    }
    return steps[count - 1].speed;
}

namespace {

// With from 10, to 14, speed 400 and dt 0.016, the step would reach 16.4, so 14 is returned.
float axisStep(float from, float to, float speed, float dt) {
    if (std::fabs(from - to) < FLT_EPSILON) return from;
    const float velocity = from < to ? speed : -speed;
    const float next = from + dt * velocity;
    if ((velocity > 0 && next > to) || (velocity < 0 && next < to)) return to;
    return next;
}

// Rows must run from the largest distance down to 0, because speedFor takes the first match.
constexpr SpeedStep kClassicDropIn[] = {{2000, 400},  {1900, 600},  {1800, 800},  {1700, 1000}, {1600, 1300},
                                        {1500, 1600}, {1400, 1800}, {1300, 2200}, {0, 2500}};
constexpr SpeedStep kFall[] = {{960, 600}, {840, 700}, {720, 800}, {600, 1000}, {480, 1000}, {360, 1400}, {0, 1600}};
constexpr SpeedStep kClassicSideways[] = {{0, 800}};
constexpr SpeedStep kTimedDropInUp[] = {{2000, 500},  {1900, 1080}, {1800, 1200}, {1700, 1360}, {1600, 1560},
                                        {1500, 1800}, {1400, 2100}, {1300, 2500}, {0, 3000}};
constexpr SpeedStep kTimedDropInDown[] = {{2000, 500},  {1900, 700},  {1800, 900},  {1700, 1100}, {1600, 1400},
                                          {1500, 1700}, {1400, 2000}, {1300, 2500}, {0, 3000}};
constexpr SpeedStep kTimedSideways[] = {{0, 500}};

// N is deduced from the array, so the count follows when rows are added or removed.
template <int N>
constexpr SpeedTable table(const SpeedStep (&steps)[N]) {
    return SpeedTable{steps, N};
}

}  // namespace

MoveStep stepTowards(const MoveRule& rule, BoardPoint position, BoardPoint destination, float dt) {
    if (std::fabs(position.x - destination.x) <= FLT_EPSILON && std::fabs(position.y - destination.y) <= FLT_EPSILON) {
        return {destination, true};
    }
    const float distance = std::fabs(position.y - destination.y);
    const SpeedTable& vertical = position.y < destination.y ? rule.towardsHigher : rule.towardsLower;
    MoveStep step{position, false};
    step.position.x = axisStep(position.x, destination.x, rule.horizontalSpeed, dt);
    step.position.y = axisStep(position.y, destination.y, vertical.speedFor(distance), dt);
    return step;
}

const TileMotionPolicy& classicTileMotion() {
    // Built on the first call and then shared. The tables hold pointers into the constant arrays
    // above, which live as long as the program.
    static const TileMotionPolicy policy{
        {400, table(kClassicDropIn), table(kClassicDropIn)},
        {400, table(kFall), table(kFall)},
        {800, table(kClassicSideways), table(kClassicSideways)},
        true,
        0.0f,
    };
    return policy;
}

const TileMotionPolicy& timedTileMotion() {
    static const TileMotionPolicy policy{
        {400, table(kTimedDropInUp), table(kTimedDropInDown)},
        {400, table(kFall), table(kFall)},
        {400, table(kTimedSideways), table(kTimedSideways)},
        false,
        1.5f,
    };
    return policy;
}
