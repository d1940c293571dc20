#pragma once
// One tile chosen for removal, in the board's list of them.
class FruitTile;

struct SelectStar {
    int row;
    int col;
    FruitTile* tile;  // not owned: a child of the screen
};

// The timed board's list has the same records.
using SelectStarTime = SelectStar;
