/*
 * Builds the pause panel in two stages. init puts up the background, the adverts and the panel's
 * opening movement; animationEvent adds the buttons once that movement ends, placed on the panel's
 * bones. Until then the layer claims touches but has no menu to answer them. The buttons lead
 * either to goonCallback, which removes the layer, or to returnCallback, which replaces the whole
 * scene.
 */
#include "game/screens/Pauselayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"

Pauselayer* Pauselayer::create() { return engine::initAndAutorelease(new Pauselayer()); }

Pauselayer::~Pauselayer() = default;

bool Pauselayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    claimTouches(kTouchPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", 9, ScreenRecipe::Cover::FromOrigin, 0.05f);
    PlatformInfo::showAd();
    PlatformInfo::showBannerAd();
    engine::Armature* panel = ScreenRecipe::openWithMovement(
        this, "popup_pause", "pause1", 10, ScreenRecipe::movementHandler(this, &Pauselayer::animationEvent));
    if (panel == nullptr) return false;
    // getPanel returns the front of this vector, so the panel must be its first entry.
    m_animations.pushBack(panel);
    OrchardPopManager::sharedDataSave()->SaveDataToLocal();
    return true;
}

void Pauselayer::animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement) {
    // The menu is built once: a repeated end of "pause1" would otherwise stack a second set of
    // buttons on the first.
    if (!ScreenRecipe::completes(type, movement, "pause1") || m_menu != nullptr) return;
    using ScreenRecipe::Fit;
    // Shared by two buttons, the one stretched over box_back and the one on btn_goon, so either
    // resumes the game.
    const auto goon = [this](engine::Ref* sender) { goonCallback(sender); };
    m_menu =
        addModalMenu({ScreenRecipe::boneButton(ScreenRecipe::boneRect(node, "box_back"), "menu_bg1.png", "menu_bg1.png",
                                               Fit::Stretch, goon),
                      ScreenRecipe::boneButton(ScreenRecipe::boneRect(node, "btn_back"), "btns/btn_main_return.png",
                                               "btns/btn_main_return_hl.png", Fit::Width,
                                               [this](engine::Ref* sender) { returnCallback(sender); }),
                      ScreenRecipe::boneButton(ScreenRecipe::boneRect(node, "btn_goon"), "btns/btn_fail_continue.png",
                                               "btns/btn_fail_continue_hl.png", Fit::Width, goon)},
                     11, kMenuPriority);
}

void Pauselayer::goonCallback(engine::Ref*) {
    PlatformInfo::hideBannerAd();
    close();
}

// The game screen writes the game data as it leaves the stage.
void Pauselayer::returnCallback(engine::Ref*) { SceneChanges::toMainMenu(); }

void Pauselayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The labels follow the order of the buttons given to addModalMenu; changing one list alone
    // would name the wrong button.
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"continue (panel)", "main menu", "continue"}, targets);
}
