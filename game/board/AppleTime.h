#pragma once
// One fruit tile of the timed board: the classic tile without the landing
// bounces (it rests as soon as it arrives), with its own speeds, and with
// its states numbered without the hint state (APPLE_STATE_TIME).
#include "game/board/FruitTile.h"

class BoomAppleTime;

enum APPLE_STATE_TIME : int {
    APPLE_TIME_FALL_IN = 0,
    APPLE_TIME_LANDED = 1,
    APPLE_TIME_IDLE = 2,
    APPLE_TIME_SELECTED = 3,
    APPLE_TIME_FALLING = 4,
    APPLE_TIME_SLIDING = 5,
    APPLE_TIME_SETTLED = 6,
    APPLE_TIME_DYING = 7,
};

class AppleTime : public FruitTile {
public:
    static AppleTime* create(int kind, BoomAppleTime* board);

    APPLE_STATE_TIME getCurrentState() const;
    void setCurrentState(APPLE_STATE_TIME state);

private:
    AppleTime(int kind, BoomAppleTime* board);
};
