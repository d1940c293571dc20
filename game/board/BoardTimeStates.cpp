/*
 * Holds the timed board's departures from the classic states: the order of sound and removal, the
 * refill after packing, and the leftover count sent to the screen.
 */
#include "game/board/BoardTimeStates.h"

#include "engine/audio/AudioEngine.h"
#include "game/board/BoardScreen.h"
#include "game/board/FruitBoard.h"

void GameEliminateTimeState::removeNextTile() {
    m_board->clearSelectStars();
    engine::AudioEngine::getInstance()->playEffect("music/pang.mp3");
}

void GameVerticalTimeState::afterPacking() { m_board->setNewSpawn(); }

void GameOverTimeState::beforeClearingStep() { m_board->getScreen()->displayLeftScore(tilesAtEntry()); }

void GamePassLevelTimeState::enter() {
    // The base entry comes first because it sets the count that tilesAtEntry() returns.
    GamePassLevelState::enter();
    m_board->getScreen()->displayLeftScore(tilesAtEntry());
}

void GamePassLevelTimeState::beforeClearingStep() { m_board->getScreen()->displayLeftScore(tilesAtEntry()); }
