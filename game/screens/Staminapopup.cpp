/*
 * Sells stamina for diamonds and, when a start button asked for it, goes on to start that game.
 * init builds the panel and its buttons, update keeps the balance current, and both offers meet in
 * purchase. A successful purchase takes the diamonds, has the screen below add the points, then
 * either closes or hands over to startRequestedGame. The stored stamina class carries the pending
 * request: purchase tests it, and both the game start and the close button reset it to 0.
 */
#include "game/screens/Staminapopup.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/Buylayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/StaminaShopScreen.h"

using ScreenRecipe::Fit;

namespace {

const int kPriority = -128;
const int kMenuPriority = -129;
// Above the background and the panel, which are both at z 0.
const int kOfferZ = 9;
// Added to the scale ratio of each axis: a picture exactly as large as the visible area is drawn
// at 1.1.
const float kBackgroundExtra = 0.1f;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

// The diamond balance is kept under "numBombs"; with nothing stored it counts as 0.
int storedDiamonds() { return prefs()->getIntegerForKey("numBombs", 0); }

}  // namespace

Staminapopup* Staminapopup::create() { return engine::initAndAutorelease(new Staminapopup()); }

Staminapopup::~Staminapopup() = default;

bool Staminapopup::init() {
    if (!Layer::init()) return false;
    setTag(kTagResultScreen);
    setTouchEnabled(true);
    prefs()->setBoolForKey("isBuyOver", true);
    claimTouches(kPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", 0, ScreenRecipe::Cover::FromCentre, kBackgroundExtra);
    PlatformInfo::showBannerAd();
    // With no movement handler, the buttons do not wait for "stamina1" to complete: they are
    // placed in this same call, on the bone rectangles as they stand now.
    engine::Armature* panel = ScreenRecipe::openWithMovement(this, "popup_stamina", "stamina1", 0, nullptr);
    if (panel != nullptr) m_animations.pushBack(panel);

    auto rect = [panel](const char* bone) { return ScreenRecipe::boneRect(panel, bone); };
    m_menu = addModalMenu({ScreenRecipe::boneButton(rect("box_stamina_btn1"), "btns/stamina_popup_btn1.png",
                                                    "btns/stamina_popup_btn1_hl.png", Fit::Stretch,
                                                    [this](engine::Ref* sender) { stamina1Callback(sender); }),
                           ScreenRecipe::boneButton(rect("box_stamina_btn2"), "btns/stamina_popup_btn2.png",
                                                    "btns/stamina_popup_btn2_hl.png", Fit::Stretch,
                                                    [this](engine::Ref* sender) { stamina2Callback(sender); }),
                           ScreenRecipe::boneButton(rect("popup_close"), "menu_bg1.png", "menu_bg1.png", Fit::Stretch,
                                                    [this](engine::Ref* sender) { closeCallback(sender); })},
                          0, kMenuPriority);
    // Read now as well as every frame, so a press before the first frame
    // sees the balance.
    m_diamonds = storedDiamonds();
    scheduleUpdate();
    return true;
}

// Reading the store every frame lets diamonds credited while the popup is open count for the next
// press.
void Staminapopup::update(float) { m_diamonds = storedDiamonds(); }

void Staminapopup::stamina1Callback(engine::Ref*) { purchase(Offer::FivePoints); }
void Staminapopup::stamina2Callback(engine::Ref*) { purchase(Offer::EightPoints); }

void Staminapopup::purchase(Offer offer) {
    PlatformInfo::hideBannerAd();
    const int price = offer == Offer::FivePoints ? kPrice5 : kPrice8;
    // A balance equal to the price is enough: 30 diamonds buy five points and leave 0, while 35
    // are still refused for eight. The banner is hidden in either case.
    if (m_diamonds < price) {
        // If the stored award value is not 0, a refused press brings no offer and the popup simply
        // stays open.
        if (data()->getAwardWatched() == 0) {
            prefs()->setIntegerForKey("itemLabel", 2);
            addChild(Buylayer::create(), kOfferZ);
        }
        return;
    }
    // The price and the points it buys (and the game it starts) together.
    SecurePrefs::Batch batch;
    m_diamonds -= price;
    data()->setNumBombs(m_diamonds);

    const int below = data()->getIsMainlayer() ? kTagMainMenu : kTagResultScreen;
    // The points must be added before startRequestedGame runs, because that method reads the
    // stored energy and takes the game's point from it.
    if (auto* screen = ScreenRecipe::findScreen<StaminaShopScreen>(below)) {
        if (offer == Offer::FivePoints)
            screen->getNewStamina5();
        else
            screen->getNewStamina8();
    }
    // 0 means no start button is waiting, so the purchase ends here. Otherwise the popup is not
    // closed; the scene change takes over.
    if (data()->getStaminaClass() == 0) {
        close();
        return;
    }
    startRequestedGame(offer);
}

void Staminapopup::startRequestedGame(Offer offer) {
    SecurePrefs::Batch batch;
    // From 0 stamina, a purchase of five leaves 5 - 1 = 4 for the new game. The countdown restarts
    // at a full period, stored with the current time so that it is measured from now.
    data()->setEnergyLeft(data()->getEnergyLeft() - 1);
    data()->setTimeRecover(data()->getMaxTimeRecover());
    data()->setLastTime();
    // The request is used up here, so a later purchase does not start another game.
    data()->setStaminaClass(0);
    // Game class 1 is the classic game; all other values are stored as 2 and start the timed one.
    if (data()->getGameclass() != 1) {
        data()->setGameclass(2);
        SceneChanges::toTimedGame();
        return;
    }
    data()->setGameclass(1);
    // The offer decides how the classic game begins. Five points set a new game at level 1 with
    // score 0; eight points set "continue", unless "isDeadOrNot" is stored as true, which also
    // resets level and score.
    if (offer == Offer::FivePoints) {
        prefs()->setBoolForKey("continue", false);
        data()->setScore(0);
        data()->setLevel(1);
        prefs()->setBoolForKey("isFirstTime", true);
    } else if (!prefs()->getBoolForKey("isDeadOrNot", false)) {
        prefs()->setBoolForKey("continue", true);
    } else {
        prefs()->setBoolForKey("continue", false);
        data()->setScore(0);
        data()->setLevel(1);
    }
    SceneChanges::toClassicGame();
}

void Staminapopup::closeCallback(engine::Ref*) {
    // A popup a start button opened and the player closed has no game to
    // start any more: a later purchase from the stamina button must not
    // start one.
    data()->setStaminaClass(0);
    close();
}

void Staminapopup::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The names follow the order in which init hands the buttons to addModalMenu.
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"buy 5", "buy 8", "close"}, targets);
}
