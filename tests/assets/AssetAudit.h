#pragma once
// Loads every named asset through the engine's own loaders from the current
// resources root and collects one readable line per problem, naming the asset.
#include <string>
#include <vector>

namespace assetcheck {

class AssetAudit {
public:
    // Registers the three animation projects like start-up does; the other checks need it.
    void registerProjects();
    // Projects, movements, bones (each with a non-empty box) and frames.
    void checkProjects();
    // Movements the code waits for really report completion.
    void checkCompletion();
    // The HUDs fill the 640 x 1136 canvas and keep their buttons above the board.
    void checkHudLayout();
    // Bones read once by the code stay put while later movements play.
    void checkStillBones();
    void checkParticles();
    void checkSounds();
    // The tips dictionary and every character the fonts must draw.
    void checkTexts();

    void runAll();
    const std::vector<std::string>& problems() const { return problems_; }
    std::string report() const;

private:
    void fail(const std::string& problem) { problems_.push_back(problem); }

    std::vector<std::string> problems_;
};

}  // namespace assetcheck
