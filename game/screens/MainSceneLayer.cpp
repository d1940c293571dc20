/*
 * Runs the main menu as a chain of armature movements. init settles the daily offers and the
 * stamina, then plays "main2"; when that completes, buildScreen adds the music, buttons, labels
 * and the one-second tick. A start button goes through startGame, which spends stamina and plays
 * the cover's "cover2"; its completion reaches animationEvent1, which changes the scene. m_mode
 * carries the chosen mode from the press to that completion. The side screens are added as
 * children, and the diamonds and gift flag they leave in the stored data are picked up by update,
 * which reads them again on each tick.
 */
#include "game/screens/MainSceneLayer.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/Helplayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/NewGiftLayer.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Staminapopup.h"
#include "game/screens/rules/DailyOffers.h"

using ScreenRecipe::Fit;

namespace {

const float kMenuSpeed = 0.5f;
const float kCoverSpeed = 0.3f;
const float kBoxSpeed = 0.5f;
// Added to the scale ratio, not multiplied with it, so the cover exceeds the visible area by a
// fifth of its own size: a cover 800 wide on a visible width of 640 gets 0.8 + 0.2 = 1.0 and
// overlaps by 160.
const float kCoverOverscan = 0.2f;
const float kClockInterval = 1.0f;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

// The nine buttons, in the order the menu is built (the automatic player's labels).
const std::vector<std::string> kButtonLabels = {"sound",    "classic start", "timed start", "help",           "stamina",
                                                "diamonds", "leave",         "lucky draw",  "new-player gift"};

}  // namespace

// Key of the scheduled tick. Stopping the tick and asking whether it runs both find it by this
// key.
const char* const MainSceneLayer::kClockTick = "stamina clock";

MainSceneLayer* MainSceneLayer::create() { return engine::initAndAutorelease(new MainSceneLayer()); }

engine::Scene* MainSceneLayer::scene() { return ScreenRecipe::sceneWith(create()); }

MainSceneLayer::~MainSceneLayer() = default;

bool MainSceneLayer::init() {
    if (!Layer::init()) return false;
    setTag(kTagMainMenu);

    // A new calendar day re-arms the free draw and the gift; the offers and
    // the day they were re-armed for are stored together.
    {
        SecurePrefs::Batch batch;
        // A gift flag that was never stored reads as false, so the gift counts as not taken. The
        // interval is read before setLastTimeDay below moves the day it is measured from.
        const DailyOffers::State before{data()->getIsFirstDraw(), prefs()->getBoolForKey("isNewGiftPopup", false)};
        const DailyOffers::State today = DailyOffers::onMenuOpened(before, data()->getTimeIntervalDay());
        if (today.freeDraw != before.freeDraw) data()->setIsFirstDraw(today.freeDraw);
        if (today.giftTaken != before.giftTaken) prefs()->setBoolForKey("isNewGiftPopup", today.giftTaken);
        data()->setLastTimeDay();
    }

    PlatformInfo::hideBannerAd();
    PlatformInfo::loadAwardAd();
    // diamondCallback opens its offer only while this value is 0, so creating a menu makes the
    // offer available again.
    data()->setAwardWatched(0);

    data()->setIsMainlayer(true);
    m_stamina.readAndCatchUp();

    ScreenRecipe::addBackground(this, "bg_back.jpg", 0, ScreenRecipe::Cover::FromCentre);

    // Touch input also tells the automatic player whether the menu accepts presses: OnCloseTouch
    // switches it off, and appendTouchTargets then offers nothing.
    setTouchEnabled(true);
    // Seeds the generator behind lrand48(), from which the game screens draw their praise
    // variants.
    srand48(static_cast<long>(engine::Clock::now()));

    engine::Armature* menuNode = ScreenRecipe::openWithMovement(
        this, "scene_main", "main2", 0, ScreenRecipe::movementHandler(this, &MainSceneLayer::animationEvent));
    if (menuNode != nullptr) {
        menuNode->getAnimation()->setSpeedScale(kMenuSpeed);
        m_animations.pushBack(menuNode);
        m_menuNode = menuNode;
    }
    engine::Armature* cover = ScreenRecipe::openWithMovement(
        this, "scene_cover", "cover1", 2, ScreenRecipe::movementHandler(this, &MainSceneLayer::animationEvent1));
    if (cover != nullptr) {
        cover->getAnimation()->setSpeedScale(kCoverSpeed);
        const engine::Size size = cover->getContentSize();
        const engine::Size visible = ScreenRecipe::visibleRect().size;
        // An empty content size would divide by zero, so such a cover keeps its scale. Width and
        // height are scaled separately, which stretches the picture to the shape of the visible
        // area.
        if (size.width > 0 && size.height > 0) {
            cover->setScale(visible.width / size.width + kCoverOverscan, visible.height / size.height + kCoverOverscan);
        }
        m_animations.pushBack(cover);
        m_coverNode = cover;
    }
    return true;
}

void MainSceneLayer::onEnter() {
    Layer::onEnter();
    // A menu replacing a menu: the old one's leaving ran after this one's
    // creation and cleared the flag.
    data()->setIsMainlayer(true);
}

// Stamps the time of leaving and drops the main-menu flag while the layer is still on stage,
// before the base class takes it off.
void MainSceneLayer::onExit() {
    data()->setLastTime();
    data()->setIsMainlayer(false);
    Layer::onExit();
}

// Both handlers are empty because the buttons get their touches through the menu's own handler.
void MainSceneLayer::onTouchesBegan(const std::vector<engine::Touch*>&) {}
void MainSceneLayer::onTouchesEnded(const std::vector<engine::Touch*>&) {}

// "main2" is played once and leads to buildScreen, which starts "main3". From there each
// completion starts the next movement by hand, main3 -> main4 -> main5 -> main3, so a movement
// left out of this chain would stop the idle animation. Events other than COMPLETE are ignored.
void MainSceneLayer::animationEvent(engine::Armature* node, engine::MovementEventType type,
                                    const std::string& movement) {
    if (type != engine::COMPLETE) return;
    if (movement == "main2") {
        buildScreen();
    } else if (movement == "main3") {
        node->getAnimation()->play("main4");
    } else if (movement == "main4") {
        node->getAnimation()->play("main5");
    } else if (movement == "main5") {
        node->getAnimation()->play("main3");
    }
}

// Needs m_menuNode, whose bones give the places of the buttons, labels and boxes. The labels come
// after the menu at the same z, so they are drawn over the buttons. The tick is scheduled last,
// when the labels it writes to exist.
void MainSceneLayer::buildScreen() {
    m_mode = true;
    engine::AudioEngine::getInstance()->playBackgroundMusic("music/1003.mp3", true);
    m_menuNode->getAnimation()->play("main3");
    buildMenu();
    buildLabels();
    addBoxAnimations();
    scheduleClock();
}

void MainSceneLayer::buildMenu() {
    const engine::Armature* node = m_menuNode;
    auto rect = [node](const char* bone) { return ScreenRecipe::boneRect(node, bone); };
    // A touch going down on a button starts decoding the pictures of what
    // its release opens (the popup, or the game screen and the stamina popup
    // a start without stamina opens instead): their first frame then only
    // uploads them instead of waiting for a whole sheet to decode.
    auto button = [this](const engine::Rect& r, const char* normal, const char* pressed,
                         void (MainSceneLayer::*callback)(engine::Ref*), void (*prepare)() = nullptr) {
        // The member pointer is bound to this layer here, so the calls below only name the method.
        // prepare is a plain function pointer: the lambdas passed for it must capture nothing.
        engine::MenuItemImage* made = ScreenRecipe::boneButton(
            r, normal, pressed, Fit::Stretch, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        if (made != nullptr && prepare != nullptr) made->setPressCallback([prepare](engine::Ref*) { prepare(); });
        return made;
    };

    m_soundToggle = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref* sender) { musicCallback(sender); },
        engine::MenuItemImage::create("btns/main_btn_sound.png", "btns/main_btn_sound_hl.png"),
        engine::MenuItemImage::create("btns/main_btn_sound_off.png", "btns/main_btn_sound_off_hl.png"));
    m_soundToggle->setSelectedIndex(0);
    ScreenRecipe::placeOnBone(m_soundToggle, rect("main_btn_sound"), Fit::Stretch);

    // The items must stay in the order of kButtonLabels, because the labels are matched by
    // position: the third item, "main_time", gets the third label, "timed start". An item inserted
    // here without its label shifts the names of those after it.
    m_menu = engine::Menu::create(
        m_soundToggle,
        button(rect("main_stage"), "btns/main_stage.png", "btns/main_stage_hl.png", &MainSceneLayer::startCallback,
               [] {
                   SceneChanges::prepareClassicGame();
                   SceneChanges::prepareProjects({"popup_stamina"});
               }),
        button(rect("main_time"), "btns/main_time.png", "btns/main_time_hl.png", &MainSceneLayer::timeCallback,
               [] {
                   SceneChanges::prepareTimedGame();
                   SceneChanges::prepareProjects({"popup_stamina"});
               }),
        button(rect("main_btn_help"), "btns/main_btn_help.png", "btns/main_btn_help_hl.png",
               &MainSceneLayer::helpCallback, [] { SceneChanges::prepareProjects({"popup_help"}); }),
        button(rect("main_health_kuang"), "menu_bg1.png", "menu_bg1.png", &MainSceneLayer::staminaCallback,
               [] { SceneChanges::prepareProjects({"popup_stamina"}); }),
        button(rect("main_highscore_kuang"), "menu_bg1.png", "menu_bg1.png", &MainSceneLayer::diamondCallback,
               [] { SceneChanges::prepareProjects({"popup_buy"}); }),
        button(rect("box_tousu"), "btns/btn_back.png", "btns/btn_back_highlight.png", &MainSceneLayer::tousuCallback),
        button(rect("box_btn_draw"), "menu_bg1.png", "menu_bg1.png", &MainSceneLayer::drawcoinCallback,
               [] { SceneChanges::prepareProjects({"popup_draw1"}); }),
        button(rect("box_btn_gift"), "menu_bg1.png", "menu_bg1.png", &MainSceneLayer::newgiftCallback,
               [] { SceneChanges::prepareProjects({"popup_newgift"}); }));
    // The items are placed by bone rectangles in this layer's coordinates, so the menu itself must
    // add no offset.
    m_menu->setPosition(0, 0);
    addChild(m_menu, 0);
}

// The labels are created empty and anchored at their middle, so a text set later grows evenly to
// both sides of its box. setLabels has to come before m_stamina.show(), which writes into the
// labels handed over there.
void MainSceneLayer::buildLabels() {
    const engine::Armature* node = m_menuNode;
    auto label = [this, node](const char* font, const char* bone) {
        engine::LabelBMFont* made = engine::LabelBMFont::create("", font);
        made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        ScreenRecipe::placeOnBone(made, ScreenRecipe::boneRect(node, bone), Fit::Centre);
        addChild(made, 0);
        return made;
    };
    m_diamondLabel = label("gold_big.fnt", "box_diamond");
    m_staminaLabel = label("gold_big.fnt", "box_stamina");
    m_countdownLabel = label("018.fnt", "box_secleft");
    m_stamina.setLabels(m_staminaLabel, m_countdownLabel);
    // The numbers are there with the buttons: waiting for the first tick left
    // the boxes blank for a second, and for the whole visit when a start
    // (which restarts the tick) came within that second.
    showDiamonds();
    m_stamina.show();
}

// Reads the stored count afresh each time, so diamonds gained in a side screen appear at the next
// tick. A count that was never stored shows as "0".
void MainSceneLayer::showDiamonds() {
    if (m_diamondLabel != nullptr) m_diamondLabel->setString(std::to_string(prefs()->getIntegerForKey("numBombs", 0)));
}

// Places the looping boxes over their buttons. A box whose armature cannot be created is left out,
// and the rest of the menu is built without it.
void MainSceneLayer::addBoxAnimations() {
    const engine::Armature* node = m_menuNode;
    auto box = [this, node](const char* armature, const char* bone) {
        engine::Armature* made = engine::Armature::create(armature);
        if (made == nullptr) return made;
        ScreenRecipe::placeOnBone(made, ScreenRecipe::boneRect(node, bone), Fit::Width);
        made->getAnimation()->play("box_jump1");
        made->getAnimation()->setSpeedScale(kBoxSpeed);
        addChild(made, 0);
        m_animations.pushBack(made);
        return made;
    };
    box("arma_draw", "box_btn_draw");
    // Once the gift is taken the box is not created at all; m_giftAnimation then stays null, which
    // update checks for.
    if (!prefs()->getBoolForKey("isNewGiftPopup", false)) m_giftAnimation = box("arma_gift", "box_btn_gift");
}

// Calls update through a keyed one-second schedule instead of the per-frame update, since
// m_stamina.tick() counts on one call per second.
void MainSceneLayer::scheduleClock() {
    schedule([this](float dt) { update(dt); }, kClockInterval, kClockTick);
}

bool MainSceneLayer::isClockTicking() const { return isScheduled(kClockTick); }

// When the gift is taken during this visit, its box is only made transparent, not removed, so
// m_giftAnimation stays valid for later ticks. Setting the opacity again on each tick changes
// nothing.
void MainSceneLayer::update(float) {
    if (m_giftAnimation != nullptr && prefs()->getBoolForKey("isNewGiftPopup", false)) m_giftAnimation->setOpacity(0);
    showDiamonds();
    m_stamina.tick();
}

void MainSceneLayer::setCountDown() { m_stamina.show(); }

void MainSceneLayer::comebackTime(int seconds) { m_stamina.catchUp(seconds); }

// The menu has a touch handler of its own, so switching off the layer's input alone would leave
// the buttons working. Nothing in this class switches them on again: the caller is expected to be
// leaving the menu.
void MainSceneLayer::OnCloseTouch() {
    setTouchEnabled(false);
    if (m_menu != nullptr) m_menu->setEnabled(false);
}

void MainSceneLayer::startCallback(engine::Ref*) { startGame(true); }
void MainSceneLayer::timeCallback(engine::Ref*) { startGame(false); }

// Either opens the stamina popup and leaves the menu usable, or closes the menu, spends the
// stamina and lets the cover's closing movement lead to the game. The scene does not change here
// but in animationEvent1.
void MainSceneLayer::startGame(bool classic) {
    // A mode the game has no screen for spends nothing and stays on the menu.
    if (!classic && !SceneChanges::hasTimedGame()) return;
    const int gameClass = classic ? 1 : 2;
    data()->setIsMainlayer(true);
    const StaminaClock::State clock = m_stamina.state();
    // With a maximum of 5, a stamina of 0 opens the popup and 1 starts the game. The comparison
    // with the maximum only matters for a maximum below 1, where a start is let through. The game
    // class, 1 for classic and 2 for timed, is stored before the popup is created.
    if (clock.stamina < m_stamina.maximum() && clock.stamina < 1) {
        data()->setGameclass(gameClass);
        data()->setStaminaClass(1);
        staminaCallback(nullptr);
        return;
    }
    // The tick is stopped while the stamina changes and scheduled again at the end, so the clock
    // goes on during the cover's movement. The buttons are closed before the stamina is spent, or
    // a second press during that movement would spend it again.
    unschedule(kClockTick);
    OnCloseTouch();
    m_stamina.startGame();

    // Must be set before "cover2" ends, because animationEvent1 chooses the game by it.
    m_mode = classic;
    if (m_coverNode != nullptr) {
        m_coverNode->getAnimation()->play("cover2");
        m_coverNode->getAnimation()->setSpeedScale(kCoverSpeed);
    }
    if (classic) {
        SceneChanges::prepareClassicGame();
    } else {
        SceneChanges::prepareTimedGame();
    }
    data()->setGameclass(gameClass);
    scheduleClock();
}

// Handles the cover's movements. The completion of the opening "cover1" passes here too and is
// ignored; only "cover2", played by startGame, leads on to a game.
void MainSceneLayer::animationEvent1(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (!ScreenRecipe::completes(type, movement, "cover2")) return;
    if (!m_mode) {
        SceneChanges::toTimedGame();
        return;
    }
    SecurePrefs* store = prefs();
    // Three cases for a classic start, stored before the scene change so that the game can read
    // them. Without "isContinue" it is marked as a first time. With it, a game not marked dead
    // continues. A dead one has "continue" set to false and begins again with score 0 at level 1.
    if (!store->getBoolForKey("isContinue", false)) {
        store->setBoolForKey("isFirstTime", true);
    } else if (!store->getBoolForKey("isDeadOrNot", false)) {
        store->setBoolForKey("continue", true);
    } else {
        store->setBoolForKey("continue", false);
        data()->setScore(0);
        data()->setLevel(1);
    }
    SceneChanges::toClassicGame();
}

// The stored sound flag decides the direction. Music is paused, not stopped, so it resumes where
// it was; effects are silenced through their volume.
void MainSceneLayer::musicCallback(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (!data()->getSoundEnable()) {
        data()->setSoundEnable(true);
        audio->resumeBackgroundMusic();
        audio->setEffectsVolume(1.0f);
    } else {
        data()->setSoundEnable(false);
        audio->pauseBackgroundMusic();
        audio->setEffectsVolume(0.0f);
    }
}

void MainSceneLayer::helpCallback(engine::Ref*) { addChild(Helplayer::create(), 0); }

// startGame calls this with a null sender, so the argument must stay unused.
void MainSceneLayer::staminaCallback(engine::Ref*) { addChild(Staminapopup::create(), 0); }

// The item choice is stored before Buylayer is created. Its z of 9 puts it above the cover, which
// lies at 2.
void MainSceneLayer::diamondCallback(engine::Ref*) {
    if (data()->getAwardWatched() != 0) return;
    prefs()->setIntegerForKey("itemLabel", 2);
    addChild(Buylayer::create(), 9);
}

void MainSceneLayer::tousuCallback(engine::Ref*) { PlatformInfo::mobileexitgame(); }

void MainSceneLayer::drawcoinCallback(engine::Ref*) { addChild(Drawlayer::create(), 0); }

// The button stays in the menu after the gift is taken, so the press has to be refused here.
// NewGiftLayer sets this flag when it closes with the gift.
void MainSceneLayer::newgiftCallback(engine::Ref*) {
    if (prefs()->getBoolForKey("isNewGiftPopup", false)) return;
    addChild(NewGiftLayer::create(), 0);
}

// Taking the tick off and scheduling it anew begins a fresh interval, so no tick falls due right
// after the purchase.
void MainSceneLayer::addPurchasedPoints(int points) {
    unschedule(kClockTick);
    m_stamina.addPurchased(points);
    scheduleClock();
}

void MainSceneLayer::getNewStamina5() { addPurchasedPoints(5); }

// The batch spans the new maximum and the points, so both halves of the purchase are stored
// together.
void MainSceneLayer::getNewStamina8() {
    SecurePrefs::Batch batch;
    data()->setMaxStamina(8);
    addPurchasedPoints(8);
}

const std::string& MainSceneLayer::getDiamondText() const {
    // The getter returns a reference, so the empty text given before the label exists must outlive
    // the call; the two getters below do the same.
    static const std::string none;
    return m_diamondLabel != nullptr ? m_diamondLabel->getString() : none;
}
const std::string& MainSceneLayer::getStaminaText() const {
    static const std::string none;
    return m_staminaLabel != nullptr ? m_staminaLabel->getString() : none;
}
const std::string& MainSceneLayer::getCountdownText() const {
    static const std::string none;
    return m_countdownLabel != nullptr ? m_countdownLabel->getString() : none;
}

// After a start the menu remains on stage behind the closing cover; the check keeps its buttons
// from being offered then.
void MainSceneLayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    if (!isTouchEnabled()) return;
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, kButtonLabels, targets);
}
