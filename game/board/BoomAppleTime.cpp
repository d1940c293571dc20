/*
 * Runs the one-minute board on top of the shared mechanism. The constructor calls init(), which
 * draws a full grid above the screen and installs the init state. Touches go through onSelect()
 * and onBomb() to the elimination, and once the columns are packed the vertical state calls
 * setNewSpawn() to fill the gaps. Scores go to the timed fields of the game data, and kinds are
 * written to the board's own sheet, not to the saved board.
 */
#include "game/board/BoomAppleTime.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "game/board/AppleTime.h"
#include "game/board/BoardScreen.h"
#include "game/board/BoardStateSet.h"
#include "game/board/BoardTimeStates.h"
#include "game/board/GuiEvents.h"
#include "game/board/rules/KindDraws.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"

namespace {

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

constexpr int kDropRows = 15;

}  // namespace

// init() runs during construction, so its virtual calls reach this class's versions and not those
// of a subclass.
BoomAppleTime::BoomAppleTime(BoardScreen* screen) : FruitBoard(kTimedBoard, screen) { m_setUp = init(); }

BoomAppleTime* BoomAppleTime::create(BoardScreen* screen) {
    // Reads the result of the set-up that the constructor has already run.
    return engine::initAndAutorelease(new BoomAppleTime(screen), [](BoomAppleTime* board) { return board->isSetUp(); });
}

bool BoomAppleTime::init() {
    // Stops before any tile is made, as placing one needs the grid's measures.
    if (!initGrid()) return false;
    data()->setIntiating(true);
    const float cell = getCellWidth();
    for (const CellKind& draw : drawNewBoard(m_shape)) {
        const int row = m_shape.rowOf(draw.cell), col = m_shape.columnOf(draw.cell);
        m_starsSheet[draw.cell] = draw.kind;
        // The lift is 15 cells for row 0 and 22 for row 7, so the higher rows arrive later.
        placeTile(row, col, createTile(draw.kind),
                  getCellCentre(row, col) + engine::Vec2(0, cell * static_cast<float>(row + kDropRows)), APPLE_FALL_IN);
    }
    PlatformInfo::askAd();
    m_screen->onBoardEvent(GUI_EVENT_SCORE, getBoardScore(), 0);
    // The first state becomes current without its entry step.
    BoomAppleState* first = newState(kInit);
    m_state = first;
    // m_state holds its own reference, so the creation reference is dropped here.
    first->release();
    SecurePrefs::sharedUserDefault()->setBoolForKey("continue", false);
    return true;
}

FruitTile* BoomAppleTime::createTile(int kind) { return AppleTime::create(kind, this); }

void BoomAppleTime::onSelect() {
    // One tile is deselected and two or more are removed; 0 leaves the selection as it is.
    const int n = selectClickedGroup();
    if (n == 1) {
        clearLoneSelection();
    } else if (n >= 2) {
        startElimination();
    }
    // Counts what is still listed: nothing after a lone tile was cleared, the whole group after an
    // elimination began. Unlike the bomb, a selection sends no removal event.
    addRemovalScore(getSelectStarLeftNum(), false);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, getBoardScore(), 0);
}

void BoomAppleTime::onBomb() {
    const int n = selectBombBlock();
    // An empty pick ends here, before the state or the score is touched.
    if (n == 0) return;
    startElimination();
    m_screen->onBoardEvent(GUI_EVENT_REMOVAL, n, static_cast<unsigned>(data()->getScoreByReduceNum(n)));
    addRemovalScore(n, true);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, getBoardScore(), 0);
}

void BoomAppleTime::paintTouched(int row, int col, int kind) { m_screen->displayPainting(row, col, kind); }

// Changes the sheet alone; the classic board writes its saved copy here as well.
void BoomAppleTime::refreshedCell(int row, int col, int kind) { m_starsSheet[m_shape.index(row, col)] = kind; }

// Has to run after the columns are packed, since drawRefill() works from the kinds now in the grid
// and a gap below a tile would be filled in the wrong place.
void BoomAppleTime::setNewSpawn() {
    const engine::Director* director = engine::Director::getInstance();
    // One cell above the top edge: with origin 0, a height of 960 and cells of 80, tiles start at
    // 1040.
    const float above = director->getVisibleOrigin().y + director->getVisibleSize().height + getCellWidth();
    for (const CellKind& draw : drawRefill(kindsOfGrid(), m_shape)) {
        const int row = m_shape.rowOf(draw.cell), col = m_shape.columnOf(draw.cell);
        m_starsSheet[draw.cell] = draw.kind;
        // New tiles of one column share the same starting point and separate as they fall to their
        // own rows.
        placeTile(row, col, createTile(draw.kind), engine::Vec2(getCellCentre(row, col).x, above), APPLE_FALL_IN);
    }
}

void BoomAppleTime::displayScore(int tilesLeft) { m_screen->displayLeftScore(tilesLeft); }

int BoomAppleTime::getBoardScore() const { return data()->getGameclassscore(); }

int BoomAppleTime::getBestScore() const { return data()->getHistoryTimeScore(); }

void BoomAppleTime::setScore(int score) {
    // Without a screen nothing is stored or reported.
    if (m_screen == nullptr) return;
    data()->setGameclassscore(score);
    m_screen->onBoardEvent(GUI_EVENT_SCORE, score, 0);
}

void BoomAppleTime::setHistoryScore(int score) {
    if (m_screen != nullptr) data()->setHistoryTimeScore(score);
}

BoomAppleState* BoomAppleTime::newState(StateId id) {
    // The order must follow the state ids, from init to pass.
    return StateSet<GameInitTimeState, GameRunningTimeState, GameEliminateTimeState, GameVerticalTimeState,
                    GameHorizontalTimeState, GameOverTimeState, GamePassLevelTimeState>::make(this, id);
}

// The next screen is built before the swap, so both exist for a moment; this board may be released
// by the call.
void BoomAppleTime::gotoNextLevel2() { changeLayer(m_screen->getBoardLayer(), m_screen->createNextLevelScreen()); }
