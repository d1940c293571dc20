/*
 * Maps a state id to a new state object of the class a board supplies for it. The order of the
 * template arguments is the contract: two classes swapped there would still compile but run the
 * wrong state.
 */
#pragma once
// A board's own kind of each state id, in id order (0 init ... 6 pass):
// StateSet<GameInitState, ..., GamePassLevelState>::make(board, id).
#include "game/board/FruitBoard.h"

template <class Init, class Running, class Eliminate, class Vertical, class Horizontal, class Over, class Pass>
struct StateSet {
    // Returns a new object whose creation reference belongs to the caller; an id outside the seven
    // gives null.
    static BoomAppleState* make(FruitBoard* board, FruitBoard::StateId id) {
        switch (id) {
            case FruitBoard::kInit:
                return new Init(board);
            case FruitBoard::kRunning:
                return new Running(board);
            case FruitBoard::kEliminate:
                return new Eliminate(board);
            case FruitBoard::kVertical:
                return new Vertical(board);
            case FruitBoard::kHorizontal:
                return new Horizontal(board);
            case FruitBoard::kOver:
                return new Over(board);
            case FruitBoard::kPass:
                return new Pass(board);
        }
        return nullptr;
    }
};
