#pragma once
// How a fruit tile walks to its destination, one frame at a time.
//
// A move rule has a horizontal speed and vertical speeds that depend on the
// vertical distance D still to go (tables tested from the largest D down,
// first match wins), so far tiles move slowly and speed up as they come
// close. A step never overshoots: a coordinate that would pass its
// destination stops on it. A tile counts as arrived only at the start of a
// step that finds it on its destination (both coordinates within
// FLT_EPSILON); that step does not move it.
//
// A motion policy is the set of rules of one tile class, plus whether it
// bounces when it lands.
#include "game/board/rules/BoardGeometry.h"

struct SpeedStep {
    float minDistance;
    float speed;
};

struct SpeedTable {
    const SpeedStep* steps;
    int count;  // the last step has minDistance 0
    float speedFor(float distance) const;
};

struct MoveRule {
    float horizontalSpeed;
    SpeedTable towardsHigher;  // destination above the tile
    SpeedTable towardsLower;   // destination below the tile
};

struct MoveStep {
    BoardPoint position;
    bool arrived;
};

MoveStep stepTowards(const MoveRule& rule, BoardPoint position, BoardPoint destination, float dt);

struct TileMotionPolicy {
    MoveRule dropIn;
    MoveRule fall;
    MoveRule sideways;
    // Classic tiles play a landing bounce after falling in and after a fall.
    bool bounces;
    // Speed scale set after every one-shot movement is played; 0 keeps the
    // node's own (the classic tile keeps 2.0).
    float playSpeedScale;
};

const TileMotionPolicy& classicTileMotion();
const TileMotionPolicy& timedTileMotion();
