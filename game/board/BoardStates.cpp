/*
 * Runs a fruit board's turn as a chain of states. Init hands over to running; a removal goes
 * through eliminate, vertical and horizontal and back to running; over and pass end the level. The
 * execute steps gather frame time or ask the board whether its tiles have come to rest, then
 * request the next state through the board. Entering running opens touch input, and entering the
 * other states closes it.
 */
#include "game/board/BoardStates.h"

#include "engine/audio/AudioEngine.h"
#include "game/board/BoardScreen.h"
#include "game/board/FruitBoard.h"
#include "game/board/FruitTile.h"
#include "game/data/OrchardPopManager.h"

namespace {

constexpr float kRemovalStep = 0.05f;
constexpr float kLevelEndDelay = 0.5f;
constexpr float kLevelEndWait = 0.3f;
constexpr int kPraiseFrom = 5;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

}  // namespace

// --- 0 init

void GameInitState::enter() {
    m_board->getScreen()->OnCloseTouch();
    const BoardShape shape = m_board->getShape();
    for (int row = 0; row < shape.rows; ++row) {
        for (int col = 0; col < shape.columns; ++col) {
            if (FruitTile* tile = m_board->getTile(row, col)) tile->setPhase(APPLE_FALL_IN);
        }
    }
    data()->setIntiating(true);
    showLevelBanner();
}

void GameInitState::showLevelBanner() { m_board->getScreen()->getPopupLevel(); }

void GameInitState::removeLevelBanner() { m_board->getScreen()->removePopupLevel(); }

void GameInitState::execute(float) {
    if (m_board->isInitFinish() && data()->getIntiating()) {
        // Cleared before the change, so the flag is already down when the running state is
        // entered.
        data()->setIntiating(false);
        m_board->changeStateTo(FruitBoard::kRunning);
    }
}

void GameInitState::exit() { removeLevelBanner(); }

// --- 1 running

void GameRunningState::enter() {
    m_board->getScreen()->OnOpenTouch();
    refreshSheetAndScore();
    // Saves the sheet, so it has to follow the refresh above or the saved board would lag behind
    // the tiles.
    m_board->setNumblocks();
    data()->setIntiating(false);
}

void GameRunningState::refreshSheetAndScore() {
    m_board->setStarsSheet();
    m_board->setScore(m_board->getBoardScore());
}

void GameRunningState::execute(float) { m_board->isStageOver(); }

// --- 2 eliminate

void GameEliminateState::enter() {
    m_board->getScreen()->OnCloseTouch();
    m_board->setSelectOpen();
    data()->setIntiating(false);
    // Taken on entry because the removal steps shrink the selection; exit() needs the full size
    // for the praise.
    m_count = m_board->getSelectStarLeftNum();
}

void GameEliminateState::execute(float dt) {
    m_stepTimer += dt;
    // Strictly more than one step gathered; at most one step a frame.
    if (!(m_stepTimer > kRemovalStep)) return;
    // Keeps the remainder instead of zeroing: 0.06 s gathered leaves 0.01. A frame of 0.2 s
    // removes one tile and leaves 0.15 for the following frames.
    m_stepTimer -= kRemovalStep;
    removeNextTile();
    // The columns may pack only when the list is empty and the last tile has finished dying. Until
    // then steps go on firing, so clearSelectStars() is also called with an empty selection.
    if (m_board->getSelectStarLeftNum() == 0 && m_board->isEliminateFinish()) m_board->setVerticalState();
}

void GameEliminateState::removeNextTile() {
    engine::AudioEngine::getInstance()->playEffect("music/pang.mp3");
    m_board->clearSelectStars();
}

void GameEliminateState::exit() {
    if (m_count >= kPraiseFrom) m_board->getScreen()->CongratsOnNumBlocks(m_count);
}

// --- 3 vertical, 4 horizontal

void GameVerticalState::enter() {
    m_board->setVerticalMove();
    // Runs after the packing, because a refill has to see which cells are still empty.
    afterPacking();
    m_board->getScreen()->OnCloseTouch();
}

void GameVerticalState::execute(float) {
    if (m_board->isVerticalFinish()) m_board->setHorizontalMove();
}

void GameHorizontalState::enter() { m_board->getScreen()->OnCloseTouch(); }

void GameHorizontalState::execute(float) {
    // The same rest test as in the vertical state, here for the sideways moves.
    if (m_board->isVerticalFinish()) m_board->changeStateTo(FruitBoard::kRunning);
}

// --- 5 over, 6 pass

void GameLevelEndState::enter() {
    m_board->getScreen()->OnCloseTouch();
    data()->setIntiating(false);
    m_count = m_board->getLeftStarNum();
    m_done = false;
    m_board->getScreen()->getPopupScore(m_count);
    m_stepTimer = m_startTimer = m_endTimer = 0.0f;
}

void GameLevelEndState::execute(float dt) {
    m_startTimer += dt;
    if (m_startTimer < kLevelEndDelay) return;
    m_stepTimer += dt;
    if (m_stepTimer < kRemovalStep) return;
    m_stepTimer -= kRemovalStep;
    // Measured before this step's clearing, so the tile cleared now counts at the next step at the
    // earliest. With no tiles left on entry, 0 equals 0 and the first step already sets m_done.
    const int cleared = m_count - m_board->getLeftStarNum();
    if (!m_done) {
        beforeClearingStep();
        m_board->clearStarsOneByOne();
    }
    if (cleared != m_count) return;
    m_done = true;
    // Only frames on which a step fired count towards the end wait.
    m_endTimer += dt;
    // At 60 frames a second a step frame adds about 0.017 s, so 0.3 s takes about 18 steps,
    // roughly 0.9 s of real time.
    if (m_endTimer >= kLevelEndWait) finish();
}

void GameLevelEndState::exit() { m_board->setNumblocks(); }

void GameOverState::finish() {
    // Saves the emptied sheet before the board moves on.
    exit();
    m_board->getScreen()->hideleftscore();
    m_board->gotoGoonLayer();
}

void GamePassLevelState::finish() {
    exit();
    // The screen, the board and this state may be released in this call.
    m_board->gotoNextLevel2();
}
