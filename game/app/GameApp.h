#pragma once
// The game's application object: one per process, created by the host's
// first GL surface (or the desktop program) and run by the engine.
//
// Start: the design resolution and the screen class / banner flag from the
// frame (ScreenLayout), 60 frames per second, the three animation projects,
// the sound preloads, the analytics start report, then the main menu.
// Background: no more frames, progress and the stamina clock saved (the
// return stamp only while the main menu shows). Foreground: frames again,
// and the main menu credits the time spent away.
#include "engine/app/Application.h"

class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
