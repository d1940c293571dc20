/*
 * Shows the new-player gift and waits for it to be granted. The buttons appear only when the
 * opening "newgift1" completes. Accepting starts the platform's purchase and leaves the popup
 * open; update looks on each frame for the stored flag "isNewGiftHave", records the gift as taken
 * and closes. The close button and the back key leave without recording anything, so the gift can
 * be opened again.
 */
#include "game/screens/NewGiftLayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/ScreenRecipe.h"

namespace {

// The lower number runs first, so the menu must stay below the layer: the other way round, the
// layer would swallow each touch before the buttons saw it.
const int kPriority = -129;
const int kMenuPriority = -130;
const float kOpeningSpeed = 0.8f;
const float kIdleSpeed = 0.4f;
const float kBackgroundExtra = 0.1f;

SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

// The idle loop after the opening: newgift2 -> 3 -> 5 -> 6 -> 3 ...
const char* idleMovementAfter(const std::string& movement) {
    if (movement == "newgift2") return "newgift3";
    if (movement == "newgift3") return "newgift5";
    if (movement == "newgift5") return "newgift6";
    if (movement == "newgift6") return "newgift3";
    return nullptr;
}

}  // namespace

NewGiftLayer* NewGiftLayer::create() { return engine::initAndAutorelease(new NewGiftLayer()); }

NewGiftLayer::~NewGiftLayer() = default;

bool NewGiftLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    setKeypadEnabled(true);
    claimTouches(kPriority);
    PlatformInfo::showBannerAd();
    ScreenRecipe::addBackground(this, "popup_bg.png", 0, ScreenRecipe::Cover::FromCentre, kBackgroundExtra);
    engine::Armature* gift = ScreenRecipe::openWithMovement(
        this, "popup_newgift", "newgift1", 0, ScreenRecipe::movementHandler(this, &NewGiftLayer::animationEvent));
    if (gift != nullptr) {
        gift->getAnimation()->setSpeedScale(kOpeningSpeed);
        m_animations.pushBack(gift);
    }
    scheduleUpdate();
    return true;
}

// "newgift1" is the only movement that builds the menu and it is not part of the idle loop, so the
// buttons are added once. Until then m_menu is null and the back key is the way out.
void NewGiftLayer::animationEvent(engine::Armature* gift, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::COMPLETE) return;
    if (movement != "newgift1") {
        if (const char* next = idleMovementAfter(movement)) gift->getAnimation()->play(next);
        return;
    }
    prefs()->setBoolForKey("isNewGiftHave", false);
    gift->getAnimation()->play("newgift2");
    gift->getAnimation()->setSpeedScale(kIdleSpeed);

    engine::MenuItem* close =
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(gift, "box_back"), "menu_bg1.png", "menu_bg1.png",
                                 ScreenRecipe::Fit::Stretch, [this](engine::Ref* sender) { returnCallback(sender); });
    const engine::Rect acceptRect = ScreenRecipe::boneRect(gift, "box_num3");
    engine::MenuItemImage* accept =
        engine::MenuItemImage::create("btns/btn_buy_buylayer.png", "btns/btn_buy_buylayer_hl.png",
                                      [this](engine::Ref* sender) { newgiftCallback(sender); });
    accept->setPosition(acceptRect.getMidX(), acceptRect.getMidY());
    const float height = accept->getContentSize().height;
    // Scaled by height alone, which keeps the picture's proportions: a button 80 high in a box 60
    // high gets 0.75.
    if (height > 0) accept->setScale(acceptRect.size.height / height);
    m_menu = addModalMenu({close, accept}, 0, kMenuPriority);
}

void NewGiftLayer::newgiftCallback(engine::Ref*) {
    // The popup closes on the next frame; a second press before then would
    // grant the gift twice.
    if (m_menu != nullptr) m_menu->setEnabled(false);
    PlatformInfo::hideBannerAd();
    PlatformInfo::buy10stars();
}

// Clearing the flag uses up the grant, and "isNewGiftPopup" makes the main menu hide its gift box
// and refuse another press. close() comes last because removal from the parent can release this
// layer.
void NewGiftLayer::update(float) {
    if (!prefs()->getBoolForKey("isNewGiftHave", false)) return;
    SecurePrefs::Batch batch;
    prefs()->setBoolForKey("isNewGiftHave", false);
    prefs()->setBoolForKey("isNewGiftPopup", true);
    prefs()->setBoolForKey("popup_flag_gift", true);
    close();
}

void NewGiftLayer::returnCallback(engine::Ref*) { keyBackClicked(); }

void NewGiftLayer::keyBackClicked() {
    PlatformInfo::hideBannerAd();
    close();
}

void NewGiftLayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The labels follow the order of the items given to addModalMenu. Before the menu exists
    // nothing is appended.
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"close", "accept gift"}, targets);
}
