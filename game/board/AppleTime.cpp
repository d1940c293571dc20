/*
 * Builds timed tiles and translates between the shared tile phases, which include the hint, and
 * the timed numbering.
 */
#include "game/board/AppleTime.h"

#include "game/board/BoomAppleTime.h"

AppleTime::AppleTime(int kind, BoomAppleTime* board) : FruitTile(kind, board, kTimedBoard, timedTileMotion()) {}

AppleTime* AppleTime::create(int kind, BoomAppleTime* board) {
    return engine::initAndAutorelease(new AppleTime(kind, board), [](AppleTime* tile) { return tile->init(kProject); });
}

// The timed numbering leaves out the classic hint state (3).
APPLE_STATE_TIME AppleTime::getCurrentState() const {
    // Phases above 3 read one lower: phase 4 is returned as 3, selected.
    const int phase = getPhase();
    return static_cast<APPLE_STATE_TIME>(phase > APPLE_HINT ? phase - 1 : phase);
}

void AppleTime::setCurrentState(APPLE_STATE_TIME state) {
    const int value = state;
    // The inverse shift: 3, selected, is stored as phase 4.
    setPhase(static_cast<APPLE_STATE>(value >= APPLE_HINT ? value + 1 : value));
}
