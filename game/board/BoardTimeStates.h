#pragma once
// The timed board's seven states: the classic states (BoardStates.h) with
// what the one-minute game does differently. No level banner; the running
// state neither refreshes the sheet nor shows the score again on entry;
// a removal step clears its tile before the sound; the vertical state
// refills the emptied cells as soon as the columns are packed; the level-end
// states report the leftover count (which the timed screen does not show).
#include "game/board/BoardStates.h"

class GameInitTimeState : public GameInitState {
public:
    explicit GameInitTimeState(FruitBoard* board) : GameInitState(board) {}

protected:
    void showLevelBanner() override {}
    void removeLevelBanner() override {}
};

class GameRunningTimeState : public GameRunningState {
public:
    explicit GameRunningTimeState(FruitBoard* board) : GameRunningState(board) {}

protected:
    void refreshSheetAndScore() override {}
};

class GameEliminateTimeState : public GameEliminateState {
public:
    explicit GameEliminateTimeState(FruitBoard* board) : GameEliminateState(board) {}

protected:
    void removeNextTile() override;
};

class GameVerticalTimeState : public GameVerticalState {
public:
    explicit GameVerticalTimeState(FruitBoard* board) : GameVerticalState(board) {}

protected:
    void afterPacking() override;
};

class GameHorizontalTimeState : public GameHorizontalState {
public:
    explicit GameHorizontalTimeState(FruitBoard* board) : GameHorizontalState(board) {}
};

class GameOverTimeState : public GameOverState {
public:
    explicit GameOverTimeState(FruitBoard* board) : GameOverState(board) {}

protected:
    void beforeClearingStep() override;
};

class GamePassLevelTimeState : public GamePassLevelState {
public:
    explicit GamePassLevelTimeState(FruitBoard* board) : GamePassLevelState(board) {}
    void enter() override;

protected:
    void beforeClearingStep() override;
};
