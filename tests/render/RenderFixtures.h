#pragma once

#include <string>

// Writes, once per process, a small resources folder with the file names the
// render test scene loads (background, fruit sheet and project, both bitmap
// fonts, the character map, a star burst), drawn by code, so the reference
// image does not change when the game's art does. Returns its path.
std::string renderFixturesRoot();

// Makes the engine load from that folder for the life of the object.
class UseRenderFixtures {
public:
    UseRenderFixtures();
    ~UseRenderFixtures();

private:
    std::string previousRoot_;
};
