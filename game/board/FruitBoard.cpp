/*
 * Drives a grid of fruit tiles from a touch to the end of a level. A touch becomes a cell, rule
 * functions work on a fresh grid of kinds from kindsOfGrid(), and their answers are applied to the
 * tile pointers in m_grid. Tiles to remove pass through m_selectStars, while the current state,
 * stepped by onUpdate(), decides when clearing, settling and scoring happen. The stars sheet is a
 * separate copy of the kinds and follows the grid only when it is written. changeState() only
 * replaces a state, so the first one has to be put into m_state directly.
 */
#include "game/board/FruitBoard.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardFrameReader.h"
#include "game/board/BoardScreen.h"
#include "game/board/BoomAppleState.h"
#include "game/board/FruitTile.h"
#include "game/board/rules/BoardQueries.h"
#include "game/board/rules/BoardSettling.h"
#include "game/board/rules/GroupSelection.h"
#include "game/board/rules/KindDraws.h"
#include "game/data/OrchardPopManager.h"

FruitBoard::FruitBoard(BoardShape shape, BoardScreen* screen)
    : m_shape(shape),
      m_screen(screen),
      m_grid(static_cast<size_t>(shape.cellCount()), nullptr),
      m_starsSheet(static_cast<size_t>(shape.cellCount()), 0),
      m_geometry(shape, readBoardFrame()) {}

// The board may outlive its tiles (the screen's children), so it does not
// touch them here. A tile reports to its board only from its own animation,
// which runs only while the screen, and so the board it owns, is on stage.
FruitBoard::~FruitBoard() = default;

bool FruitBoard::initGrid() {
    // A board without a screen is refused here because later methods use m_screen without testing
    // it.
    if (!engine::Node::init() || m_screen == nullptr) return false;
    // A dying tile finds its cell through the same currentBoardGeometry(), so both sides must
    // agree or the wrong cell would be emptied.
    m_geometry = currentBoardGeometry(m_shape);
    return true;
}

FruitTile* FruitBoard::getTile(int row, int col) const {
    // A position off the board gives null just as an empty cell does, so callers need only one
    // test.
    return m_shape.contains(row, col) ? m_grid[m_shape.index(row, col)] : nullptr;
}

engine::Vec2 FruitBoard::getCellCentre(int row, int col) const { return toVec2(m_geometry.cellCentre(row, col)); }

void FruitBoard::placeTile(int row, int col, FruitTile* tile, const engine::Vec2& start, int phase) {
    if (tile == nullptr) return;
    const float width = tile->getBoundingBox().size.width;
    // Scales the tile's present width to one cell: a width of 64 on cells of 48 gives 0.75. A
    // width of 0 is left alone to avoid the division.
    if (width > 0) tile->setScale(getCellWidth() / width);
    tile->setPosition(start);
    // When start differs from the cell centre, the phase must be a moving one for the tile to walk
    // there; with start at the centre and APPLE_IDLE it rests at once.
    tile->setDestPos(getCellCentre(row, col));
    tile->setPhase(static_cast<APPLE_STATE>(phase));
    m_screen->getBoardLayer()->addChild(tile);
    // The old pointer is simply overwritten, so an occupied cell must go through takeOff() first,
    // as the item methods do.
    m_grid[m_shape.index(row, col)] = tile;
}

void FruitBoard::takeOff(int row, int col) {
    FruitTile*& tile = m_grid[m_shape.index(row, col)];
    if (tile == nullptr) return;
    // Detached first, while the pointer is surely valid: leaving the parent may destroy the tile.
    // The reference then lets the last line empty the grid cell itself.
    tile->setBoard(nullptr);
    tile->removeFromParentAndCleanup(true);
    tile = nullptr;
}

KindGrid FruitBoard::kindsOfGrid() const {
    KindGrid kinds(m_grid.size(), 0);
    // An empty cell becomes 0, the value that bombBlock() and nextTileToClear() pass over.
    for (size_t i = 0; i < m_grid.size(); ++i) kinds[i] = m_grid[i] != nullptr ? m_grid[i]->getIndex() : 0;
    return kinds;
}

// --- touches

void FruitBoard::onClick(const engine::Vec2& point) {
    const BoardCell cell = m_geometry.cellAt(toBoardPoint(point));
    // A touch beside the board cancels the active mode and selects nothing; bombing is tested
    // first, here and below.
    if (!m_geometry.isOnBoard(cell)) {
        if (m_screen->getIsBombing()) {
            m_screen->setIsBombing(false);
        } else if (m_screen->getIsPainting()) {
            m_screen->setIsPainting(false);
        }
        return;
    }
    FruitTile* tile = getTile(cell.row, cell.col);
    if (tile == nullptr) {
        m_screen->setIsBombing(false);
        m_screen->setIsPainting(false);
        return;
    }
    // Stored before the handlers run, because selectClickedGroup() and selectBombBlock() take
    // their cell from these fields.
    m_clickedRow = cell.row;
    m_clickedCol = cell.col;
    m_clickedTile = tile;
    const int kind = tile->getIndex();
    if (m_screen->getIsBombing()) {
        onBomb();
        m_screen->useBomb();
        m_screen->setIsBombing(false);
    } else if (m_screen->getIsPainting()) {
        paintTouched(cell.row, cell.col, kind);
        m_screen->setIsPainting(false);
    } else {
        onSelect();
    }
}

void FruitBoard::paintTouched(int row, int col, int kind) {
    m_screen->displayInfo(3);
    m_screen->displayPainting(row, col, kind);
}

int FruitBoard::selectClickedGroup() {
    // Entries are appended, so the list should be empty beforehand for the returned count to be
    // the group's size. The cells must be occupied, as each tile is used directly.
    for (int cell : selectGroup(kindsOfGrid(), m_shape, m_clickedRow, m_clickedCol)) {
        FruitTile* tile = m_grid[static_cast<size_t>(cell)];
        tile->setHighLight(true);
        m_selectStars.push_back({m_shape.rowOf(cell), m_shape.columnOf(cell), tile});
    }
    return getSelectStarLeftNum();
}

void FruitBoard::clearLoneSelection() {
    // Only the highlight has to be undone, since selecting a group leaves the tiles' phases alone
    // until startElimination().
    for (SelectStar& star : m_selectStars) star.tile->setHighLight(false);
    m_selectStars.clear();
}

void FruitBoard::startElimination() {
    // Needs a non-empty list. clearSelectStars() works from the front, so the back entry starts
    // dying last; its cell is noted now, before the list shrinks, for isEliminateFinish() to
    // watch.
    m_lastRow = m_selectStars.back().row;
    m_lastCol = m_selectStars.back().col;
    setSelectOpen();
    changeStateTo(kEliminate);
}

int FruitBoard::selectBombBlock() {
    for (int cell : bombBlock(kindsOfGrid(), m_shape, m_clickedRow, m_clickedCol)) {
        m_selectStars.push_back({m_shape.rowOf(cell), m_shape.columnOf(cell), m_grid[static_cast<size_t>(cell)]});
    }
    return getSelectStarLeftNum();
}

void FruitBoard::addRemovalScore(int count, bool reportPass) {
    const OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    const int score = getBoardScore() + data->getScoreByReduceNum(count);
    setStarsSheet();
    setScore(score);
    // Read again after setScore(), so the target is compared with the new total; reaching it
    // exactly counts.
    if (reportPass && getBoardScore() >= data->getTargetScoreByLevel(data->getLevel())) m_screen->displayLevelPass();
    if (getBestScore() < score) setHistoryScore(score);
}

void FruitBoard::deletestar(int row, int col) {
    // Only the pointer is dropped, as the dying tile leaves its parent itself. The cell comes from
    // a screen position and may lie off the board, hence the test.
    if (m_shape.contains(row, col)) m_grid[m_shape.index(row, col)] = nullptr;
}

// --- sheet and queries

void FruitBoard::setStarsSheet() {
    // Copies what the grid holds right now, so tiles that are selected but not yet dead still
    // appear in the sheet.
    for (size_t i = 0; i < m_grid.size(); ++i) m_starsSheet[i] = m_grid[i] != nullptr ? m_grid[i]->getIndex() : 0;
}

int FruitBoard::getLeftStarNum() const { return countTiles(kindsOfGrid(), m_shape); }

// The leading :: is needed: a plain isLevelEnd would find this member, which takes no arguments.
bool FruitBoard::isLevelEnd() const { return ::isLevelEnd(kindsOfGrid(), m_shape); }

bool FruitBoard::isGameOver() const {
    const OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    // Tells only whether the score is below the target, so it means a lost level only once no
    // groups are left and the final score is set.
    return getBoardScore() < data->getTargetScoreByLevel(data->getLevel());
}

void FruitBoard::setSelectOpen() {
    for (SelectStar& star : m_selectStars) {
        if (star.tile != nullptr) star.tile->setPhase(APPLE_SELECTED);
    }
}

// --- states

void FruitBoard::changeState(BoomAppleState* next) {
    if (next == nullptr || !m_state) return;
    // Holds the new state through exit(), whatever that call releases.
    engine::RefPtr<BoomAppleState> keepNext(next);
    m_state->exit();
    // The old state may be the one running this very call.
    m_state->retain();
    // The pool later gives back the extra reference taken above, while the assignment below drops
    // the one m_state held, so the counts balance.
    m_state->autorelease();
    m_state = next;
    // Entered only after m_state points to it, so enter() sees the new id and may itself change
    // state.
    m_state->enter();
}

void FruitBoard::changeStateTo(StateId id) {
    BoomAppleState* next = newState(id);
    changeState(next);
    // newState() must return a non-null state with a reference for the caller. m_state takes its
    // own, and this gives up the caller's.
    next->release();
}

int FruitBoard::getCurrentStateId() const { return m_state ? m_state->getCurrentState() : -1; }

void FruitBoard::onUpdate(float dt) {
    if (!m_state) return;
    // A state may replace the screen (and with it this board) in its step.
    engine::RefPtr<engine::Node> keepBoard(this);
    engine::RefPtr<engine::Layer> keepScreen(m_screen->getBoardLayer());
    const int id = m_state->getCurrentState();
    // Tiles stand still in kOver and kPass. In the other states they step before the state does,
    // so it sees this frame's positions and phases.
    if (id >= kInit && id <= kHorizontal) {
        for (FruitTile* tile : m_grid) {
            if (tile != nullptr && isTileKind(tile->getIndex())) tile->onUpdate(dt);
        }
    }
    engine::RefPtr<BoomAppleState> keepState(m_state.get());
    m_state->execute(dt);
}

// --- settling

void FruitBoard::setVerticalState() { changeStateTo(kVertical); }

void FruitBoard::rearrange(const std::vector<int>& sources, int movingPhase) {
    // Only pointers change cells here; the tiles stay where they are on screen and walk to their
    // new destinations later.
    m_grid = rearranged(m_grid, sources, static_cast<FruitTile*>(nullptr));
    for (int row = 0; row < m_shape.rows; ++row) {
        for (int col = 0; col < m_shape.columns; ++col) {
            FruitTile* tile = getTile(row, col);
            if (tile == nullptr) continue;
            tile->setDestPos(getCellCentre(row, col));
            // A tile moved from row 2 to row 1 now has its destination one cell below it and gets
            // the moving phase. One whose cell did not change keeps its phase and stays at rest.
            if (!tile->getPosition().equals(tile->getDestPos())) tile->setPhase(static_cast<APPLE_STATE>(movingPhase));
        }
    }
}

void FruitBoard::setVerticalMove() { rearrange(packColumnsDown(kindsOfGrid(), m_shape), APPLE_FALLING); }

bool FruitBoard::isVerticalFinish() const {
    for (const FruitTile* tile : m_grid) {
        // Resting means idle as well as in place, so a landing bounce must end too. Empty cells do
        // not hold this up.
        if (tile != nullptr && !tile->isResting()) return false;
    }
    return true;
}

bool FruitBoard::isNeedHoriAdjust() const { return needsColumnClosing(kindsOfGrid(), m_shape); }

int FruitBoard::getCheckEndCol() const { return lastOccupiedBottomColumn(kindsOfGrid(), m_shape); }

void FruitBoard::setHorizontalMove() {
    rearrange(closeEmptyColumns(kindsOfGrid(), m_shape), APPLE_SLIDING);
    changeStateTo(kHorizontal);
}

// --- removal and level end

void FruitBoard::isStageOver() {
    if (!isLevelEnd()) {
        setStarsSheet();
        return;
    }
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    const int left = getLeftStarNum();
    const int score = getBoardScore() + data->getScoreByLeftNum(left);
    setStarsSheet();
    // Must come before isGameOver(), which reads the stored score. With a target of 1000, a score
    // of 950 and a bonus of 100, the total of 1050 leads to kPass.
    setScore(score);
    if (getBoardScore() >= data->getTargetScoreByLevel(data->getLevel())) m_screen->displayLevelPass();
    if (getBestScore() < score) setHistoryScore(score);
    if (isGameOver()) {
        changeStateTo(kOver);
    } else {
        recordPassedLevelScore(score);
        changeStateTo(kPass);
    }
}

// Starts one death per call, so repeated calls make the tiles go one after another. A tile stays
// in the grid until its death movement completes.
void FruitBoard::clearSelectStars() {
    for (auto it = m_selectStars.begin(); it != m_selectStars.end(); ++it) {
        if (it->tile == nullptr) continue;
        it->tile->setPhase(APPLE_DYING);
        const engine::Vec2 centre = getCellCentre(it->row, it->col);
        const int kind = it->tile->getIndex();
        // Erasing invalidates the iterator, so the centre and kind are copied first and the loop
        // is left right after.
        m_selectStars.erase(it);
        m_screen->playflash(centre.x, centre.y, kind);
        return;
    }
}

bool FruitBoard::isEliminateFinish() const { return getTile(m_lastRow, m_lastCol) == nullptr; }

void FruitBoard::clearStarsOneByOne() {
    const int cell = nextTileToClear(kindsOfGrid(), m_shape);
    if (cell < 0) return;
    const int row = m_shape.rowOf(cell), col = m_shape.columnOf(cell);
    // Read before takeOff(), which may destroy the tile. It is removed at once, without a death
    // movement, which suits the end states where tiles are not stepped.
    const int kind = m_grid[static_cast<size_t>(cell)]->getIndex();
    takeOff(row, col);
    const engine::Vec2 centre = getCellCentre(row, col);
    m_screen->playflash(centre.x, centre.y, kind);
}

void FruitBoard::gotoGoonLayer() {
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    if (data->getGameoverlayerEnabled()) return;
    m_screen->showGameOverLayer();
    data->setGameoverlayerEnabled(true);
}

bool FruitBoard::isInitFinish() const {
    // Looks only at the last column of the top row, so the set-up must let that tile land last for
    // the answer to cover the grid.
    const FruitTile* tile = getTile(m_shape.rows - 1, m_shape.columns - 1);
    return tile != nullptr && isTileKind(tile->getIndex()) && tile->isResting();
}

// --- items

void FruitBoard::OnItemPaint(int row, int col, int kind) {
    if (!m_shape.contains(row, col)) return;
    takeOff(row, col);
    FruitTile* tile = createTile(kind);
    if (tile == nullptr) return;
    placeTile(row, col, tile, getCellCentre(row, col), APPLE_IDLE);
    // Stores the kind exactly as given, so that the tile and the sheet entry below agree.
    tile->setIndex(kind);
    m_starsSheet[m_shape.index(row, col)] = kind;
}

void FruitBoard::OnItemRefresh() {
    // The draws are computed once from the grid as it was, so replacing tiles in the loop does not
    // affect later ones.
    for (const CellKind& draw : drawRefresh(kindsOfGrid(), m_shape)) {
        const int row = m_shape.rowOf(draw.cell), col = m_shape.columnOf(draw.cell);
        takeOff(row, col);
        refreshedCell(row, col, draw.kind);
        placeTile(row, col, createTile(draw.kind), getCellCentre(row, col), APPLE_IDLE);
    }
    setStarsSheet();
}

void FruitBoard::changeLayer(engine::Layer* old, engine::Layer* next) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (old == nullptr || next == nullptr || scene == nullptr) return;
    // This may destroy the old layer and a board that belongs to it. The method is static and
    // touches no member afterwards, and onUpdate() holds both during a step.
    scene->removeChild(old, true);
    scene->addChild(next);
}
