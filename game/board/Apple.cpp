/*
 * Binds the shared fruit tile to the classic board's shape and motion; create() hands out
 * auto-released tiles.
 */
#include "game/board/Apple.h"

#include "game/board/BoomApple.h"

Apple::Apple(int kind, BoomApple* board) : FruitTile(kind, board, kClassicBoard, classicTileMotion()) {}

Apple* Apple::create(int kind, BoomApple* board) {
    return engine::initAndAutorelease(new Apple(kind, board), [](Apple* tile) { return tile->init(kProject); });
}
