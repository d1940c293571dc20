#pragma once
// The seven states of a fruit board (what each does is in BoardStates.cpp).
// The timed board's states (BoardTimeStates.h) derive from these and change
// only what the timed game does differently.
#include "game/board/BoomAppleState.h"

// 0: the tiles drop in; play starts when the top-right tile rests.
class GameInitState : public BoomAppleState {
public:
    explicit GameInitState(FruitBoard* board) : BoomAppleState(0, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override;

protected:
    // The level banner shows while the tiles drop in.
    virtual void showLevelBanner();
    virtual void removeLevelBanner();
};

// 1: touches open; the level end is tested every frame.
class GameRunningState : public BoomAppleState {
public:
    explicit GameRunningState(FruitBoard* board) : BoomAppleState(1, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override {}

protected:
    // On entry the sheet is refreshed and the score shown again.
    virtual void refreshSheetAndScore();
};

// 2: the selected tiles die one by one, one every 0.05 s.
class GameEliminateState : public BoomAppleState {
public:
    explicit GameEliminateState(FruitBoard* board) : BoomAppleState(2, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override;

protected:
    // One removal step: the sound and the next tile's death.
    virtual void removeNextTile();
};

// 3: the tiles fall into the gaps.
class GameVerticalState : public BoomAppleState {
public:
    explicit GameVerticalState(FruitBoard* board) : BoomAppleState(3, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override {}

protected:
    // Right after the columns are packed down (the timed board refills here).
    virtual void afterPacking() {}
};

// 4: empty columns close.
class GameHorizontalState : public BoomAppleState {
public:
    explicit GameHorizontalState(FruitBoard* board) : BoomAppleState(4, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override {}
};

// 5 and 6: the leftover tiles are cleared one by one (after 0.5 s, one every
// 0.05 s, then 0.3 s of step time), then the level is over or passed.
class GameLevelEndState : public BoomAppleState {
public:
    void enter() override;
    void execute(float dt) override;
    void exit() override;

protected:
    GameLevelEndState(int id, FruitBoard* board) : BoomAppleState(id, board) {}
    int tilesAtEntry() const { return m_count; }
    // Before each clearing step; the timed board reports the count.
    virtual void beforeClearingStep() {}
    // The last step, once the board is empty and the end wait has passed.
    virtual void finish() = 0;
};

class GameOverState : public GameLevelEndState {
public:
    explicit GameOverState(FruitBoard* board) : GameLevelEndState(5, board) {}

protected:
    void finish() override;
};

class GamePassLevelState : public GameLevelEndState {
public:
    explicit GamePassLevelState(FruitBoard* board) : GameLevelEndState(6, board) {}

protected:
    void finish() override;
};
