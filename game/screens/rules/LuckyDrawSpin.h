#pragma once
// The wheel's movement sequence for one spin towards a chosen prize:
//   "roll1" -> "roll2" seven times -> "roll3" -> "roll3_1" -> ... -> "roll3_<prize>",
// and the completion of the prize's own stop movement grants it.
// The roll count and the step are the lucky draw's fields, carried between
// movement completions.
#include <string>

class LuckyDrawSpin {
public:
    struct Progress {
        int rollCount = 0;  // repeats of "roll2" so far in this spin
        int step = 0;       // the wheel position reached in the final phase
    };

    struct Next {
        std::string play;    // the movement to play next, "" for none
        bool grant = false;  // true: the spin has stopped on the prize
    };

    // What follows the completion of `movement` in a spin towards `prize`
    // (1..8); movements outside the spin give nothing to do.
    static Next afterComplete(const std::string& movement, Progress& progress, int prize);

    static constexpr int kRoll2Repeats = 5;  // "roll2" is repeated while the count is at most this
};
