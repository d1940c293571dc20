#pragma once
// The board of the one-minute game: 8 rows x 7 columns, always a new board,
// every removal refilled at once with tiles that drop in from one cell above
// the visible area, scored on the timed score. Everything else is the
// shared mechanism (FruitBoard).
//
// The timed board keeps its stars sheet to itself: the saved board belongs
// to the classic level it was saved from, which continues on its own board
// whatever timed games came between. For the same reason the rare timed
// level pass starts a new timed game without moving the classic level on
// or changing the score that level is replayed from.
#include "game/board/FruitBoard.h"

class BoomAppleTime : public FruitBoard {
public:
    // Builds the board and runs its set-up (as the classic board does).
    explicit BoomAppleTime(BoardScreen* screen);
    // The same board, auto-released; null when the set-up fails (no screen).
    static BoomAppleTime* create(BoardScreen* screen);
    // The set-up, run once by the constructor.
    bool init() override;

    void onSelect() override;
    void onBomb() override;
    void setNumblocks() override {}
    void setNewSpawn() override;
    // The leftover count of the level end, forwarded to the screen.
    void displayScore(int tilesLeft);

    int getBoardScore() const override;
    int getBestScore() const override;
    void setScore(int score) override;
    void setHistoryScore(int score) override;

    BoomAppleState* newState(StateId id) override;
    void gotoNextLevel2() override;

protected:
    FruitTile* createTile(int kind) override;
    void paintTouched(int row, int col, int kind) override;
    void refreshedCell(int row, int col, int kind) override;
    // The level-start score is the classic level's: a timed pass leaves it.
    void recordPassedLevelScore(int) override {}
};
