#pragma once
// What a fruit board asks of the screen that owns it. The board reports
// through numbered GUI events (0 score, 1 target, 3 size and score of a
// removal) and a few direct calls; the classic and the timed screen each
// implement this. Calls the Parts describe as showing nothing on a screen
// are still part of the contract: a screen implements them as it sees fit.
//
// The tiles are children of the screen's layer, not of the board.
namespace engine {
class Layer;
}

class BoardScreen {
public:
    virtual ~BoardScreen() = default;

    // The layer the tiles are added to (the screen itself).
    virtual engine::Layer* getBoardLayer() = 0;
    // A new screen of the same kind for the next level; the board puts it in
    // place of this one.
    virtual engine::Layer* createNextLevelScreen() = 0;

    virtual void onBoardEvent(int code, int value, unsigned extra) = 0;

    // Touch input and the HUD menu together.
    virtual void OnOpenTouch() = 0;
    virtual void OnCloseTouch() = 0;

    // The two item modes, read and cleared by the board's touch handling.
    virtual bool getIsBombing() = 0;
    virtual void setIsBombing(bool on) = 0;
    virtual bool getIsPainting() = 0;
    virtual void setIsPainting(bool on) = 0;
    virtual void useBomb() = 0;
    virtual void displayInfo(int tip) = 0;
    virtual void displayPainting(int row, int col, int kind) = 0;

    // Pictures of the level: banner, leftover pop-up and lines, praise, bursts.
    virtual void displayLevelPass() = 0;
    virtual void everyCallback() = 0;
    virtual void getPopupLevel() = 0;
    virtual void removePopupLevel() = 0;
    virtual void getPopupScore(int tilesLeft) = 0;
    virtual void displayLeftScore(int tilesLeft) = 0;
    virtual void hideleftscore() = 0;
    virtual void CongratsOnNumBlocks(int count) = 0;
    virtual void playflash(float x, float y, int kind) = 0;

    // The game-over layer of a lost level (the board guards against a second one).
    virtual void showGameOverLayer() = 0;
};
