/*
 * Shows an animated help page whose close button appears only once the opening movement has
 * completed; until then the back key is the way out. init claims the touches, shows a banner and
 * starts the movement, and animationEvent then builds the button. The button and the back key both
 * end in keyBackClicked, so the banner is hidden on either way out.
 */
#include "game/screens/Helplayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/ScreenRecipe.h"

namespace {

const int kPriority = -129;
const int kMenuPriority = -130;
const float kOpeningSpeed = 0.8f;
const float kSecondPageSpeed = 0.5f;
const float kBackgroundExtra = 0.05f;

}  // namespace

Helplayer* Helplayer::create() { return engine::initAndAutorelease(new Helplayer()); }

Helplayer::~Helplayer() = default;

bool Helplayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    setKeypadEnabled(true);
    claimTouches(kPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", 0, ScreenRecipe::Cover::FromOrigin, kBackgroundExtra);
    PlatformInfo::showBannerAd();
    engine::Armature* page = ScreenRecipe::openWithMovement(
        this, "popup_help", "popuphelp1", 0, ScreenRecipe::movementHandler(this, &Helplayer::animationEvent));
    // Without the armature no movement ends and so no close button is built, but the layer still
    // opens and the back key still closes it.
    if (page != nullptr) {
        page->getAnimation()->setSpeedScale(kOpeningSpeed);
        m_animations.pushBack(page);
    }
    return true;
}

void Helplayer::animationEvent(engine::Armature* page, engine::MovementEventType type, const std::string& movement) {
    // The same handler stays on the page while "popuphelp2" plays, so this test keeps the menu
    // from being built a second time when that movement ends.
    if (!ScreenRecipe::completes(type, movement, "popuphelp1")) return;
    SecurePrefs* prefs = SecurePrefs::sharedUserDefault();
    // A one-shot flag: it is cleared as soon as it is seen, so the second page plays on one
    // opening and later openings stop at the first page until the flag is set again.
    if (prefs->getBoolForKey("givebomb", false)) {
        prefs->setBoolForKey("givebomb", false);
        page->getAnimation()->play("popuphelp2");
        page->getAnimation()->setSpeedScale(kSecondPageSpeed);
    }
    engine::MenuItem* close =
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(page, "box_back"), "menu_bg1.png", "menu_bg1.png",
                                 ScreenRecipe::Fit::Stretch, [this](engine::Ref* sender) { returnCallback(sender); });
    m_menu = addModalMenu({close}, 0, kMenuPriority);
}

void Helplayer::returnCallback(engine::Ref*) { keyBackClicked(); }

void Helplayer::keyBackClicked() {
    PlatformInfo::hideBannerAd();
    // Removing the popup takes it off the stage, which releases its handlers
    // and its back key.
    close();
}

void Helplayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"close"}, targets);
}
