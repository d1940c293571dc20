#pragma once
// "What may be touched now": a question an automatic player (the desktop
// demo, a test driving a screen) asks the running scene, so that it can play
// any screen without knowing its classes.
//
// A node that has something to touch also derives from TouchTargetSource and
// appends one TouchTarget per thing: a world rectangle (design points, y up;
// a point is a rectangle of size zero), a label for logs ("tile 3,4",
// "close") and a kind an automatic player may prefer or skip ("tile",
// "button"). It lists only what a player could touch at this moment: not
// what is covered by its own popup, not what is dying or disabled.
//
// collectTouchTargets walks a subtree depth-first (a parent before its
// children, children in their (z, arrival) order) and asks every visible
// node that answers; a hidden node (or one under a hidden
// parent) is not asked. Nothing is cached: each call asks again.
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

class Node;

struct TouchTarget {
    Rect area;
    std::string label;
    std::string kind;

    Vec2 centre() const { return area.getCenter(); }
};

class TouchTargetSource {
public:
    virtual ~TouchTargetSource() = default;
    virtual void appendTouchTargets(std::vector<TouchTarget>& targets) const = 0;
};

std::vector<TouchTarget> collectTouchTargets(const Node* root);
// Of the director's running scene; empty without one.
std::vector<TouchTarget> collectTouchTargetsOfRunningScene();

}  // namespace engine
