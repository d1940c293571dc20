#pragma once

#include "hosts/desktop/window/WindowFrame.h"

namespace engine {
class GLView;
}

namespace desktop {

class AdHost;

// Turns the mouse into the finger: button down / motion / up become touch
// began / moved / ended with id 0, in frame pixels (y down). The advert host
// sees every touch first and keeps the ones that fall on its overlays. A
// press on the border around the frame (a window of another shape) is no
// touch; a touch that began on the frame follows the pointer anywhere.
class InputRouter {
public:
    InputRouter(AdHost& ads, engine::GLView& view) : ads_(ads), view_(view) {}

    // Window size in the mouse's units and the drawable size in pixels (they
    // differ on high-density screens and while a resize settles), and where
    // the frame sits in the drawable.
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, const FrameRect& frame);

    void mouseDown(float windowX, float windowY);
    void mouseMoved(float windowX, float windowY);
    void mouseUp(float windowX, float windowY);
    // The same in frame pixels (y down), for the automatic player.
    void pressAt(float frameX, float frameY);
    void moveTo(float frameX, float frameY);
    void releaseAt(float frameX, float frameY);
    // Escape: closes a shown advert, else the game's back key.
    void backKey();
    // The window lost the pointer (focus loss): a touch in progress is cancelled.
    void cancelTouch();

    bool gameHasTouch() const { return gameTouch_; }

private:
    void toFrame(float windowX, float windowY, float& frameX, float& frameY) const;

    AdHost& ads_;
    engine::GLView& view_;
    float scaleX_ = 1, scaleY_ = 1;
    FrameRect frame_;
    float frameWidth_ = 1, frameHeight_ = 1;
    bool pressed_ = false;
    bool gameTouch_ = false;
};

}  // namespace desktop
