/*
 * Computes how stamina refills with time, as pure functions from one State to the next. A point
 * arrives each time the countdown runs out, and catchUp, tick and addPoints keep the countdown at
 * 0 once the maximum is reached. Storage and display are left to the callers.
 */
#include "game/screens/rules/StaminaClock.h"

#include <cstdio>

// Brings a stored countdown back into 0..period; with no positive period only the lower bound
// applies.
int StaminaClock::clampedCountdown(int secondsToNext, int period) {
    if (secondsToNext < 0) return 0;
    if (period > 0 && secondsToNext > period) return period;
    return secondsToNext;
}

StaminaClock::State StaminaClock::catchUp(State state, int elapsed, int maximum, int period) {
    if (state.stamina >= maximum) {
        state.secondsToNext = 0;
        return state;
    }
    // Time that runs backwards is no time at all.
    if (elapsed < 0) elapsed = 0;
    state.secondsToNext = clampedCountdown(state.secondsToNext, period);
    if (state.secondsToNext > elapsed) {
        state.secondsToNext -= elapsed;
        return state;
    }
    // The running countdown pays for the first point, and the rest is split into whole periods.
    // Stamina 2 of 5, 100 s to go, period 600 and 900 s elapsed: rest 800, stamina 3, one more
    // period gives 4, and 600 - 200 = 400 s remain.
    const int rest = elapsed - state.secondsToNext;
    state.stamina += 1;
    if (state.stamina >= maximum) {
        state.secondsToNext = 0;
        return state;
    }
    if (period <= 0) {
        // Without a period every moment refills: the clock is full.
        state.stamina = maximum;
        state.secondsToNext = 0;
        return state;
    }
    // Compared before adding, so days away cannot overflow the sum.
    const int periods = rest / period;
    if (periods >= maximum - state.stamina) {
        state.stamina = maximum;
        state.secondsToNext = 0;
        return state;
    }
    state.stamina += periods;
    state.secondsToNext = period - rest % period;
    return state;
}

StaminaClock::State StaminaClock::tick(State state, int maximum, int period) {
    if (state.stamina >= maximum) {
        state.secondsToNext = 0;
        return state;
    }
    state.secondsToNext = clampedCountdown(state.secondsToNext, period);
    // The point comes on the tick that finds 0, so 0:00 is shown for one tick first.
    if (state.secondsToNext == 0) {
        state.stamina += 1;
        if (state.stamina < maximum) state.secondsToNext = period;
    } else {
        state.secondsToNext -= 1;
    }
    return state;
}

StaminaClock::State StaminaClock::startGame(State state, int maximum, int period) {
    // Read before the point is taken: a clock already running keeps its countdown, and only a full
    // one starts a new period. Nothing stops the stamina going below 0, so the caller must make
    // sure there is a point.
    const bool wasFull = state.stamina >= maximum;
    state.stamina -= 1;
    if (wasFull) state.secondsToNext = period;
    return state;
}

StaminaClock::State StaminaClock::addPoints(State state, int points, int maximum) {
    state.stamina += points;
    // Surplus points are dropped: 4 + 5 with a maximum of 5 gives 5. Below the maximum the
    // countdown runs on unchanged.
    if (maximum <= state.stamina) {
        state.stamina = maximum;
        state.secondsToNext = 0;
    }
    return state;
}

std::string StaminaClock::countdownText(State state, int maximum) {
    if (state.stamina >= maximum) return "";
    const int seconds = state.secondsToNext < 0 ? 0 : state.secondsToNext;
    char text[24];
    // Minutes are not padded but seconds are: 65 gives "1:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}
