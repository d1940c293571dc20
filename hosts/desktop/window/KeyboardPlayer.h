#pragma once

#include "hosts/desktop/window/KeyboardFocus.h"

namespace engine {
class Mat4;
}

namespace desktop {

class InputRouter;

// The keys a player uses instead of the finger, between the window's key
// events and the game: each key asks the running screen what can be reached
// now (engine::collectKeyboardTargets), moves the focus, and a press touches
// the focused target's centre through the InputRouter, the mouse's own path
// (adverts first, then the game), so the screen cannot tell it from a finger.
class KeyboardPlayer {
public:
    explicit KeyboardPlayer(InputRouter& input) : input_(input) {}

    // Returns true when the key was used (the focus showed, moved or pressed).
    bool key(KeyboardFocus::Key key);
    void mouseUsed() { focus_.mouseUsed(); }
    bool isShown() const { return focus_.isShown(); }
    // What the ring or cursor is on now (nothing while hidden).
    std::optional<engine::TouchTarget> focusedTarget() const;

    // The ring or cursor over the focused target, in the scene's projection.
    void draw(const engine::Mat4& worldToViewport) const;

private:
    InputRouter& input_;
    KeyboardFocus focus_;
};

}  // namespace desktop
