/*
 * Shows the game-over popup and carries out the player's choice between leaving and replaying.
 * init() opens the panel with touches off; when its opening movement completes, the buttons and
 * the countdown appear. Leaving closes a cover and then goes to the main menu. Replaying depends
 * on the classic screen beneath, its diamonds and whether an award was already watched.
 */
#include "game/screens/Gameoverlayer.h"

#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/Buylayer.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"

namespace {

constexpr int kReplayOfferLabel = 1;
// The offer's depth on the classic screen, its parent, and not within this popup.
constexpr int kOfferZ = 4;
constexpr int kCountdownZ = 10;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

}  // namespace

Gameoverlayer* Gameoverlayer::create() { return engine::initAndAutorelease(new Gameoverlayer()); }

Gameoverlayer::~Gameoverlayer() = default;

bool Gameoverlayer::init() {
    if (!Layer::init()) return false;
    // Stays off until animationEvent() sees "over1" complete.
    setTouchEnabled(false);
    claimTouches(kTouchPriority);
    PlatformInfo::showBannerAd();
    ScreenRecipe::addBackground(this, "popup_bg.png", 9, ScreenRecipe::Cover::FromCentre, 0.1f);
    engine::Armature* panel = ScreenRecipe::openWithMovement(
        this, "popup_over", "over1", 10, ScreenRecipe::movementHandler(this, &Gameoverlayer::animationEvent));
    if (panel == nullptr) return false;
    panel->setScale(ScreenRecipe::scaleToVisibleWidth(panel));
    panel->getAnimation()->setSpeedScale(0.5f);
    m_animations.pushBack(panel);
    m_countdown = kCountdownStart;
    return true;
}

void Gameoverlayer::animationEvent(engine::Armature* node, engine::MovementEventType type,
                                   const std::string& movement) {
    // The menu test makes this a one-time step: a repeated completion of "over1" would otherwise
    // add a second menu and countdown label.
    if (!ScreenRecipe::completes(type, movement, "over1") || m_menu != nullptr) return;
    node->getAnimation()->play("over2");
    setTouchEnabled(true);
    showButtons(node);
    // Runs update() once a second under its own key. Scheduling this layer for frame updates as
    // well would make the countdown drop with every frame.
    schedule([this](float dt) { update(dt); }, 1.0f, "countdown");
}

void Gameoverlayer::showButtons(engine::Armature* panel) {
    using ScreenRecipe::Fit;
    m_menu = addModalMenu(
        {ScreenRecipe::boneButton(ScreenRecipe::boneRect(panel, "box_back"), "menu_bg1.png", "menu_bg1.png",
                                  Fit::Stretch, [this](engine::Ref* sender) { returnCallback(sender); }),
         ScreenRecipe::boneButton(ScreenRecipe::boneRect(panel, "box_num3"), "btns/btn_fail_continue.png",
                                  "btns/btn_fail_continue_hl.png", Fit::Width,
                                  [this](engine::Ref* sender) { goonCallback(sender); })},
        11, kMenuPriority);
    m_countdownLabel = engine::LabelBMFont::create(std::to_string(m_countdown), "gold_big.fnt");
    ScreenRecipe::placeOnBone(m_countdownLabel, ScreenRecipe::boneRect(panel, "box_num4"), Fit::Centre);
    m_countdownLabel->setScale(1.5f);
    // Over the panel (z 10), not under the shade (z 9): below both, the number
    // showed only dimmed, through the panel's window, with the board behind it.
    addChild(m_countdownLabel, kCountdownZ);
}

void Gameoverlayer::update(float) {
    --m_countdown;
    // The counter goes on below zero, but the label stops at 0: from 1, one tick shows 0 and the
    // next makes -1 and changes nothing. Reaching zero triggers no choice; the buttons remain.
    if (m_countdown >= 0 && m_countdownLabel != nullptr) m_countdownLabel->setString(std::to_string(m_countdown));
}

void Gameoverlayer::returnCallback(engine::Ref*) {
    if (m_leaving) return;  // the cover is already closing
    m_leaving = true;
    PlatformInfo::hideBannerAd();
    // The lost classic level is not continued. Over the timed screen no
    // classic level was lost: the saved one stays to be continued.
    if (ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen) != nullptr) {
        SecurePrefs::sharedUserDefault()->setBoolForKey("isDeadOrNot", true);
    }
    engine::Armature* cover = ScreenRecipe::openWithMovement(
        this, "scene_cover", "cover2", 12, ScreenRecipe::movementHandler(this, &Gameoverlayer::animationEvent1));
    if (cover != nullptr) {
        cover->getAnimation()->setSpeedScale(0.3f);
        ScreenRecipe::scaleToCoverVisible(cover, 0.2f);
        m_animations.pushBack(cover);
    }
    data()->setGameclass(1);
    // Normally animationEvent1() changes the scene once the cover has closed. With no cover there
    // is no completion to wait for, so the change happens at once.
    if (cover == nullptr) SceneChanges::toMainMenu();
}

void Gameoverlayer::animationEvent1(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (!ScreenRecipe::completes(type, movement, "cover2")) return;
    if (m_menu != nullptr) m_menu->setEnabled(false);
    SceneChanges::toMainMenu();
}

// Tries the outcomes in order: no classic screen means leaving as with the back button, enough
// diamonds a paid replay, no award watched yet the buy offer, and otherwise the main menu.
void Gameoverlayer::goonCallback(engine::Ref* sender) {
    GameSceneLayer* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
    if (screen == nullptr) {
        returnCallback(sender);
        return;
    }
    // getBombNum() is the number of diamonds, despite its name. Having exactly the price is
    // enough.
    if (screen->getBombNum() >= kReplayPrice) {
        PlatformInfo::hideBannerAd();
        data()->setGameoverlayerEnabled(false);
        SecurePrefs::sharedUserDefault()->setBoolForKey("continue", false);
        // Puts the score back to its value at the start of the level, so points from the lost
        // attempt don't carry into the replay.
        data()->setScore(data()->getLevelStartScore());
        SceneChanges::toClassicGameCharging(kReplayPrice);
        return;
    }
    if (data()->getAwardWatched() == 0) {
        // Holds a reference until this branch returns, since close() may give up the last other
        // one while this method is still running.
        const engine::RefPtr<Gameoverlayer> keep(this);
        close();
        // Has to follow close(): onExit() clears the same flag and would undo an earlier setting.
        data()->setGameoverlayerEnabled(true);
        SecurePrefs::sharedUserDefault()->setIntegerForKey("itemLabel", kReplayOfferLabel);
        // Added to the screen because this popup is closing and could not carry it.
        if (Buylayer* offer = Buylayer::create()) screen->addChild(offer, kOfferZ);
        return;
    }
    PlatformInfo::hideBannerAd();
    close();
    SceneChanges::toMainMenu();
    data()->setGameoverlayerEnabled(false);
}

void Gameoverlayer::onExit() {
    // Clears the flag however the popup is removed, not just through its buttons.
    data()->setGameoverlayerEnabled(false);
    ModalLayer::onExit();
}

void Gameoverlayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The names go by position and must keep the order of the buttons in showButtons().
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"main menu", "replay"}, targets);
}
