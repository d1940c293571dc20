/*
 * Plays a game against the clock by joining HUD, board, item bar and level pictures. init() keeps
 * a fixed order: the HUD build fills the bone rectangles that place the labels and item numbers,
 * and the board is made after the objects its calls reach. From then on frames and the start of a
 * touch go to the board, while the end of a touch is looked up among the bones of the animation
 * list. setStart() starts the ticks of updateTime(), which finally closes touches and plays the
 * cover movement whose completion opens the result screen.
 */
#include "game/screens/GameSceneTime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/board/BoomAppleTime.h"
#include "game/data/OrchardPopManager.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/BoardCells.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/LevelPictures.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/Pauselayer.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/SceneCover.h"
#include "game/screens/ScreenRecipe.h"

namespace {

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

// The key of the clock's schedule. setStart(), updateTime() and isClockRunning() must use the same
// one, or the clock could be neither stopped nor queried.
const char* const kClockTick = "updateTime";
constexpr float kHudSpeed = 0.6f;
constexpr float kTimeBarSpeed = 0.35f;
constexpr float kCoverSpeed = 0.3f;
constexpr float kCoverOverscan = 0.2f;

// The HUD's height above the board's bottom, by screen class.
float hudHeight() { return data()->getResLabel() == 1 ? 870.0f : 860.0f; }

// Centres the text on a bone's rectangle. With the anchor in the middle, a label whose string
// grows, such as a score going from 0 to 12000, spreads evenly to both sides.
engine::LabelBMFont* addLabel(engine::Node* parent, const std::string& text, const char* font, const engine::Rect& box,
                              float scale) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(box.getCenter());
    label->setScale(scale);
    parent->addChild(label);
    return label;
}

// The bones of one node under a point of the node's parent, then those of
// the child nodes the hit bones carry.
void collectBones(const engine::Armature* node, const engine::Vec2& point, std::vector<std::string>& names) {
    // A point outside the node's box ends the search here, so neither its bones nor their child
    // nodes are tested.
    if (!node->getBoundingBox().containsPoint(point)) return;
    const engine::AffineTransform toParent = node->getNodeToParentTransform();
    for (const engine::Bone* bone : node->getBones()) {
        if (!toParent.apply(bone->getDisplayBoundingBox()).containsPoint(point)) continue;
        names.push_back(bone->getName());
        if (const engine::Armature* child = bone->getChildArmature()) {
            // Bone boxes are in the node's own space and are moved out to the parent's for the
            // test above. A child node measures against this node instead, so the point goes the
            // other way, through the inverse transform.
            collectBones(child, toParent.invert().apply(point), names);
        }
    }
}

}  // namespace

GameSceneTime::GameSceneTime() = default;

GameSceneTime::~GameSceneTime() = default;

GameSceneTime* GameSceneTime::create() { return engine::initAndAutorelease(new GameSceneTime()); }

engine::Scene* GameSceneTime::scene() { return ScreenRecipe::sceneWith(create()); }

std::string GameSceneTime::clockText(int seconds) {
    // The buffer is ample: the largest 32-bit int gives eight digits of minutes, a colon and two
    // digits of seconds. A negative value would print a minus sign (-1 gives "00:-1"), which
    // updateTime() avoids by testing for it first.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool GameSceneTime::init() {
    if (!engine::Layer::init()) return false;
    setTag(kTagTimedScreen);
    auto* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("music/1003.mp3", true);
    audio->playEffect("music/readygo.mp3");
    setTouchEnabled(false);
    // Must exist before buildHud(), which asks it for the four buttons of the menu.
    m_itemBar = std::make_unique<ItemBar>(*this, ItemBar::Style{false, false});

    ScreenRecipe::addBackground(this, "bg_back.jpg", 0, ScreenRecipe::Cover::FromOrigin);
    if (data()->getisBannerAdEnabled())
        PlatformInfo::showBannerAd();
    else
        PlatformInfo::hideBannerAd();
    PlatformInfo::loadAwardAd();
    data()->setAwardWatched(0);

    // Fills the box rectangles used below. If the HUD armature can't be opened they stay as they
    // were constructed, and m_menu stays null.
    buildHud();
    m_clockLabel = addLabel(this, clockText(kGameSeconds), "018.fnt", m_mainTimeClock, 0.85f);
    m_seconds = kGameSeconds;
    m_pictures = std::make_unique<LevelPictures>(*this, m_animations, LevelPictures::Style{3, true});
    m_pictures->createBatches();
    // The board's set-up and every refill draw from this seed.
    srand48(static_cast<long>(engine::Clock::now()));
    m_scoreLabel = addLabel(this, "", "gold_big.fnt", m_boxScore, 1.25f);
    data()->setGameclass(1);
    data()->setGameclassscore(0);
    // Goes through the same path as the board's reports, so the label made with an empty string
    // shows "0" before the first removal.
    onGuiEvent(GUI_EVENT_TIME_SCORE, 0, 0);
    m_itemBar->setDiamonds(data()->getNumBombs());
    m_itemBar->createNumbers(this, m_boxStarnum, m_boxBomb, m_boxPaint, m_boxRainbow);

    // The board receives this screen as its BoardScreen. Those methods use m_itemBar and
    // m_pictures without a null check, so both have to be in place before this line.
    m_board = BoomAppleTime::create(this);
    scheduleUpdate();
    // Cleared for the new game; updateTime() sets it to 1 when the time is up.
    data()->setTimeModeStart(0);
    addChild(SceneCover::create(), 0);
    OnCloseTouch();
    setIsBombing(false);
    setIsPainting(false);
    return true;
}

void GameSceneTime::buildHud() {
    engine::Armature* hud = ScreenRecipe::openWithMovement(this, "scenetime", "blockscene1", 0, nullptr);
    if (hud == nullptr) return;
    const float s = ScreenRecipe::scaleToFitVisible(hud);
    // Half of the height the scaled HUD leaves free, which centres it vertically. With a visible
    // height of 960, a scale of 1 and a HUD height of 860, the bottom height is (960 - 860) * 0.5
    // = 50.
    data()->setBottomHeight((ScreenRecipe::visibleRect().size.height - hudHeight() * s) * 0.5f);
    data()->setArmaScale(s);
    hud->setScale(s);
    hud->getAnimation()->setSpeedScale(kHudSpeed);
    // The HUD has to be the first entry, because getHud() returns the node at index 0.
    m_animations.pushBack(hud);
    m_boxScore = ScreenRecipe::boneRect(hud, "box_score");
    m_mainTimeBar = ScreenRecipe::boneRect(hud, "main_time_bar");
    m_mainTimeClock = ScreenRecipe::boneRect(hud, "main_time_clock");
    m_mainDiamond = ScreenRecipe::boneRect(hud, "main_diamond");
    m_boxBomb = ScreenRecipe::boneRect(hud, "box_bomb");
    m_boxPaint = ScreenRecipe::boneRect(hud, "box_paint");
    m_boxRainbow = ScreenRecipe::boneRect(hud, "box_rainbow");
    m_boxStarnum = ScreenRecipe::boneRect(hud, "box_starnum");

    // appendTouchTargets() names these buttons by position, so adding or moving one here needs the
    // same change in its list of names. The bone "box_rainbow" carries the refresh button.
    m_menu =
        engine::Menu::create(m_itemBar->createDiamondButton(m_mainDiamond), m_itemBar->createBombToggle(m_boxBomb),
                             m_itemBar->createPaintToggle(m_boxPaint), m_itemBar->createRefreshButton(m_boxRainbow));
    m_menu->setPosition(0, 0);
    addChild(m_menu, 0);

    m_timeBar = engine::Armature::create("scenetime_bar1");
    if (m_timeBar != nullptr) {
        ScreenRecipe::placeOnBone(m_timeBar, m_mainTimeBar, ScreenRecipe::Fit::Stretch);
        addChild(m_timeBar);
        m_timeBar->getAnimation()->setMovementEventCallFunc(
            ScreenRecipe::movementHandler(this, &GameSceneTime::animationEvent1));
        m_timeBar->getAnimation()->play("time2");
        m_timeBar->getAnimation()->setSpeedScale(kTimeBarSpeed);
        m_animations.pushBack(m_timeBar);
    }
    // One armature serves both ends of the game: "cover1" plays now, and updateTime() plays
    // "cover2" on the kept pointer. The handler is attached here once and reacts only to the
    // second.
    engine::Armature* cover = ScreenRecipe::openWithMovement(
        this, "scene_cover", "cover1", 2, ScreenRecipe::movementHandler(this, &GameSceneTime::animationEvent3));
    if (cover != nullptr) {
        ScreenRecipe::scaleToCoverVisible(cover, kCoverOverscan);
        cover->getAnimation()->setSpeedScale(kCoverSpeed);
        m_animations.pushBack(cover);
        m_coverNode = cover;
    }
}

void GameSceneTime::update(float dt) {
    if (m_board) m_board->onUpdate(dt);
}

void GameSceneTime::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Only the first of several simultaneous touches reaches the board.
    if (m_board && !touches.empty()) m_board->onClick(touches.front()->getLocation());
}

std::vector<std::string> GameSceneTime::bonesAt(const engine::Vec2& point) const {
    std::vector<std::string> names;
    for (const engine::Armature* node : m_animations) collectBones(node, point, names);
    return names;
}

void GameSceneTime::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || m_animations.empty()) return;
    // The HUD nodes are children of this layer, so the touch is brought into the layer's space,
    // the parent space collectBones() expects.
    const std::vector<std::string> bones = bonesAt(convertTouchToNodeSpace(touches.front()));
    const auto hit = [&bones](const char* name) { return std::find(bones.begin(), bones.end(), name) != bones.end(); };
    // Tested before "back_btn", so a point lying on both bones pauses and does not leave the game.
    if (hit("option_btn")) {
        addChild(Pauselayer::create(), 0);
    } else if (hit("back_btn")) {
        data()->SaveDataToLocal();
        SceneChanges::toMainMenu();
    }
}

void GameSceneTime::setStart() {
    schedule([this](float dt) { updateTime(dt); }, 1.0f, kClockTick);
    // Replaces "time2", which the bar has been playing since buildHud(), at the moment the clock
    // is scheduled.
    if (m_timeBar != nullptr) m_timeBar->getAnimation()->play("time1");
}

bool GameSceneTime::isClockRunning() const { return isScheduled(kClockTick); }

void GameSceneTime::updateTime(float) {
    // The value is shown first and lowered afterwards. Starting at 60, the first tick shows 01:00
    // again, the 61st shows 00:00 and leaves -1, and the 62nd enters this branch.
    if (m_seconds < 0) {
        OnCloseTouch();
        // Without this the branch would run again each second, restarting "cover2" and adding
        // another SceneCover.
        unschedule(kClockTick);
        if (m_coverNode != nullptr) m_coverNode->getAnimation()->play("cover2");
        data()->setTimeModeStart(1);
        addChild(SceneCover::create(), 0);
        return;
    }
    m_clockLabel->setString(clockText(m_seconds));
    --m_seconds;
    m_itemBar->refreshNumbers();
}

void GameSceneTime::animationEvent3(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // The same handler hears "cover1" end at the start of the game; the movement's name keeps that
    // from opening the result screen.
    if (!ScreenRecipe::completes(type, movement, "cover2")) return;
    OnCloseTouch();
    engine::Director::getInstance()->replaceScene(Resultlayer::scene());
}

void GameSceneTime::onBoardEvent(int code, int value, unsigned extra) {
    // The enum has int as its fixed underlying type, so the cast is valid for any code;
    // onGuiEvent() ignores those other than the score.
    onGuiEvent(static_cast<GUI_EVENT_TIME_TYPE>(code), value, extra);
}

void GameSceneTime::onGuiEvent(GUI_EVENT_TIME_TYPE code, int value, unsigned) {
    if (code == GUI_EVENT_TIME_SCORE && m_scoreLabel != nullptr) m_scoreLabel->setString(std::to_string(value));
}

void GameSceneTime::OnOpenTouch() {
    setTouchEnabled(true);
    if (m_menu) m_menu->setEnabled(true);
}

// Two switches are needed: the layer's flag governs the touches passed to the board and the HUD
// bones, while the menu takes its own input. The menu is null if the HUD could not be opened.
void GameSceneTime::OnCloseTouch() {
    setTouchEnabled(false);
    if (m_menu) m_menu->setEnabled(false);
}

void GameSceneTime::displayPainting(int row, int col, int kind) {
    if (Shadelayertime* picker = Shadelayertime::create(this, row, col, kind)) addChild(picker, 0);
}

void GameSceneTime::onItemPaint(int row, int col, int kind) {
    if (m_board) m_board->OnItemPaint(row, col, kind);
}

engine::Rect GameSceneTime::getCellRect(int row, int col) {
    // Without a board the caller gets a default-constructed rectangle.
    return m_board ? BoardCells::cellRect(*m_board, row, col) : engine::Rect();
}

void GameSceneTime::refreshBoard() {
    if (m_board) m_board->OnItemRefresh();
}

void GameSceneTime::openBuyOffer() { addChild(Buylayer::create(), 9); }

void GameSceneTime::showGameOverLayer() { addChild(Gameoverlayer::create(), 0); }

void GameSceneTime::CongratsOnNumBlocks(int count) { m_pictures->CongratsOnNumBlocks(count); }

void GameSceneTime::animationEventWord(engine::Armature* word, engine::MovementEventType type,
                                       const std::string& movement) {
    m_pictures->animationEventWord(word, type, movement);
}

void GameSceneTime::playflash(float x, float y, int kind) { m_pictures->playflash(x, y, kind); }

void GameSceneTime::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The HUD's buttons, in the order of its menu; nothing while a cover or popup is up.
    if (MenuTouchTargets::isCoveredByPopup(this)) return;
    MenuTouchTargets::appendButtons(m_menu, {"diamonds", "bomb", "paint", "refresh"}, targets);
    // The tiles follow the layer's touch flag, so none are offered before OnOpenTouch() or after
    // the time is up.
    if (m_board && isTouchEnabled()) BoardCells::appendRemovableTiles(*m_board, targets);
}

void GameSceneTime::appendBoardCells(std::vector<engine::TouchTarget>& cells) const {
    if (m_board) BoardCells::appendAllCells(*m_board, cells);
}
