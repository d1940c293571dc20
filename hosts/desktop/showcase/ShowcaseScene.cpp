/*
 * Builds the showcase from armatures, labels and particle layers, then runs a touch loop on its
 * board. init() stores the visible area first, because the builders place their nodes from it, and
 * enables touches last. A touch goes from onTouchesEnded() through cellAt() to touchTile(), which
 * moves the tile from tiles_ to dying_ and starts its death; afterwards the tile is destroyed and
 * dropTile() refills the cell. A null slot in tiles_ therefore means an empty cell, and code that
 * reads the board has to allow for it.
 */
#include "hosts/desktop/showcase/ShowcaseScene.h"

#include <algorithm>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Sprite.h"
#include "hosts/desktop/showcase/ShowcaseBurst.h"
#include "hosts/desktop/showcase/ShowcaseTile.h"
#include "hosts/desktop/measurement/StartupTrace.h"

namespace desktop {

namespace {
constexpr int kPopupTag = 42;
const char* const kBurstSound = "music/pop.mp3";
}  // namespace

engine::Scene* ShowcaseScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (ShowcaseScene* layer = ShowcaseScene::create()) scene->addChild(layer);
    return scene;
}

ShowcaseScene* ShowcaseScene::create() { return engine::initAndAutorelease(new ShowcaseScene()); }

// init() asks for armatures by name and loads no project itself, so the projects have to be
// registered before the scene is created.
void ShowcaseScene::registerAssets() {
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
    armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
    armatures->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
    traceStartup("armatures registered");
    auto* audio = engine::AudioEngine::getInstance();
    traceStartup("audio opened");
    for (const char* effect :
         {"music/coin.mp3", "music/contnuousMatch.mp3", "music/nice.mp3", "music/pretty.mp3", "music/amazing.mp3"}) {
        audio->preloadEffect(effect);
    }
    audio->preloadEffect(kBurstSound);
    audio->setEffectsVolume(1.0f);
}

// Defaulted here, where ShowcaseTile is a complete type, as deleting through unique_ptr needs.
// Members are destroyed before the Layer base, so the tiles detach their armatures while this node
// still exists.
ShowcaseScene::~ShowcaseScene() = default;

bool ShowcaseScene::init() {
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    visibleOrigin_ = origin;
    visibleSize_ = engine::Vec2(visible.width, visible.height);

    if (engine::Sprite* background = engine::Sprite::create("bg_back.jpg")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(origin);
        const engine::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            background->setScale(visible.width / size.width, visible.height / size.height);
        }
        addChild(background, 0);
    }
    buildHud();
    buildBoard();
    buildLabels();
    buildBurstLayers();
    openPopup();
    setTouchEnabled(true);
    return true;
}

void ShowcaseScene::buildHud() {
    hud_ = engine::Armature::create("scenenormal");
    if (hud_ == nullptr) return;
    const engine::Size box = hud_->getContentSize();
    float scale = 1;
    // The smaller ratio keeps the whole HUD visible in its own proportions: a 640 x 960 box in a
    // 640 x 1136 area gets min(1, 1.18) = 1.
    if (box.width > 0 && box.height > 0) scale = std::min(visibleSize_.x / box.width, visibleSize_.y / box.height);
    hud_->setScale(scale);
    hud_->setPosition(visibleOrigin_ + visibleSize_ * 0.5f);
    hud_->getAnimation()->setSpeedScale(0.6f);
    hud_->getAnimation()->play("blockscene2");
    addChild(hud_, 0);
}

void ShowcaseScene::buildBoard() {
    // The classic board: 0.96 of the visible width (0.9 on screens squarer
    // than 1.4 : 1), its bottom 430 design points below the visible centre
    // (the HUD canvas leaves that band free).
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    const float ratio = frame.width > 0 ? frame.height / frame.width : 0;
    // A 768 x 1024 frame has ratio 1.33 and gets 0.9; 640 x 960 has 1.5 and gets 0.96. A frame
    // wider than high, or one without a width, also gets 0.96.
    const float widthShare = ratio >= 1.0f && ratio < 1.4f ? 0.9f : 0.96f;
    cellSize_ = visibleSize_.x * widthShare / kColumns;
    const engine::Vec2 centre = visibleOrigin_ + visibleSize_ * 0.5f;
    boardOrigin_ = engine::Vec2(centre.x - cellSize_ * kColumns / 2, centre.y - 430.0f);
    // dropTile() indexes these slots and reads cellSize_ and boardOrigin_, so all three come
    // first. The delay grows with row and column: cell 23 waits 0.06 + 0.03 = 0.09 s.
    tiles_.resize(kColumns * kRows);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        dropTile(cell, 0.03f * static_cast<float>(cell / kColumns) + 0.01f * static_cast<float>(cell % kColumns), true);
    }
}

void ShowcaseScene::buildLabels() {
    const engine::Vec2 centre = visibleOrigin_ + visibleSize_ * 0.5f;
    engine::Vec2 scoreAt(centre.x, visibleOrigin_.y + visibleSize_.y - 60);
    // Without the HUD or its score bone the label stays 60 below the top edge. The bone's box is
    // in the HUD's own space, so the conversion brings in the HUD's scale and position, which
    // buildHud() must have set.
    if (hud_ != nullptr) {
        if (engine::Bone* box = hud_->getBone("box_score")) {
            const engine::Rect rect = box->getDisplayBoundingBox();
            const engine::Vec2 local(rect.getMidX(), rect.getMidY());
            scoreAt = hud_->convertToWorldSpace(local);
        }
    }
    scoreLabel_ = engine::LabelBMFont::create("0", "gold_big.fnt");
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setPosition(scoreAt);
        scoreLabel_->setScale(1.25f);
        addChild(scoreLabel_, 2);
    }
    infoLabel_ = engine::LabelBMFont::create("Touch a fruit", "018.fnt");
    if (infoLabel_ != nullptr) {
        infoLabel_->setPosition(engine::Vec2(centre.x, scoreAt.y - 140));
        infoLabel_->setScale(1.2f);
        addChild(infoLabel_, 2);
    }
}

void ShowcaseScene::openPopup() {
    engine::Armature* popup = engine::Armature::create("scene_popup");
    if (popup == nullptr) return;
    popup->setPosition(visibleOrigin_ + visibleSize_ * 0.5f);
    popup->getAnimation()->play("popup5_1");
    addChild(popup, 3, kPopupTag);
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                              engine::CallFunc::create([popup] { popup->removeFromParent(); })));
}

engine::Vec2 ShowcaseScene::cellCentre(int cell) const {
    // Cell 23 is row 2, column 3; with cells of 60 its centre lies (210, 150) from the board's
    // corner. cellAt() is the inverse.
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    return boardOrigin_ + engine::Vec2((column + 0.5f) * cellSize_, (row + 0.5f) * cellSize_);
}

void ShowcaseScene::dropTile(int cell, float delay, bool fromTop) {
    // A linear congruential step that relies on unsigned wrap-around. The fixed starting seed
    // repeats the same fruits in each run: with 32 bits, 12345 becomes 3554416254, the shift gives
    // 54236, and 54236 % 5 + 1 makes the first fruit kind 2.
    seed_ = seed_ * 1103515245u + 12345u;
    const int kind = static_cast<int>((seed_ >> 16) % 5) + 1;
    const engine::Vec2 centre = cellCentre(cell);
    const float top = visibleOrigin_.y + visibleSize_.y + cellSize_;
    // From the top, a tile starts at least one cell above the visible area and at least 15 cells
    // above its own centre, so upper rows get a long fall too.
    const engine::Vec2 from(centre.x, fromTop ? std::max(top, centre.y + cellSize_ * 15) : centre.y + cellSize_);
    tiles_[cell].reset(ShowcaseTile::create(this, kind, centre, cellSize_, from, delay));
}

int ShowcaseScene::cellAt(const engine::Vec2& world) const {
    const engine::Vec2 local = world - boardOrigin_;
    // Checked before the casts, which round towards zero and would put a point half a cell left of
    // the board in column 0.
    if (local.x < 0 || local.y < 0) return -1;
    const int column = static_cast<int>(local.x / cellSize_);
    const int row = static_cast<int>(local.y / cellSize_);
    if (column >= kColumns || row >= kRows) return -1;
    return row * kColumns + column;
}

bool ShowcaseScene::touchTile(int cell) {
    if (cell < 0 || cell >= static_cast<int>(tiles_.size())) return false;
    ShowcaseTile* tile = tiles_[cell].get();
    if (tile == nullptr || !tile->isIdle()) return false;
    burst(tile->cellCentre(), tile->kind());
    engine::AudioEngine::getInstance()->playEffect(kBurstSound);
    score_ += 5;
    if (scoreLabel_ != nullptr) scoreLabel_->setString(std::to_string(score_));
    // Ownership moves to dying_ before the death starts, which empties the cell at once: a second
    // touch finds null, while the tile lives on until its movement ends.
    dying_.push_back(std::move(tiles_[cell]));
    tile->die([this, tile, cell] {
        // Keep the dead tile until the next frame: its armature is still
        // inside its own movement callback.
        runAction(engine::CallFunc::create([this, tile, cell] {
            auto found = std::find_if(dying_.begin(), dying_.end(), [tile](const auto& t) { return t.get() == tile; });
            if (found != dying_.end()) dying_.erase(found);
            // Refills only a cell that is still empty, so a tile already there is not replaced.
            if (tiles_[cell] == nullptr) dropTile(cell, 0.3f, true);
        }));
    });
    return true;
}

void ShowcaseScene::buildBurstLayers() {
    for (int kind = 1; kind <= 5; ++kind) {
        engine::Node* layer = engine::ParticleBatchNode::create(ShowcaseBurst::textureFor(kind), 500);
        // A plain node stands in when the batch cannot be made, so bursts still have a parent,
        // only without the shared draw call.
        if (layer == nullptr) layer = engine::Node::create();
        addChild(layer, 999);
        burstLayers_[kind - 1] = layer;
    }
}

void ShowcaseScene::burst(const engine::Vec2& at, int kind) {
    // The range check protects the array index; the fallback for unknown kinds in ShowcaseBurst
    // would come too late for it.
    if (kind >= 1 && kind <= 5) ShowcaseBurst::emit(burstLayers_[kind - 1], at, kind);
}

// Counts dropping and bouncing tiles as well as idle ones; dying tiles have already left tiles_.
int ShowcaseScene::liveTiles() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const auto& t) { return t != nullptr; }));
}

void ShowcaseScene::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    const engine::Size cell(cellSize_, cellSize_);
    for (size_t index = 0; index < tiles_.size(); ++index) {
        const ShowcaseTile* tile = tiles_[index].get();
        if (tile == nullptr || !tile->isIdle()) continue;
        const engine::Vec2 corner = tile->cellCentre() - engine::Vec2(cellSize_ / 2, cellSize_ / 2);
        // Column first, then row: index 23 becomes "tile 3,2".
        const std::string label = "tile " + std::to_string(index % kColumns) + "," + std::to_string(index / kColumns);
        targets.push_back({engine::Rect(corner, cell), label, "tile"});
    }
}

void ShowcaseScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // A touch outside the board arrives as -1, which touchTile() refuses.
    for (engine::Touch* touch : touches) touchTile(cellAt(touch->getLocation()));
}

}  // namespace desktop
