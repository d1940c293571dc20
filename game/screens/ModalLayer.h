#pragma once
// A popup that holds back every touch from what lies under it.
//
// The layer registers itself as a targeted handler that claims and swallows
// every touch, at its popup's priority (between -128 and -134, lower runs
// first); its menu is registered as a targeted swallowing handler just above
// that (a lower number), so only the popup's buttons react. The handler is
// registered when claimTouches() is called, also before the popup is on
// stage and whether or not its touch input is on; switching touch input on
// later keeps it targeted and swallowing at the same priority. Leaving the
// stage unregisters both handlers (the layer's and, with the menu leaving
// along, the menu's), so removing the popup is all a close needs.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Menu;
}

class ModalLayer : public engine::Layer {
public:
    // Every touch is claimed, so nothing under the popup sees it.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void registerWithTouchDispatcher() override;

    int getModalPriority() const { return modalPriority_; }

protected:
    ModalLayer() = default;

    void claimTouches(int priority);
    // A menu of the items at (0, 0), added at z, its handler at `priority`.
    engine::Menu* addModalMenu(const std::vector<engine::MenuItem*>& items, int z, int priority);
    // Removes the popup from its parent with clean-up (its handlers go with it).
    void close();
    // Closes the popup in place: its own handler is unregistered and its
    // children (the menu with its handler among them) are removed with
    // clean-up; the emptied layer stays in its parent and takes no touches.
    void emptyInPlace();

private:
    int modalPriority_ = -128;
};
