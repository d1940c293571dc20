/*
 * Runs one classic level on top of the shared board. The constructor calls init(), which fills the
 * grid from new draws or from the saved board and then installs the init state. Touches arrive at
 * onSelect() and onBomb(), which pick tiles, start the elimination, add the score and report to
 * the screen. The sheet, the saved board and the tiles describe the same cells, so code that
 * changes a kind must keep them in step. gotoNextLevel2() closes the level by replacing the
 * screen.
 */
#include "game/board/BoomApple.h"

#include <cstdlib>

#include "engine/scene/Layer.h"
#include "game/board/Apple.h"
#include "game/board/BoardScreen.h"
#include "game/board/BoardStateSet.h"
#include "game/board/BoardStates.h"
#include "game/board/GuiEvents.h"
#include "game/board/rules/KindDraws.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"

namespace {

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

// Tiles of a new board start this many rows above their own row.
constexpr int kDropRows = 15;
// The random hook: after a removal of more than 5 tiles, 39 chances in 100,
// at most twice in the life of the saved game.
constexpr int kHookFrom = 5;
constexpr long kHookChance = 38;

}  // namespace

BoomApple::BoomApple(BoardScreen* screen) : FruitBoard(kClassicBoard, screen) {
    // Seeds the sheet from the saved kinds; fillNewBoard() later overwrites it with its own draws.
    if (data()->getIsFirstTime()) {
        for (int row = 0; row < m_shape.rows; ++row) {
            for (int col = 0; col < m_shape.columns; ++col) {
                m_starsSheet[m_shape.index(row, col)] = data()->getBlockIndex(row, col);
            }
        }
    }
    // During construction the virtual calls made by init() stop at this class, so a subclass's
    // createTile() or newState() would not be used here.
    m_setUp = init();
}

BoomApple* BoomApple::create(BoardScreen* screen) {
    // The set-up has already run in the constructor; the lambda only passes on its result.
    return engine::initAndAutorelease(new BoomApple(screen), [](BoomApple* board) { return board->isSetUp(); });
}

bool BoomApple::init() {
    // The grid comes first: the fills below need its cell width and centres, and the events need
    // the screen.
    if (!initGrid()) return false;
    const bool continued = prefs()->getBoolForKey("continue", false);
    if (continued) {
        fillContinuedBoard();
    } else {
        fillNewBoard();
    }
    PlatformInfo::askAd();
    prefs()->setBoolForKey("isDeadOrNot", false);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, data()->getScore(), 0);
    m_screen->onBoardEvent(GUI_EVENT_TARGET, data()->getTargetScoreByLevel(data()->getLevel()), 0);
    // The first state becomes current without its entry step.
    BoomAppleState* first = newState(kInit);
    m_state = first;
    // Gives up the creation reference; m_state keeps the state alive from here.
    first->release();
    // Comes after m_state is set, since a change of state starts from a current one. A saved board
    // without a group left would otherwise offer no move.
    if (continued && isLevelEnd()) changeStateTo(isGameOver() ? kOver : kPass);
    return true;
}

void BoomApple::fillNewBoard() {
    data()->setIntiating(true);
    // Records the score the level begins with, before any removal can add to it.
    data()->setLevelStartScore(data()->getScore());
    const float cell = getCellWidth();
    for (const CellKind& draw : drawNewBoard(m_shape)) {
        const int row = m_shape.rowOf(draw.cell), col = m_shape.columnOf(draw.cell);
        m_starsSheet[draw.cell] = draw.kind;
        data()->setBlockIndex(row, col, draw.kind);
        const engine::Vec2 centre = getCellCentre(row, col);
        // The lift grows with the row: row 0 starts 15 cells above its place and row 9 starts 24.
        // Neighbouring rows are thus two cells apart at the start and close up as they land.
        placeTile(row, col, createTile(draw.kind), centre + engine::Vec2(0, cell * static_cast<float>(row + kDropRows)),
                  APPLE_FALL_IN);
    }
}

void BoomApple::fillContinuedBoard() {
    data()->setIntiating(false);
    for (int row = 0; row < m_shape.rows; ++row) {
        for (int col = 0; col < m_shape.columns; ++col) {
            const int kind = data()->getBlockIndex(row, col);
            // A saved kind outside 1..5 leaves its cell empty.
            if (isTileKind(kind)) placeTile(row, col, createTile(kind), getCellCentre(row, col), APPLE_IDLE);
        }
    }
}

FruitTile* BoomApple::createTile(int kind) { return Apple::create(kind, this); }

void BoomApple::onSelect() {
    // A result of 0 takes neither branch below, but the score is still reported.
    const int n = selectClickedGroup();
    if (n == 1) {
        clearLoneSelection();
        m_screen->onBoardEvent(GUI_EVENT_REMOVAL, 0, 0);
    } else if (n >= 2) {
        startElimination();
        m_screen->onBoardEvent(GUI_EVENT_REMOVAL, n, static_cast<unsigned>(data()->getScoreByReduceNum(n)));
    }
    // Read after the branches, so a cleared lone tile does not count; a started group is still
    // listed, as its tiles leave one by one in the eliminate state.
    const int listed = getSelectStarLeftNum();
    addRemovalScore(listed, true);
    randomHook(listed);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, data()->getScore(), 0);
}

void BoomApple::randomHook(int selected) {
    // The draw is 0 to 99, and 0 to 38 pass. Groups of up to 5 return before a number is drawn.
    if (selected <= kHookFrom || lrand48() % 100 > kHookChance) return;
    const int shown = prefs()->getIntegerForKey("isEveryPopup", 0);
    // The counter goes 0, 1, 2 and then blocks the hook; other stored values block it too.
    if (shown != 0 && shown != 1) return;
    prefs()->setIntegerForKey("isEveryPopup", shown + 1);
    m_screen->everyCallback();
}

void BoomApple::onBomb() {
    const int n = selectBombBlock();
    // With nothing picked, neither the state nor the score changes.
    if (n == 0) return;
    startElimination();
    m_screen->onBoardEvent(GUI_EVENT_REMOVAL, n, static_cast<unsigned>(data()->getScoreByReduceNum(n)));
    addRemovalScore(n, true);
    if (n > 4) m_screen->CongratsOnNumBlocks(n);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, data()->getScore(), 0);
}

// Copies the whole sheet into the saved board, empty cells included.
void BoomApple::setNumblocks() {
    for (int row = 0; row < m_shape.rows; ++row) {
        for (int col = 0; col < m_shape.columns; ++col) data()->setBlockIndex(row, col, getSheetKind(row, col));
    }
}

// Updates the sheet and the saved board together, so a continued level shows the new kind.
void BoomApple::refreshedCell(int row, int col, int kind) {
    m_starsSheet[m_shape.index(row, col)] = kind;
    data()->setBlockIndex(row, col, kind);
}

void BoomApple::recordPassedLevelScore(int score) { data()->setLevelStartScore(score); }

int BoomApple::getBoardScore() const { return data()->getScore(); }

int BoomApple::getBestScore() const { return data()->getHistoryScore(); }

void BoomApple::setScore(int score) {
    // Without a screen the score is not stored either.
    if (m_screen == nullptr) return;
    data()->setScore(score);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, score, 0);
}

void BoomApple::setHistoryScore(int score) {
    if (m_screen != nullptr) data()->setHistoryScore(score);
}

BoomAppleState* BoomApple::newState(StateId id) {
    return StateSet<GameInitState, GameRunningState, GameEliminateState, GameVerticalState, GameHorizontalState,
                    GameOverState, GamePassLevelState>::make(this, id);
}

// The level and the "continue" flag are written before the next screen is made, because a new
// classic board reads both in init(). The ad test uses the finished level: after level 4 an ad is
// requested and level 5 begins.
void BoomApple::gotoNextLevel2() {
    const int level = data()->getLevel();
    if (level % 2 == 0) PlatformInfo::showAd();
    data()->setLevel(level + 1);
    prefs()->setBoolForKey("continue", false);
    // Stays last: replacing the screen may release this board.
    changeLayer(m_screen->getBoardLayer(), m_screen->createNextLevelScreen());
}
