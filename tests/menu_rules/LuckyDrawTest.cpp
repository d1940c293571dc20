/*
 * Checks the menu's chance and calendar rules as plain functions, without a scene or a random
 * source. A roll is mapped to a prize number, the prize number to a grant and a stop movement, and
 * the spin rule is fed each finished movement until it grants. The expected values are written out
 * by hand, so a change to the odds, the prizes or the movement order has to be made here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/rules/DailyOffers.h"
#include "game/screens/rules/LuckyDrawOdds.h"
#include "game/screens/rules/LuckyDrawSpin.h"

namespace {

// Both ends of every range are tried, where an off-by-one would show. Larger rolls wrap at 1000:
// 1995 counts as 995 and gives prize 8, 2147483647 counts as 647 and gives prize 7.
TEST(LuckyDrawOdds, EachBoundaryOfTheOddsTablePicksItsPrize) {
    const struct {
        long roll;
        int prize;
    } cases[] = {{0, 1},   {249, 1}, {250, 2},  {499, 2},  {500, 7},        {749, 7}, {750, 6},
                 {899, 6}, {900, 5}, {939, 5},  {940, 4},  {979, 4},        {980, 3}, {994, 3},
                 {995, 8}, {999, 8}, {1000, 1}, {1995, 8}, {2147483647L, 7}};
    for (const auto& c : cases) EXPECT_EQ(LuckyDrawOdds::prizeForRoll(c.roll), c.prize) << "roll " << c.roll;
}

TEST(LuckyDrawOdds, ChancesMatchTheRangesAndSumToAThousand) {
    // Prizes are numbered from 1, so slot 0 is spare.
    int counted[LuckyDrawOdds::kPrizes + 1] = {};
    // Going through every roll once gives exact counts, not estimates: prize 6 owns 750 to 899, so
    // its chance must be 150.
    for (int m = 0; m < LuckyDrawOdds::kRollRange; ++m) ++counted[LuckyDrawOdds::prizeForRoll(m)];
    int total = 0;
    for (int k = 1; k <= LuckyDrawOdds::kPrizes; ++k) {
        EXPECT_EQ(counted[k], LuckyDrawOdds::prize(k).chance) << "prize " << k;
        total += LuckyDrawOdds::prize(k).chance;
    }
    EXPECT_EQ(total, LuckyDrawOdds::kRollRange);
}

TEST(LuckyDrawOdds, PrizeTableGrants) {
    using Grant = LuckyDrawOdds::Grant;
    const struct {
        int number;
        Grant grant;
        int amount;
    } cases[] = {{1, Grant::Paint, 1},     {2, Grant::Bomb, 1},     {3, Grant::Diamonds, 50}, {4, Grant::Diamonds, 20},
                 {5, Grant::Diamonds, 10}, {6, Grant::Diamonds, 5}, {7, Grant::Refresh, 1},   {8, Grant::Diamonds, 99}};
    for (const auto& c : cases) {
        const LuckyDrawOdds::Prize& prize = LuckyDrawOdds::prize(c.number);
        EXPECT_EQ(prize.number, c.number);
        EXPECT_EQ(prize.grant, c.grant) << "prize " << c.number;
        EXPECT_EQ(prize.amount, c.amount) << "prize " << c.number;
        EXPECT_EQ(LuckyDrawOdds::stopMovement(c.number), "roll3_" + std::to_string(c.number));
    }
}

// Plays a whole spin: each movement "completes" and the rule says what comes next.
std::vector<std::string> spinTowards(int prize, bool& granted) {
    std::vector<std::string> played{"roll1"};
    LuckyDrawSpin::Progress progress;
    granted = false;
    // The limit ends the loop if the rule never grants or stops; the overlong list then fails the
    // comparison.
    while (played.size() < 100) {
        LuckyDrawSpin::Next next = LuckyDrawSpin::afterComplete(played.back(), progress, prize);
        if (next.grant) {
            granted = true;
            break;
        }
        // An empty movement without a grant means the chain broke off, and granted stays false.
        if (next.play.empty()) break;
        played.push_back(next.play);
    }
    return played;
}

TEST(LuckyDrawSpin, EverySpinRollsSevenTimesThenStepsOntoItsPrize) {
    for (int prize = 1; prize <= LuckyDrawOdds::kPrizes; ++prize) {
        bool granted = false;
        std::vector<std::string> expected{"roll1", "roll2", "roll2", "roll2", "roll2",
                                          "roll2", "roll2", "roll2", "roll3"};
        // The marker passes each prize up to its own: prize 3 ends with roll3_1, roll3_2, roll3_3,
        // which makes 12 movements in all.
        for (int k = 1; k <= prize; ++k) expected.push_back("roll3_" + std::to_string(k));
        EXPECT_EQ(spinTowards(prize, granted), expected) << "prize " << prize;
        EXPECT_TRUE(granted) << "prize " << prize;
    }
}

TEST(LuckyDrawSpin, OtherMovementsAndALaterSpinStartAfresh) {
    LuckyDrawSpin::Progress progress;
    // roll3_9 and roll3_0 lie just outside the prize numbers, and roll3_ has no number at all.
    for (const char* other : {"draw1", "draw2", "draw3", "roll3_9", "roll3_0", "roll3_", "unknown"}) {
        LuckyDrawSpin::Next next = LuckyDrawSpin::afterComplete(other, progress, 3);
        EXPECT_TRUE(next.play.empty()) << other;
        EXPECT_FALSE(next.grant) << other;
    }
    bool granted = false;
    spinTowards(2, granted);
    // The roll count went back to 0 with "roll3", so the next spin rolls seven times again.
    EXPECT_EQ(spinTowards(1, granted).size(), 10u);
}

TEST(DailyOffers, ALaterCalendarDayReArmsTheFreeDrawAndTheGift) {
    // The free draw is spent and the gift taken, so any re-arming shows in both fields.
    const DailyOffers::State used{0, true};
    const struct {
        int days;
        int freeDraw;
        bool giftTaken;
    } cases[] = {{0, 0, true}, {-3, 0, true}, {1, 1, false}, {40, 1, false}};
    // The same day and a clock set back by 3 days change nothing. After 40 days there is still one
    // free draw, as missed days do not add up.
    for (const auto& c : cases) {
        DailyOffers::State after = DailyOffers::onMenuOpened(used, c.days);
        EXPECT_EQ(after.freeDraw, c.freeDraw) << c.days << " days";
        EXPECT_EQ(after.giftTaken, c.giftTaken) << c.days << " days";
    }
}

}  // namespace
