#pragma once
// What a phone host's GL thread drives, in the order a phone calls it: a GL
// surface is created (the first one starts the application, every later
// one rebuilds the GL resources of the lost context), frames are drawn,
// touches and the back key arrive between frames, and the activity pauses
// and resumes. All of it runs on the GL thread, which is the game thread.
//
// Frames take their step from a steady clock: the first frame steps 0, a
// frame after a stall (or a pause) steps at most kLongestStep, so a stalled
// device never teleports the game.
namespace engine {

class PhoneSurface {
public:
    static constexpr double kLongestStep = 0.25;

    // True while no surface has started the application (the director has
    // no frame size yet). The first surface then calls startFirstSurface and
    // creates and runs the application; later ones call restoreSurface.
    static bool isFirstSurface();
    // Sets the shared view's frame size and puts the GLES2 renderer and
    // the default GL state on the current context.
    static void startFirstSurface(int width, int height);
    // After the host recreated the GL context.
    static void restoreSurface();

    static void drawFrame();

    // The application's background / foreground callbacks, each at most
    // once in a row (a phone may report a pause twice).
    static void pause();
    static void resume();
    static bool isPaused();
};

}  // namespace engine
