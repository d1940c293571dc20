#pragma once
// The mechanism the classic board (BoomApple) and the timed board
// (BoomAppleTime) share: a grid of fruit tiles of a given shape, the touch
// mapping, the selected list and the stars sheet, settling, the state
// machine and the items. What differs between the two boards is left to them:
// the set-up, the score they keep, the selection's reports, the bomb's
// praise, the refill, the level end's last step and the tile class.
//
// Ownership: the screen owns the board (and nothing else does); the tiles
// are children of the screen's layer and the board only points at them. The
// board owns its current state. A replaced state stays alive until the end
// of the frame (it is handed to the autorelease pool), and a step of the
// board keeps itself and its screen alive while it runs, so a state may
// replace itself or the whole screen from inside its own step.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/board/SelectStar.h"
#include "game/board/rules/BoardGeometry.h"
#include "game/board/rules/BoardShape.h"

class BoardScreen;
class BoomAppleState;
class FruitTile;

namespace engine {
class Layer;
}

class FruitBoard : public engine::Node {
public:
    // The ids of the seven states.
    enum StateId { kInit = 0, kRunning = 1, kEliminate = 2, kVertical = 3, kHorizontal = 4, kOver = 5, kPass = 6 };

    ~FruitBoard() override;

    BoardShape getShape() const { return m_shape; }
    BoardScreen* getScreen() const { return m_screen; }
    FruitTile* getTile(int row, int col) const;
    int getSheetKind(int row, int col) const { return m_starsSheet[m_shape.index(row, col)]; }
    const std::vector<SelectStar>& getSelectStars() const { return m_selectStars; }
    BoomAppleState* getState() const { return m_state.get(); }
    float getCellWidth() const { return m_geometry.cellSize(); }
    engine::Vec2 getCellCentre(int row, int col) const;

    // A touch in world coordinates: bomb, paint or selection by the screen's mode.
    void onClick(const engine::Vec2& point);
    virtual void onSelect() = 0;
    virtual void onBomb() = 0;
    // A dead tile's cell becomes empty.
    void deletestar(int row, int col);

    void setStarsSheet();
    // Writes the stars sheet into the saved board.
    virtual void setNumblocks() = 0;
    int getLeftStarNum() const;
    int getSelectStarLeftNum() const { return static_cast<int>(m_selectStars.size()); }
    bool isLevelEnd() const;
    bool isGameOver() const;
    void setSelectOpen();

    // The score this board plays for, and its best.
    virtual int getBoardScore() const = 0;
    virtual int getBestScore() const = 0;
    virtual void setScore(int score) = 0;
    virtual void setHistoryScore(int score) = 0;

    // States: the board's own kind of each id.
    virtual BoomAppleState* newState(StateId id) = 0;
    void changeState(BoomAppleState* next);
    void changeStateTo(StateId id);
    int getCurrentStateId() const;
    void onUpdate(float dt);

    // Settling.
    void setVerticalState();
    void setVerticalMove();
    // Fills every empty cell with a new tile that drops in; only the timed
    // board refills.
    virtual void setNewSpawn() {}
    bool isVerticalFinish() const;
    bool isNeedHoriAdjust() const;
    int getCheckEndCol() const;
    void setHorizontalMove();

    // Removal and level end.
    void isStageOver();
    void clearSelectStars();
    bool isEliminateFinish() const;
    void clearStarsOneByOne();
    bool isInitFinish() const;
    // The game-over layer, once: the game data's flag guards it until the layer clears it.
    void gotoGoonLayer();
    virtual void gotoNextLevel2() = 0;

    // Items.
    void OnItemPaint(int row, int col, int kind);
    void OnItemRefresh();

    // Puts `next` in place of `old` in the running scene (the scene stays).
    static void changeLayer(engine::Layer* old, engine::Layer* next);

protected:
    FruitBoard(BoardShape shape, BoardScreen* screen);

    // The node set-up and the geometry; false without a screen.
    bool initGrid();
    // Whether the set-up run by the constructor succeeded; create() hands
    // out only boards that were set up.
    bool isSetUp() const { return m_setUp; }
    virtual FruitTile* createTile(int kind) = 0;
    // Scales a new tile to one cell, sets its state and adds it to the screen
    // in the cell. Null tiles are skipped.
    void placeTile(int row, int col, FruitTile* tile, const engine::Vec2& start, int phase);
    // Takes a tile off the screen and empties its cell.
    void takeOff(int row, int col);
    KindGrid kindsOfGrid() const;
    // A touch in paint mode on a tile: the screen opens its colour picker.
    virtual void paintTouched(int row, int col, int kind);
    // A refreshed cell's new kind is recorded (the tile is placed after).
    virtual void refreshedCell(int row, int col, int kind) = 0;
    // A passed level's final score, which the next level starts from.
    virtual void recordPassedLevelScore(int score) = 0;

    // Selection and bomb steps shared by both boards.
    // The group of the clicked cell into the selected list (highlighting it).
    int selectClickedGroup();
    void clearLoneSelection();
    void startElimination();
    // Adds the score of `count` removed tiles; with reportPass the screen
    // hears displayLevelPass() when the level's target is reached.
    void addRemovalScore(int count, bool reportPass);
    int selectBombBlock();

    BoardShape m_shape;
    BoardScreen* m_screen;
    std::vector<FruitTile*> m_grid;
    std::vector<SelectStar> m_selectStars;
    int m_clickedRow = -1, m_clickedCol = -1;
    FruitTile* m_clickedTile = nullptr;
    int m_lastRow = -1, m_lastCol = -1;
    KindGrid m_starsSheet;
    engine::RefPtr<BoomAppleState> m_state;
    BoardGeometry m_geometry;
    bool m_setUp = false;

private:
    void rearrange(const std::vector<int>& sources, int movingPhase);
};
