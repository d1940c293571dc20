#pragma once
// The stamina clock a screen runs while it is up (the result screen; the
// main menu keeps the same fields): the stamina, the seconds to the next
// point, the maximum and the refill period read when the screen opens, with
// the time spent since the clock was last stored credited at once. Every
// change is stored with the current time and shown on the screen's two
// labels. The rules themselves are StaminaClock's.
#include "game/screens/rules/StaminaClock.h"

namespace engine {
class LabelBMFont;
}

class StaminaCounter {
public:
    // Reads the stored clock and credits the seconds since it was stored.
    void readAndCatchUp();
    // Credits seconds spent in the background; stored and shown by the next
    // change (the tick).
    void catchUp(int seconds);
    void setLabels(engine::LabelBMFont* stamina, engine::LabelBMFont* countdown);

    // The 1-second tick, a game start, a purchase (capped at the stored
    // maximum, which a purchase of 8 has just raised); each is stored.
    void tick();
    void startGame();
    void addPurchased(int points);

    // Stores stamina, countdown and the current time, then shows them.
    void store();
    // The stamina as a number; the countdown as "m:ss" below the maximum, else "".
    void show();

    const StaminaClock::State& state() const { return m_clock; }
    int maximum() const { return m_maximum; }
    int period() const { return m_period; }

private:
    StaminaClock::State m_clock;
    int m_maximum = 5;
    int m_period = 600;
    engine::LabelBMFont* m_staminaLabel = nullptr;  // children of the screen
    engine::LabelBMFont* m_countdownLabel = nullptr;
};
