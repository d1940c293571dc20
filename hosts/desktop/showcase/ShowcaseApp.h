#pragma once

#include "engine/app/Application.h"

namespace desktop {

// The application the desktop program runs until the game's own screens
// exist: it sets the game's design resolution and registers its animation
// projects and sounds, then opens the showcase scene.
class ShowcaseApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace desktop
