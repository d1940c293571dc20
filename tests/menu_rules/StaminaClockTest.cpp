/*
 * Checks the stamina arithmetic on plain values, with no stage or stored data: the StaminaClock
 * functions take a State, points held and seconds to the next point, and return a new State.
 * catchUp() credits a whole absence at once, tick() moves on by one second, startGame() spends a
 * point and addPoints() adds bought ones. At or above the maximum, catchUp(), tick() and
 * addPoints() leave a countdown of 0 and countdownText() returns an empty string. tick() results
 * are fed back in as the next input, so a run of seconds is a chain of calls.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/screens/rules/StaminaClock.h"

namespace {

using State = StaminaClock::State;
// Seconds needed for one point; countdownText() shows a fresh period as "10:00".
const int kPeriod = 600;

// Rows fill these fields by position. Swapping elapsed and maximum would still compile and
// silently change what the cases test.
struct CatchUpCase {
    const char* what;
    State before;
    int elapsed;
    int maximum;
    State after;
};

// The pending countdown is used up first, then whole periods, and the rest comes off a new
// countdown. From {2, 100} after 1000 s, 100 s completes point 3, 600 of the remaining 900 s
// complete point 4, and the last 300 s bring the next countdown from 600 to 300.
TEST(StaminaClock, CatchUpCreditsTimeAwayInWholePeriods) {
    const CatchUpCase cases[] = {
        {"full clock: no countdown", {5, 120}, 5000, 5, {5, 0}},
        {"above the maximum stays above", {8, 0}, 50, 5, {8, 0}},
        {"pending point not yet complete", {2, 100}, 40, 5, {2, 60}},
        {"exactly complete", {2, 100}, 100, 5, {3, 600}},
        {"back after 1000 s", {2, 100}, 1000, 5, {4, 300}},
        {"one period and a second", {1, 10}, 611, 5, {3, 599}},
        {"the pending point fills the clock", {4, 30}, 45, 5, {5, 0}},
        {"whole periods fill the clock", {1, 600}, 2400, 5, {5, 0}},
        {"just short of full", {1, 600}, 2399, 5, {4, 1}},
        {"days away", {0, 600}, 3 * 86400, 5, {5, 0}},
        {"decades away do not overflow", {0, 1}, INT_MAX, 8, {8, 0}},
        {"raised maximum", {5, 10}, 1210, 8, {8, 0}},
        {"no time", {3, 200}, 0, 5, {3, 200}},
        {"a countdown at 0 completes at once", {3, 0}, 0, 5, {4, 600}},
        // A clock set back (or a stamp from the future) never adds stamina.
        {"negative time", {2, 100}, -5000, 5, {2, 100}},
        {"negative time at 0", {2, 0}, -1, 5, {3, 600}},
        // A broken stored countdown is brought back into 0..P first.
        {"negative stored countdown", {2, -50}, 10, 5, {3, 590}},
        {"countdown above the period", {2, 100000}, 10, 5, {2, 590}},
    };
    for (const CatchUpCase& c : cases) {
        const State after = StaminaClock::catchUp(c.before, c.elapsed, c.maximum, kPeriod);
        EXPECT_EQ(after.stamina, c.after.stamina) << c.what;
        EXPECT_EQ(after.secondsToNext, c.after.secondsToNext) << c.what;
        EXPECT_GE(after.secondsToNext, 0) << c.what;
    }
}

// The text depends on the maximum as well as on the seconds: {5, 300} is empty at a maximum of 5,
// while {6, 125} of 8 reads "2:05". A negative countdown is shown as 0:00.
TEST(StaminaClock, CountdownTextIsMinutesAndTwoDigitSeconds) {
    const struct {
        State state;
        int maximum;
        const char* text;
    } cases[] = {
        {{4, 600}, 5, "10:00"}, {{4, 65}, 5, "1:05"},  {{4, 9}, 5, "0:09"},  {{4, 0}, 5, "0:00"},
        {{0, 599}, 5, "9:59"},  {{4, 60}, 5, "1:00"},  {{5, 0}, 5, ""},      {{5, 300}, 5, ""},
        {{8, 0}, 5, ""},        {{6, 125}, 8, "2:05"}, {{4, -7}, 5, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaminaClock::countdownText(c.state, c.maximum), c.text)
            << c.state.stamina << " of " << c.maximum << ", " << c.state.secondsToNext << " s";
    }
}

TEST(StaminaClock, TickAddsThePointOnTheTickAfterTheOneThatShowedZero) {
    State state{3, 2};
    state = StaminaClock::tick(state, 5, kPeriod);
    // The extra parentheses stop the preprocessor from splitting the macro's arguments at the
    // comma in State{3, 1}.
    EXPECT_EQ(state, (State{3, 1}));
    state = StaminaClock::tick(state, 5, kPeriod);
    EXPECT_EQ(state, (State{3, 0}));
    EXPECT_EQ(StaminaClock::countdownText(state, 5), "0:00");
    state = StaminaClock::tick(state, 5, kPeriod);
    EXPECT_EQ(state, (State{4, 600})) << "the next period starts";
    EXPECT_EQ(StaminaClock::countdownText(state, 5), "10:00");

    // The point that fills the clock leaves no countdown.
    EXPECT_EQ(StaminaClock::tick({4, 0}, 5, kPeriod), (State{5, 0}));
    // A countdown left over on a full clock is cleared, and no point is added.
    EXPECT_EQ(StaminaClock::tick({5, 17}, 5, kPeriod), (State{5, 0}));
    EXPECT_EQ(StaminaClock::tick({8, 0}, 5, kPeriod), (State{8, 0}));
    EXPECT_EQ(StaminaClock::tick({2, -40}, 5, kPeriod), (State{3, 600})) << "a broken countdown counts as 0";
}

// 600 ticks bring the countdown to 0 and tick 601 adds the point. catchUp() has no such extra
// second: {2, 100} after exactly 100 s is already {3, 600}.
TEST(StaminaClock, AFullRefillTakesThePeriodPlusOneTick) {
    State state{4, 600};
    int ticks = 0;
    // The limit of 1000 turns a clock that never gains a point into a failed check instead of an
    // endless loop.
    while (state.stamina == 4 && ticks < 1000) {
        state = StaminaClock::tick(state, 5, kPeriod);
        ++ticks;
    }
    EXPECT_EQ(ticks, 601);
    EXPECT_EQ(state, (State{5, 0}));
}

TEST(StaminaClock, StartingAGameSpendsOnePoint) {
    EXPECT_EQ(StaminaClock::startGame({5, 0}, 5, kPeriod), (State{4, 600})) << "full: the countdown starts";
    // 7 points are still above the maximum of 5, yet the countdown is set to 600, not to the 0
    // that tick() gives there.
    EXPECT_EQ(StaminaClock::startGame({8, 0}, 5, kPeriod), (State{7, 600})) << "above the maximum";
    EXPECT_EQ(StaminaClock::startGame({3, 42}, 5, kPeriod), (State{2, 42})) << "a running countdown continues";
    EXPECT_EQ(StaminaClock::countdownText(StaminaClock::startGame({5, 0}, 5, kPeriod), 5), "10:00");
}

// The second argument is the number of points bought, the third the maximum. 3 + 5 is cut to 5 and
// clears the countdown; 0 + 5 of 8 stays below the maximum, so the 300 s keep running.
TEST(StaminaClock, PurchasesAreCappedAtTheMaximum) {
    EXPECT_EQ(StaminaClock::addPoints({3, 40}, 5, 5), (State{5, 0}));
    EXPECT_EQ(StaminaClock::addPoints({1, 300}, 5, 5), (State{5, 0}));
    EXPECT_EQ(StaminaClock::addPoints({0, 300}, 5, 8), (State{5, 300})) << "below a raised maximum";
    EXPECT_EQ(StaminaClock::addPoints({0, 0}, 8, 8), (State{8, 0}));
    EXPECT_EQ(StaminaClock::addPoints({4, 100}, 8, 8), (State{8, 0}));
}

}  // namespace
