/*
 * Turns a key into a focus change or a tap, and tells the host what to outline. The focus lives in
 * focus_ between calls, but the targets are collected afresh in each call, so an index means
 * something only against the list taken in that same call.
 */
#include "hosts/desktop/window/KeyboardPlayer.h"

#include <vector>

#include "engine/scene/Director.h"
#include "engine/ui/KeyboardTargets.h"
#include "hosts/desktop/window/FocusOverlay.h"
#include "hosts/desktop/window/InputRouter.h"

namespace desktop {

bool KeyboardPlayer::key(KeyboardFocus::Key key) {
    const std::vector<engine::TouchTarget> targets = engine::collectKeyboardTargets();
    const bool wasShown = focus_.isShown();
    const int before = focus_.focusedIndex(targets);
    const std::optional<engine::Vec2> press = focus_.key(key, targets);
    if (press) {
        const engine::Vec2 frame = engine::Director::getInstance()->convertToUI(*press);
        input_.pressAt(frame.x, frame.y);
        input_.releaseAt(frame.x, frame.y);
        return true;
    }
    // Both indices come from one list, so a difference means the key moved the focus. A key that
    // changes neither visibility nor index returns false.
    return focus_.isShown() != wasShown || focus_.focusedIndex(targets) != before;
}

std::optional<engine::TouchTarget> KeyboardPlayer::focusedTarget() const {
    if (!focus_.isShown()) return std::nullopt;
    const std::vector<engine::TouchTarget> targets = engine::collectKeyboardTargets();
    const int focused = focus_.focusedIndex(targets);
    if (focused < 0) return std::nullopt;
    return targets[static_cast<size_t>(focused)];
}

void KeyboardPlayer::draw(const engine::Mat4& worldToViewport) const {
    if (const std::optional<engine::TouchTarget> focused = focusedTarget())
        drawKeyboardFocus(*focused, worldToViewport);
}

}  // namespace desktop
