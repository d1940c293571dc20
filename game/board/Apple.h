#pragma once
// One fruit tile of the classic board: it falls in, bounces when it lands
// (after the drop-in and after a fall), and its states are numbered as
// APPLE_STATE (FruitTile.h).
#include "game/board/FruitTile.h"

class BoomApple;

class Apple : public FruitTile {
public:
    // A kind outside 1..5 is clamped; null when the "fruit" project cannot be built.
    static Apple* create(int kind, BoomApple* board);

    APPLE_STATE getCurrentState() const { return getPhase(); }
    void setCurrentState(APPLE_STATE state) { setPhase(state); }

private:
    Apple(int kind, BoomApple* board);
};
