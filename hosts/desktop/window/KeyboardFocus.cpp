#include "hosts/desktop/window/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace desktop {

namespace {

using engine::Rect;
using engine::TouchTarget;
using engine::Vec2;

float distanceSquared(const Vec2& a, const Vec2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

int nearest(const std::vector<TouchTarget>& targets, const Vec2& point, bool cellsOnly) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (cellsOnly && !engine::isBoardCell(targets[i])) continue;
        const float d = distanceSquared(targets[i].centre(), point);
        if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

// The target an arrow leads to: the closest ahead, where being off the
// arrow's line costs twice as much as being far along it.
int inDirection(const std::vector<TouchTarget>& targets, int from, float dx, float dy) {
    const Vec2 origin = targets[static_cast<size_t>(from)].centre();
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 c = targets[i].centre();
        const float along = (c.x - origin.x) * dx + (c.y - origin.y) * dy;
        const float across = std::fabs((c.x - origin.x) * dy - (c.y - origin.y) * dx);
        if (along <= 0.5f) continue;
        const float cost = along + 2 * across;
        if (cost < bestCost) best = static_cast<int>(i), bestCost = cost;
    }
    return best;
}

// Tab stops in reading order: the board (its cell nearest `cellPoint`) first,
// then the buttons from the top row down, left to right within a row.
std::vector<int> tabStops(const std::vector<TouchTarget>& targets, int boardStop) {
    std::vector<int> buttons;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!engine::isBoardCell(targets[i])) buttons.push_back(static_cast<int>(i));
    }
    std::stable_sort(buttons.begin(), buttons.end(), [&targets](int a, int b) {
        const Rect& ra = targets[static_cast<size_t>(a)].area;
        const Rect& rb = targets[static_cast<size_t>(b)].area;
        // One row: the centres lie within half the smaller height.
        const float rowTolerance = 0.5f * std::min(ra.size.height, rb.size.height);
        if (std::fabs(ra.getMidY() - rb.getMidY()) > rowTolerance) return ra.getMidY() > rb.getMidY();
        return ra.getMidX() < rb.getMidX();
    });
    std::vector<int> stops;
    if (boardStop >= 0) stops.push_back(boardStop);
    stops.insert(stops.end(), buttons.begin(), buttons.end());
    return stops;
}

}  // namespace

int KeyboardFocus::resolve(const std::vector<TouchTarget>& targets) const {
    if (targets.empty()) return -1;
    if (!hasPoint_) return firstFocus(targets);
    // The same kind of target first, so the cursor stays on the board while
    // tiles move under it, and the ring stays on the buttons.
    int found = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (engine::isBoardCell(targets[i]) != onCell_) continue;
        const float d = distanceSquared(targets[i].centre(), point_);
        if (d < bestDistance) found = static_cast<int>(i), bestDistance = d;
    }
    // A cursor whose board is gone for now (covered by a popup, or between
    // levels) waits: it does not jump onto a button by itself.
    if (found < 0 && onCell_) return -1;
    return found >= 0 ? found : nearest(targets, point_, false);
}

int KeyboardFocus::boardStopOf(const std::vector<TouchTarget>& targets) const {
    if (hasCellPoint_) return nearest(targets, cellPoint_, true);
    Rect board;
    bool any = false;
    for (const TouchTarget& t : targets) {
        if (!engine::isBoardCell(t)) continue;
        board = any ? board.unionWithRect(t.area) : t.area;
        any = true;
    }
    return any ? nearest(targets, board.getCenter(), true) : -1;
}

int KeyboardFocus::firstFocus(const std::vector<TouchTarget>& targets) const {
    const std::vector<int> stops = tabStops(targets, boardStopOf(targets));
    return stops.empty() ? -1 : stops.front();
}

void KeyboardFocus::focusOn(const TouchTarget& target) {
    hasPoint_ = true;
    point_ = target.centre();
    onCell_ = engine::isBoardCell(target);
    if (onCell_) {
        hasCellPoint_ = true;
        cellPoint_ = point_;
    }
}

int KeyboardFocus::focusedIndex(const std::vector<TouchTarget>& targets) const {
    return shown_ ? resolve(targets) : -1;
}

std::optional<Vec2> KeyboardFocus::key(Key key, const std::vector<TouchTarget>& targets) {
    int current = resolve(targets);
    if (current < 0 && hasPoint_ && !targets.empty()) {
        // The waiting cursor: a key brings the ring to the nearest button
        // (a popup's, when one covers the board) and does nothing more.
        current = nearest(targets, point_, false);
        shown_ = false;
    }
    if (current < 0) return std::nullopt;
    if (!shown_) {
        // The first key after the mouse only shows where the focus is.
        shown_ = true;
        focusOn(targets[static_cast<size_t>(current)]);
        return std::nullopt;
    }
    int next = current;
    switch (key) {
        case Key::Up:
            next = inDirection(targets, current, 0, 1);
            break;
        case Key::Down:
            next = inDirection(targets, current, 0, -1);
            break;
        case Key::Left:
            next = inDirection(targets, current, -1, 0);
            break;
        case Key::Right:
            next = inDirection(targets, current, 1, 0);
            break;
        case Key::Next:
        case Key::Previous: {
            const std::vector<int> stops = tabStops(targets, boardStopOf(targets));
            auto at = std::find(stops.begin(), stops.end(), current);
            if (at == stops.end()) at = stops.begin();  // on the board: its stop
            const long n = static_cast<long>(stops.size());
            long position = at - stops.begin();
            position = (position + (key == Key::Next ? 1 : n - 1)) % n;
            next = stops[static_cast<size_t>(position)];
            break;
        }
        case Key::Press:
            focusOn(targets[static_cast<size_t>(current)]);
            return targets[static_cast<size_t>(current)].centre();
    }
    if (next >= 0) focusOn(targets[static_cast<size_t>(next)]);
    return std::nullopt;
}

}  // namespace desktop
