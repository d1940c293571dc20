#pragma once
// A state of a fruit board, run once per frame by the board (execute) and
// entered and left through FruitBoard::changeState. The seven states and
// their ids: 0 init, 1 running, 2 eliminate, 3 vertical, 4 horizontal,
// 5 over, 6 pass level. Each board makes its own kind of each state
// (FruitBoard::newState), so a state changes to "the running state" and the
// board picks the class.
#include "engine/base/Ref.h"

class FruitBoard;

class BoomAppleState : public engine::Ref {
public:
    virtual void enter() = 0;
    virtual void execute(float dt) = 0;
    virtual void exit() = 0;

    int getCurrentState() const { return m_id; }

protected:
    BoomAppleState(int id, FruitBoard* board) : m_id(id), m_board(board) {}

    int m_id;
    FruitBoard* m_board;  // not owned: the board owns its state
    float m_stepTimer = 0.0f;
    float m_startTimer = 0.0f;
    float m_endTimer = 0.0f;
    int m_count = 0;
    bool m_done = false;
};

// The timed board's states have the same fields and operations.
using BoomAppleTimeState = BoomAppleState;
