/*
 * Runs the classic level screen and stands between the board, the item bar and the popups. init
 * builds the HUD, labels and pictures with touches off; the end of the HUD's opening movement then
 * adds the menu and the board. From there update drives the board and the first touch of each
 * press goes to its onClick, while board events come back through onBoardEvent and end in the
 * labels. OnOpenTouch and OnCloseTouch decide when the player may act.
 */
#include "game/screens/GameSceneLayer.h"

#include <cstdlib>
#include <ctime>

#include "engine/armature/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/analytics/kvAnalysis.h"
#include "game/board/BoomApple.h"
#include "game/board/FruitTile.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/BoardCells.h"
#include "game/screens/Buylayer.h"
#include "game/screens/LevelPictures.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/Pauselayer.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace {

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

constexpr float kHudSpeed = 0.6f;
constexpr float kHudHeight = 860.0f;

engine::LabelBMFont* addLabel(engine::Node* parent, const char* font, const engine::Vec2& at, float scale) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("", font);
    // Falls back to a label without a font, so callers can use the result without a null check.
    if (label == nullptr) label = engine::LabelBMFont::create();
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    label->setScale(scale);
    parent->addChild(label);
    return label;
}

engine::Vec2 centreOf(const engine::Rect& rect) { return rect.getCenter(); }

}  // namespace

GameSceneLayer::GameSceneLayer() = default;

GameSceneLayer::~GameSceneLayer() = default;

GameSceneLayer* GameSceneLayer::create() { return engine::initAndAutorelease(new GameSceneLayer()); }

engine::Scene* GameSceneLayer::scene() { return ScreenRecipe::sceneWith(GameSceneLayer::create()); }

bool GameSceneLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(kTagClassicScreen);
    auto* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("music/1003.mp3", true);
    audio->playEffect("music/readygo.mp3");

    // Touches stay off until OnOpenTouch, because the board does not exist yet.
    setTouchEnabled(false);
    data()->setGameclass(0);
    m_itemBar = std::make_unique<ItemBar>(*this, ItemBar::Style{});
    m_itemBar->setDiamonds(data()->getNumBombs());
    ScreenRecipe::addBackground(this, "bg_back.jpg", 0, ScreenRecipe::Cover::FromOrigin);
    if (data()->getisBannerAdEnabled()) {
        PlatformInfo::showBannerAd();
    } else {
        PlatformInfo::hideBannerAd();
    }
    PlatformInfo::loadAwardAd();
    // Drawlayer opens the advert offer only while this is 0, so a new level screen allows the
    // offer again after an advert has been reported.
    data()->setAwardWatched(0);

    // Must come before the labels below, which are centred on the boxes it reads from the HUD.
    buildHud();
    m_tips = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
    m_pictures = std::make_unique<LevelPictures>(*this, m_animations, LevelPictures::Style{});
    m_pictures->createBatches();
    // Every draw of the level (board and praise) comes from this seed.
    srand48(static_cast<long>(engine::Clock::now()));

    m_targetLabel = addLabel(this, "gold_big.fnt", centreOf(m_boxTarget), 0.8f);
    m_scoreLabel = addLabel(this, "gold_big.fnt", centreOf(m_boxScore), 1.25f);
    const engine::Rect visible = ScreenRecipe::visibleRect();
    // Centred across the screen and 2.5 box heights lower in y than the score: with the score at
    // 800 and a box 40 high, the message sits at 700.
    m_infoLabel = addLabel(this, "018.fnt",
                           engine::Vec2(visible.getMidX(), m_boxScore.getMidY() - 2.5f * m_boxScore.size.height), 1.0f);
    m_pictures->createLeftLabels(m_tips.get());
    getPopupLevel();
    return true;
}

void GameSceneLayer::buildHud() {
    engine::Armature* hud = ScreenRecipe::openWithMovement(
        this, "scenenormal", "blockscene2", 0, ScreenRecipe::movementHandler(this, &GameSceneLayer::animationEvent));
    // A different key from the "continue" that animationEvent reads; the two are stored
    // separately.
    prefs()->setBoolForKey("isContinue", true);
    if (hud == nullptr) return;
    const float s = ScreenRecipe::scaleToFitVisible(hud);
    // Half the height the scaled HUD leaves over: a visible height of 960 gives (960 - 860) * 0.5
    // = 50 at scale 1.0 and 7 at scale 1.1.
    data()->setBottomHeight((ScreenRecipe::visibleRect().size.height - kHudHeight * s) * 0.5f);
    data()->setArmaScale(s);
    hud->setScale(s);
    hud->getAnimation()->setSpeedScale(kHudSpeed);
    m_animations.pushBack(hud);
    // Read after setScale, so the boxes match the HUD's final size. The labels in init need the
    // score and target boxes already; the button boxes follow in animationEvent.
    m_boxScore = ScreenRecipe::boneRect(hud, "box_score");
    m_boxTarget = ScreenRecipe::boneRect(hud, "box_target");
    m_boxStarnum = ScreenRecipe::boneRect(hud, "box_starnum");
}

void GameSceneLayer::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // The board check makes this a one-time step, so a second completion cannot add another menu
    // or board.
    if (!ScreenRecipe::completes(type, movement, "blockscene2") || m_board) return;
    const bool continued = prefs()->getBoolForKey("continue", false);
    // buildHud pushed the HUD first, so it is at index 0. LevelPictures is given the same list and
    // must not displace it.
    engine::Armature* hud = m_animations.at(0);
    m_mainDiamond = ScreenRecipe::boneRect(hud, "main_diamond");
    m_boxBomb = ScreenRecipe::boneRect(hud, "box_bomb");
    m_boxPaint = ScreenRecipe::boneRect(hud, "box_paint");
    m_boxRainbow = ScreenRecipe::boneRect(hud, "box_rainbow");
    m_boxPause = ScreenRecipe::boneRect(hud, "box_pause");
    if (continued) {
        onGuiEvent(GUI_EVENT_SCORE, data()->getScore(), 0);
        onGuiEvent(GUI_EVENT_TARGET, data()->getTargetScoreByLevel(data()->getLevel()), 0);
    } else {
        // Without "continue" the labels show 0 and the target of level 1, not the score and level
        // held by the manager.
        onGuiEvent(GUI_EVENT_SCORE, 0, 0);
        onGuiEvent(GUI_EVENT_TARGET, data()->getTargetScoreByLevel(1), 0);
    }
    buildMenu();
    m_itemBar->createNumbers(this, m_boxStarnum, m_boxBomb, m_boxPaint, m_boxRainbow);

    // Created after the labels, menu and numbers: a continued board can reach its level end at
    // once, and its events and touch changes need those to be there.
    m_board = BoomApple::create(this);
    scheduleUpdate();
    // Balances can change without a press on this screen, for instance through an advert result,
    // so the numbers are read again every second.
    schedule([this](float dt) { updateItems(dt); }, 1.0f, "updateItems");
    // A continued level plays at once, unless its board had no group left
    // and went straight to its level end.
    if (continued && m_board && m_board->getCurrentStateId() == FruitBoard::kInit) OnOpenTouch();
}

void GameSceneLayer::buildMenu() {
    engine::MenuItem* pause =
        ScreenRecipe::boneButton(m_boxPause, "menu_bg1.png", "menu_bg1.png", ScreenRecipe::Fit::Stretch,
                                 [this](engine::Ref* s) { pauseCallback(s); });
    // appendTouchTargets names these items by position, so a change of order here needs the same
    // change there.
    m_menu = engine::Menu::create(m_itemBar->createDiamondButton(m_mainDiamond), m_itemBar->createBombToggle(m_boxBomb),
                                  m_itemBar->createPaintToggle(m_boxPaint),
                                  m_itemBar->createRefreshButton(m_boxRainbow), pause);
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu, 0);
    m_menu->setEnabled(false);
    setIsBombing(false);
    setIsPainting(false);
}

void GameSceneLayer::update(float dt) {
    if (m_board) m_board->onUpdate(dt);
}

void GameSceneLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Only the first finger counts, and touches before the board exists are dropped.
    if (m_board && !touches.empty()) m_board->onClick(touches.front()->getLocation());
}

void GameSceneLayer::onTouchesEnded(const std::vector<engine::Touch*>&) {}

void GameSceneLayer::onExit() {
    // Leaving the stage by any route passes here, so the single exits need not save.
    data()->SaveDataToLocal2();
    engine::Layer::onExit();
}

void GameSceneLayer::updateItems(float) { m_itemBar->refreshNumbers(); }

// --- GUI events

void GameSceneLayer::onBoardEvent(int code, int value, unsigned extra) {
    // Events arrive as plain numbers, so the board's codes must match GUI_EVENT_TYPE; a code
    // without a case in onGuiEvent is ignored.
    onGuiEvent(static_cast<GUI_EVENT_TYPE>(code), value, extra);
}

void GameSceneLayer::onGuiEvent(GUI_EVENT_TYPE code, int value, unsigned extra) {
    switch (code) {
        case GUI_EVENT_SCORE:
            m_scoreLabel->setString(std::to_string(value));
            break;
        case GUI_EVENT_TARGET:
            m_targetLabel->setString(std::to_string(value));
            break;
        case GUI_EVENT_REMOVAL:
            // A removal of 0 tiles is the signal to clear the message.
            if (value == 0) {
                m_infoLabel->setString("");
            } else {
                displayScore(value, static_cast<int>(extra));
            }
            break;
        default:
            break;
    }
}

void GameSceneLayer::displayScore(int count, int points) {
    // For 5 tiles and 120 points the text is "5", the first tip, "120" and the second tip.
    m_infoLabel->setString(std::to_string(count) + tip("game_scene_lian") + std::to_string(points) +
                           tip("game_scene_fen"));
    // Set again for each message, so one that follows quickly does not begin at the size an
    // earlier pulse had reached.
    m_infoLabel->setScale(1.2f);
    m_infoLabel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.03f, 1.5f), engine::ScaleTo::create(0.03f, 1.2f)));
}

std::string GameSceneLayer::tip(const char* key) const { return m_tips ? m_tips->valueForKey(key) : std::string(); }

// 1 picks the bomb hint, 2 and 3 the two paint hints; any other number clears the label.
void GameSceneLayer::displayInfo(int which) {
    const char* key = which == 1   ? "game_scene_bomb"
                      : which == 2 ? "game_scene_paint1"
                      : which == 3 ? "game_scene_paint2"
                                   : nullptr;
    m_infoLabel->setString(key ? tip(key) : std::string());
}

// --- touches and menu

void GameSceneLayer::OnOpenTouch() {
    // The layer's switch governs touches on the board and the menu's governs the buttons, so both
    // change together. The menu is null until animationEvent has built it.
    setTouchEnabled(true);
    if (m_menu) m_menu->setEnabled(true);
}

void GameSceneLayer::OnCloseTouch() {
    setTouchEnabled(false);
    if (m_menu) m_menu->setEnabled(false);
}

// --- item bar

void GameSceneLayer::pauseCallback(engine::Ref*) {
    // An item mode left on would still be waiting for a tap after the pause.
    setIsBombing(false);
    setIsPainting(false);
    addChild(Pauselayer::create(), 9);
}

void GameSceneLayer::refreshBoard() {
    if (m_board) m_board->OnItemRefresh();
}

// Buylayer reads "itemLabel" when it closes, so the label must be written by then: 1 would lead to
// the main menu instead of back to the level.
void GameSceneLayer::openBuyOffer() { addChild(Buylayer::create(), 9); }

void GameSceneLayer::displayPainting(int row, int col, int kind) {
    // The picker is handed this screen, whose getCellRect gives a cell's place and whose
    // onItemPaint passes a chosen kind to the board. If none is created, nothing opens.
    if (Shadelayer* picker = Shadelayer::create(this, row, col, kind)) addChild(picker, 0);
}

engine::Rect GameSceneLayer::getCellRect(int row, int col) {
    return m_board ? BoardCells::cellRect(*m_board, row, col) : engine::Rect();
}

void GameSceneLayer::onItemPaint(int row, int col, int kind) {
    if (m_board) m_board->OnItemPaint(row, col, kind);
}

void GameSceneLayer::showGameOverLayer() { addChild(Gameoverlayer::create(), 9); }

// --- level pictures

void GameSceneLayer::getPopupLevel() { m_pictures->getPopupLevel(); }
// These calls are passed on to LevelPictures, which init creates before the board, so board events
// find it ready and no null check is made here.
void GameSceneLayer::removePopupLevel() { m_pictures->removePopupLevel(); }
// The banner and the score pop-up are the same pop-up node.
void GameSceneLayer::removePopupScore() { m_pictures->removePopupLevel(); }
void GameSceneLayer::getPopupScore(int tilesLeft) { m_pictures->getPopupScore(tilesLeft); }
void GameSceneLayer::displayLeftScore(int tilesLeft) { m_pictures->displayLeftScore(tilesLeft); }
void GameSceneLayer::displayLeftScoreOut() { m_pictures->displayLeftScoreOut(); }
void GameSceneLayer::hideleftscore() { m_pictures->hideleftscore(); }
void GameSceneLayer::CongratsOnNumBlocks(int count) { m_pictures->CongratsOnNumBlocks(count); }
void GameSceneLayer::animationEventWord(engine::Armature* word, engine::MovementEventType type,
                                        const std::string& movement) {
    m_pictures->animationEventWord(word, type, movement);
}
void GameSceneLayer::playflash(float x, float y, int kind) { m_pictures->playflash(x, y, kind); }

// --- automatic player

void GameSceneLayer::appendBoardCells(std::vector<engine::TouchTarget>& cells) const {
    if (m_board) BoardCells::appendAllCells(*m_board, cells);
}

void GameSceneLayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The HUD's buttons, in the order of its menu; nothing while a popup covers the screen.
    if (MenuTouchTargets::isCoveredByPopup(this)) return;
    MenuTouchTargets::appendButtons(m_menu, {"diamonds", "bomb", "paint", "refresh", "pause"}, targets);
    // OnCloseTouch therefore hides the tiles from the automatic player as well;
    // appendRemovableTiles adds its own check of the board's state.
    if (m_board && isTouchEnabled()) BoardCells::appendRemovableTiles(*m_board, targets);
}
