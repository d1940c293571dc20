/*
 * Offers an advert for diamonds and turns its outcome into the next screen. init marks the result
 * flag as consumed, the end of the opening movement builds the buttons and starts the poll, and
 * the poll takes one result and follows the route chosen by "itemLabel". The watch button only
 * starts the advert; what came of it is learnt from the values that PlatformInfo stored.
 */
#include "game/screens/Buylayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScenePrompt.h"
#include "game/screens/ScreenRecipe.h"

using ScreenRecipe::Fit;

namespace {

const int kPriority = -133;
const int kMenuPriority = -134;
const int kBackgroundZ = 9;
const int kOfferZ = 10;
const int kMenuZ = 11;
const int kPromptZ = 4;
const int kOpenedByReplay = 1;
const int kRewardPromptMode = 3;
const float kBackgroundExtra = 0.1f;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }
// A missing label reads as 0 and so counts as an item button.
bool openedByReplay() { return prefs()->getIntegerForKey("itemLabel", 0) == kOpenedByReplay; }

}  // namespace

const char* const Buylayer::kPoll = "advert result poll";

Buylayer* Buylayer::create() { return engine::initAndAutorelease(new Buylayer()); }

Buylayer::~Buylayer() = default;

bool Buylayer::init() {
    if (!Layer::init()) return false;
    setTag(kTagResultScreen);
    setTouchEnabled(true);
    // The flag is true while no result waits; PlatformInfo's success and failure handlers both set
    // it to false.
    prefs()->setBoolForKey("isBuyOver", true);
    claimTouches(kPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", kBackgroundZ, ScreenRecipe::Cover::FromCentre, kBackgroundExtra);
    PlatformInfo::showBannerAd();
    engine::Armature* offer = ScreenRecipe::openWithMovement(
        this, "popup_buy", "buy1", kOfferZ, ScreenRecipe::movementHandler(this, &Buylayer::animationEvent));
    if (offer != nullptr) m_animations.pushBack(offer);
    return true;
}

void Buylayer::animationEvent(engine::Armature* offer, engine::MovementEventType type, const std::string& movement) {
    // The bones are measured once buy1 has ended, so the buttons lie where the movement leaves
    // them.
    if (!ScreenRecipe::completes(type, movement, "buy1")) return;
    engine::MenuItem* close =
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(offer, "popup_close"), "menu_bg1.png", "menu_bg1.png",
                                 Fit::Stretch, [this](engine::Ref* sender) { returnCallback(sender); });
    engine::MenuItem* watch = ScreenRecipe::boneButton(
        ScreenRecipe::boneRect(offer, "box_num3"), "btns/btn_buy_buylayer.png", "btns/btn_buy_buylayer_hl.png",
        Fit::Stretch, [this](engine::Ref* sender) { buyCallback(sender); });
    m_menu = addModalMenu({close, watch}, kMenuZ, kMenuPriority);
    schedule([this](float dt) { update(dt); }, kPollInterval, kPoll);
}

bool Buylayer::isPolling() const { return isScheduled(kPoll); }

void Buylayer::buyCallback(engine::Ref*) {
    PlatformInfo::hideBannerAd();
    PlatformInfo::showAwardAd();
}

void Buylayer::returnCallback(engine::Ref*) {
    PlatformInfo::hideBannerAd();
    if (openedByReplay()) {
        close();
        SceneChanges::toMainMenu();
    } else {
        closeInPlace();
    }
}

void Buylayer::update(float) {
    if (prefs()->getBoolForKey("isBuyOver", false)) return;
    // Consumed before anything else, so the next tick cannot act on the same result again.
    prefs()->setBoolForKey("isBuyOver", true);
    const int finished = data()->getisAdFinished();
    data()->setisAdFinished(0);
    if (finished == 1) {
        if (openedByReplay()) {
            restartFailedLevel();
        } else {
            data()->setisDrawOrNot(kRewardPromptMode);
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            // The card hangs on the scene, not on this layer, so closing the offer does not take
            // it along.
            if (running != nullptr) running->addChild(ScenePrompt::create(), kPromptZ);
            close();
        }
    } else if (openedByReplay()) {
        close();
        SceneChanges::toMainMenu();
    } else {
        closeInPlace();
    }
}

void Buylayer::restartFailedLevel() {
    data()->setGameoverlayerEnabled(false);
    prefs()->setBoolForKey("continue", false);
    // Points from the failed attempt are dropped: a level entered with 1200 and failed at 1900
    // puts the stored score back to 1200.
    data()->setScore(data()->getLevelStartScore());
    SceneChanges::toClassicGameCharging(kReplayPrice);
    // The new level replaces this scene on the next frame; until then the
    // offer takes no more presses.
    unschedule(kPoll);
    if (m_menu != nullptr) m_menu->setEnabled(false);
}

void Buylayer::releaseOffer() {
    // Closing in place and the later onExit both come through here, so each step must bear being
    // repeated.
    unschedule(kPoll);
    data()->setGameoverlayerEnabled(false);
}

void Buylayer::closeInPlace() {
    releaseOffer();
    emptyInPlace();
    // The menu went with the layer's content, so getMenu must not hand out the old pointer.
    m_menu = nullptr;
}

void Buylayer::onExit() {
    // Covers the ways off the stage that skip closeInPlace, such as a scene change.
    releaseOffer();
    ModalLayer::onExit();
}

void Buylayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"close", "watch advert"}, targets);
}
