#pragma once
// The stamina clock's rules: one point every refill period of wall-clock
// time up to a maximum, one point spent per game started, and the points a
// purchase adds. S = stamina, R = seconds to the next point, M = maximum,
// P = refill period; integer arithmetic throughout.
//
// Wall-clock time can lie: the player may set the device clock back, and a
// store may hold a stamp from the future. Such time reaches these rules as
// a negative or zero elapsed time, and a stored R outside 0..P as a broken
// countdown; neither ever adds stamina nor shows a negative countdown.
#include <string>

class StaminaClock {
public:
    struct State {
        int stamina = 0;
        int secondsToNext = 0;
        bool operator==(const State& other) const {
            return stamina == other.stamina && secondsToNext == other.secondsToNext;
        }
    };

    // Credits `elapsed` seconds spent away:
    //   S >= M: R = 0.
    //   R > elapsed: R -= elapsed.
    //   else the pending point is complete: S += 1, rest = elapsed - R;
    //        S >= M: R = 0; else S += rest / P, capped at M (then R = 0),
    //        otherwise R = P - rest % P.
    static State catchUp(State state, int elapsed, int maximum, int period);

    // One tick of the 1-second clock: below M a countdown at 0 adds the point
    // (and starts the next period unless M is reached), any other countdown
    // drops by 1; at or above M the countdown is 0. A refill thus shows P,
    // counts down to 0 and adds the point on the tick after the one at 0.
    static State tick(State state, int maximum, int period);

    // Spends the point of a game start: S -= 1, and a clock that was full
    // starts its countdown at P (a running countdown continues).
    static State startGame(State state, int maximum, int period);

    // A purchase of `points`: capped at M, and a full clock has no countdown.
    static State addPoints(State state, int points, int maximum);

    // "minutes:seconds" of R below M (600 -> "10:00", 65 -> "1:05",
    // 9 -> "0:09"); "" at or above M.
    static std::string countdownText(State state, int maximum);

private:
    // A stored countdown outside 0..P (a broken store) counts as its bound.
    static int clampedCountdown(int secondsToNext, int period);
};
