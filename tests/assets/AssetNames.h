#pragma once
// Every asset name the game's code loads, with the properties the code relies
// on (which movements it waits for, which bones it reads, which layout rules the
// HUDs must keep). Names are copied exactly as the code spells them.
#include <string>
#include <vector>

namespace assetcheck {

struct ProjectFile {
    const char* image;
    const char* frameList;
    const char* project;
};

struct ProjectNames {
    std::string name;
    std::vector<std::string> movements;
    std::vector<std::string> bones;
    // Movements whose completion the code waits for: they must not loop.
    std::vector<std::string> mustComplete;
    std::vector<std::string> looping;
};

// A HUD's buttons and labels must stay above the board's top edge.
struct HudRule {
    std::string project;
    std::string openingMovement;
    std::vector<std::string> bones;
    float lowestEdge;
};

// Bones whose rectangles the code reads once: they must not move while the listed
// movements play, measured against the setup pose or against the end of `reference`.
struct StillBones {
    std::string project;
    std::string reference;  // "" = the setup pose (rectangles read at creation)
    std::vector<std::string> movements;
    std::vector<std::string> bones;
};

struct FontNeed {
    std::string font;
    std::string characters;
};

const std::vector<ProjectFile>& projectFiles();
const std::vector<ProjectNames>& projects();
const std::vector<HudRule>& hudRules();
const std::vector<StillBones>& stillBones();
const std::vector<std::string>& fruitFrames();
const std::vector<std::string>& particleFiles();  // without ".plist"
const std::vector<std::string>& soundFiles();
const std::vector<std::string>& tipKeys();
const std::vector<FontNeed>& fontNeeds();

}  // namespace assetcheck
