/*
 * Maps a roll to a prize by adding up the chances in kRangeOrder until the sum passes the roll.
 */
#include "game/screens/rules/LuckyDrawOdds.h"

namespace {

using Grant = LuckyDrawOdds::Grant;

// Row n - 1 must hold prize n, and the chances must add up to kRollRange.
const LuckyDrawOdds::Prize kPrizeTable[LuckyDrawOdds::kPrizes] = {
    {1, Grant::Paint, 1, 250},    {2, Grant::Bomb, 1, 250},     {3, Grant::Diamonds, 50, 15},
    {4, Grant::Diamonds, 20, 40}, {5, Grant::Diamonds, 10, 40}, {6, Grant::Diamonds, 5, 150},
    {7, Grant::Refresh, 1, 250},  {8, Grant::Diamonds, 99, 5}};

// The order in which the prizes take their ranges of the roll.
const int kRangeOrder[LuckyDrawOdds::kPrizes] = {1, 2, 7, 6, 5, 4, 3, 8};

}  // namespace

int LuckyDrawOdds::prizeForRoll(long roll) {
    long m = roll % kRollRange;
    // In C++ the remainder keeps the sign of the roll: -1 gives -1, moved here to 999, prize 8.
    if (m < 0) m += kRollRange;
    long upper = 0;
    for (int number : kRangeOrder) {
        upper += prize(number).chance;
        // Roll 960 passes the sums 250, 500, 750, 900 and 940 and stops below 980, at prize 4.
        if (m < upper) return number;
    }
    return kRangeOrder[kPrizes - 1];
}

const LuckyDrawOdds::Prize& LuckyDrawOdds::prize(int number) {
    if (number < 1 || number > kPrizes) number = 1;
    return kPrizeTable[number - 1];
}

std::string LuckyDrawOdds::stopMovement(int number) { return "roll3_" + std::to_string(number); }
