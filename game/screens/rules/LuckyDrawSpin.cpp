/*
 * Decides, each time a wheel movement completes, which one to play next or whether to grant the
 * prize. It plays nothing itself: the caller plays Next::play and passes the same Progress back at
 * the following completion.
 */
#include "game/screens/rules/LuckyDrawSpin.h"

#include "game/screens/rules/LuckyDrawOdds.h"

namespace {

const char kStopPrefix[] = "roll3_";

// The k of "roll3_k" for k = 1..8, else 0.
int stopPosition(const std::string& movement) {
    const std::string prefix = kStopPrefix;
    if (movement.size() != prefix.size() + 1 || movement.compare(0, prefix.size(), prefix) != 0) return 0;
    const char digit = movement.back();
    if (digit < '1' || digit > '0' + LuckyDrawOdds::kPrizes) return 0;
    return digit - '0';
}

}  // namespace

LuckyDrawSpin::Next LuckyDrawSpin::afterComplete(const std::string& movement, Progress& progress, int prize) {
    Next next;
    if (movement == "roll1") {
        next.play = "roll2";
    } else if (movement == "roll2") {
        // The count goes from 0 to 6 while "roll2" is played again; the completion that finds 6
        // moves on and clears it for the next spin.
        if (progress.rollCount > kRoll2Repeats) {
            next.play = "roll3";
            progress.rollCount = 0;
        } else {
            next.play = "roll2";
            progress.rollCount += 1;
        }
    } else if (movement == "roll3") {
        progress.step = 1;
        next.play = LuckyDrawOdds::stopMovement(1);
    } else if (int k = stopPosition(movement)) {
        // Position 8 is the last, so it grants whatever the prize is.
        if (k == LuckyDrawOdds::kPrizes) {
            next.grant = true;
        } else {
            progress.step += 1;
            // For prize 3, "roll3_1" makes the step 2 and "roll3_2" makes it 3, each playing the
            // next stop; "roll3_3" makes it 4, which grants.
            if (progress.step > prize)
                next.grant = true;
            else
                next.play = LuckyDrawOdds::stopMovement(k + 1);
        }
    }
    return next;
}
