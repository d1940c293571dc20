/*
 * Copies the visible rectangle and the game data's layout values into a plain frame, from which
 * the board geometry is computed without asking the engine.
 */
#include "game/board/BoardFrameReader.h"

#include "engine/scene/Director.h"
#include "game/data/OrchardPopManager.h"

BoardFrame readBoardFrame() {
    const engine::Director* director = engine::Director::getInstance();
    const OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    BoardFrame frame;
    frame.visibleWidth = director->getVisibleSize().width;
    frame.originX = director->getVisibleOrigin().x;
    frame.originY = director->getVisibleOrigin().y;
    frame.bottomHeight = data->getBottomHeight();
    frame.screenClass = data->getResLabel();
    return frame;
}

// Reads the frame again on each call, so the result reflects the values held now.
BoardGeometry currentBoardGeometry(BoardShape shape) { return BoardGeometry(shape, readBoardFrame()); }
