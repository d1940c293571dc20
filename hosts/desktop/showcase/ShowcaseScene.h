#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchTargets.h"

namespace engine {
class Armature;
class LabelBMFont;
class Scene;
}  // namespace engine

namespace desktop {

class ShowcaseTile;

// A scene made only of the game's real assets and the engine, shown until
// the game's own screens exist: the classic HUD, a 10 x 10 board of fruit
// that drops in and bounces, labels in both bitmap fonts and one popup.
// Touching a tile makes it die with a burst and a sound; a new one drops in.
// It answers the automatic player with its idle tiles.
class ShowcaseScene : public engine::Layer, public engine::TouchTargetSource {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;

    static engine::Scene* scene();
    static ShowcaseScene* create();
    // The animation projects and sounds the game registers at start.
    static void registerAssets();

    ~ShowcaseScene() override;
    bool init() override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The idle tiles, one cell-sized rectangle each, kind "tile".
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    // The tile in the cell at a world point, or -1.
    int cellAt(const engine::Vec2& world) const;
    bool touchTile(int cell);
    int liveTiles() const;

private:
    ShowcaseScene() = default;
    void buildHud();
    void buildBoard();
    void buildLabels();
    void openPopup();
    void dropTile(int cell, float delay, bool fromTop);
    engine::Vec2 cellCentre(int cell) const;
    void buildBurstLayers();
    void burst(const engine::Vec2& at, int kind);

    engine::Vec2 visibleOrigin_;
    engine::Vec2 visibleSize_;
    engine::Vec2 boardOrigin_;  // lower-left corner of cell (0, 0)
    float cellSize_ = 60;
    engine::Armature* hud_ = nullptr;
    engine::LabelBMFont* scoreLabel_ = nullptr;
    engine::LabelBMFont* infoLabel_ = nullptr;
    engine::Node* burstLayers_[5] = {};                 // one particle batch per fruit kind
    std::vector<std::unique_ptr<ShowcaseTile>> tiles_;  // by cell, row-major from the bottom row
    std::vector<std::unique_ptr<ShowcaseTile>> dying_;
    int score_ = 0;
    unsigned seed_ = 12345u;
};

}  // namespace desktop
