#pragma once
// The lucky draw's eight prizes: where the wheel stops for each, what it
// grants and its chance in 1000, and the pick of a prize from a roll.
//
// Roll m = lrand48() % 1000 (0..999); the prizes take consecutive ranges in
// the order 1, 2, 7, 6, 5, 4, 3, 8:
//   0..249 -> 1, 250..499 -> 2, 500..749 -> 7, 750..899 -> 6,
//   900..939 -> 5, 940..979 -> 4, 980..994 -> 3, 995..999 -> 8.
#include <string>

class LuckyDrawOdds {
public:
    static constexpr int kPrizes = 8;
    static constexpr int kRollRange = 1000;

    enum class Grant { Paint, Bomb, Refresh, Diamonds };

    struct Prize {
        int number;   // 1..8, also the wheel position
        Grant grant;  // what it gives
        int amount;   // diamonds, or 1 free use of the item
        int chance;   // in 1000
    };

    // The prize for a roll 0..999 (other rolls are reduced modulo 1000 first).
    static int prizeForRoll(long roll);
    // Prize 1..8; prizes outside count as prize 1.
    static const Prize& prize(int number);
    // "roll3_" followed by the prize number: the wheel movement that stops on it.
    static std::string stopMovement(int number);
};
