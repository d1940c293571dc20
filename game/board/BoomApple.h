#pragma once
// The board of one classic level: 10 x 10 tiles that drop in (or continue
// from the saved board), selections that score 5 n^2 and send GUI event 3,
// the level end with its leftover bonus, the next level or the game-over
// layer. The shared mechanism is FruitBoard; this class holds what only the
// classic board does.
//
// The board's score is the game data's level score; the stars sheet goes
// into the saved board that the next classic screen may continue from.
#include "game/board/FruitBoard.h"

class BoomApple : public FruitBoard {
public:
    // Builds the board and runs its set-up, as a screen that allocates the
    // board itself and keeps the only reference expects.
    explicit BoomApple(BoardScreen* screen);
    // The same board, auto-released; null when the set-up fails (no screen).
    static BoomApple* create(BoardScreen* screen);
    // The set-up (run once, by the constructor): a new or a continued board,
    // the first GUI events, the init state (or at once the level end of a
    // continued board with no group left).
    bool init() override;

    void onSelect() override;
    void onBomb() override;
    void setNumblocks() override;

    int getBoardScore() const override;
    int getBestScore() const override;
    void setScore(int score) override;
    void setHistoryScore(int score) override;

    BoomAppleState* newState(StateId id) override;
    void gotoNextLevel2() override;

protected:
    FruitTile* createTile(int kind) override;
    void refreshedCell(int row, int col, int kind) override;
    void recordPassedLevelScore(int score) override;

private:
    void fillNewBoard();
    void fillContinuedBoard();
    void randomHook(int selected);
};
