#pragma once

#include <optional>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/ui/KeyboardTargets.h"

namespace desktop {

// Keyboard play over whatever the running screen offers (the targets of
// engine::collectTouchTargets): a focus ring over buttons and a cursor
// over a board's cells, one focus at a time.
//
// The arrow keys move the focus to the nearest target in their direction
// (so over a board they step cell by cell, and off its edge onto a button
// beside it). Tab and Shift+Tab go through the stops in reading order: the
// board as one stop (the cursor where it was), then each button. Enter or
// Space presses: the host touches the focused target's centre, as a finger
// would. The focus hides when the mouse is used; the next key only shows it
// again where it was. The focus is kept as a point, not a target: when the
// screen changes (tiles fall, a button goes) it lands on the target of the
// same kind nearest that point. A cursor whose board is not offered (a popup
// covers it, the next level's board is not there yet) shows nothing and
// waits; the next key only brings the ring to the nearest button.
class KeyboardFocus {
public:
    enum class Key { Up, Down, Left, Right, Next, Previous, Press };

    // Returns the world point to touch for Press (when a target is focused
    // and shown), nothing otherwise.
    std::optional<engine::Vec2> key(Key key, const std::vector<engine::TouchTarget>& targets);
    void mouseUsed() { shown_ = false; }

    bool isShown() const { return shown_; }
    // The focused target among these, or -1 (hidden, or nothing to focus).
    int focusedIndex(const std::vector<engine::TouchTarget>& targets) const;

private:
    int resolve(const std::vector<engine::TouchTarget>& targets) const;
    int firstFocus(const std::vector<engine::TouchTarget>& targets) const;
    // The cell a Tab onto the board lands on: where the cursor last was, else
    // the board's middle; -1 without cells.
    int boardStopOf(const std::vector<engine::TouchTarget>& targets) const;
    void focusOn(const engine::TouchTarget& target);

    bool shown_ = false;
    bool hasPoint_ = false;
    engine::Vec2 point_;
    bool onCell_ = false;
    // Where the cursor last was on a board, to come back to with Tab.
    bool hasCellPoint_ = false;
    engine::Vec2 cellPoint_;
};

}  // namespace desktop
