/*
 * Sets up the whole result screen in init: it measures the bones of the result animation, places
 * labels and menu on them, then starts the chain of diamond awards or, with nothing to award,
 * opens the buttons at once. The end of each award's animation starts the next, and the last one
 * calls OnOpenTouch. Meanwhile a one-second schedule refreshes the diamond count and advances the
 * stamina counter. The button callbacks either replace the scene or add a popup as a child of this
 * layer.
 */
#include "game/screens/Resultlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/Buylayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Staminapopup.h"

namespace {

// Key of the repeating schedule. scheduleTick and the two getNewStamina methods must use the same
// one, or unschedule would not find the running tick.
const char* const kTick = "result tick";
constexpr float kResultSpeed = 0.8f;
constexpr float kCoverSpeed = 0.3f;
// Added to both scale factors rather than multiplied, so the cover reaches beyond the visible
// area.
constexpr float kCoverOverscan = 0.2f;
constexpr float kAwardSpeed = 0.4f;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

// The result node's movements follow one another in a cycle.
const char* nextResultMovement(const std::string& completed) {
    // Any other name gives null, and the caller then starts no further movement.
    if (completed == "result1") return "result2";
    if (completed == "result2") return "result3";
    if (completed == "result3") return "result1";
    return nullptr;
}

engine::LabelBMFont* addLabel(engine::Node* parent, const std::string& text, const char* font,
                              const engine::Rect& box) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    // With the anchor in the middle, a later setString or setScale grows the text evenly around
    // the bone's centre. Three of the labels start empty and get their text after they are placed.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ScreenRecipe::placeOnBone(label, box, ScreenRecipe::Fit::Centre);
    parent->addChild(label, 0);
    return label;
}

}  // namespace

Resultlayer* Resultlayer::create() { return engine::initAndAutorelease(new Resultlayer()); }

engine::Scene* Resultlayer::scene() { return ScreenRecipe::sceneWith(create()); }

Resultlayer::~Resultlayer() = default;

// Integer division drops the remainder: 999 gives 0, 3200 gives 3, and 7400 gives 7, which is cut
// to 5. A score of -2000 gives -2 and so returns 0.
int Resultlayer::diamondsForScore(int score) {
    const int n = score / kPointsPerDiamond;
    if (n < 0) return 0;
    return n <= kMaxAward - 1 ? n : kMaxAward;
}

bool Resultlayer::init() {
    if (!Layer::init()) return false;
    setTag(kTagResultScreen);
    m_stamina.readAndCatchUp();
    data()->setIsMainlayer(false);
    const int score = data()->getGameclassscore();
    setTouchEnabled(false);
    ScreenRecipe::addBackground(this, "bg_back.jpg", 0, ScreenRecipe::Cover::FromCentre);
    PlatformInfo::hideBannerAd();
    PlatformInfo::loadAwardAd();
    data()->setAwardWatched(0);

    // Each finished movement starts its successor on the same node, so the result animation keeps
    // cycling while the screen is up.
    engine::Armature* result = ScreenRecipe::openWithMovement(
        this, "popup_result", "result1", 0,
        [](engine::Armature* node, engine::MovementEventType type, const std::string& movement) {
            if (type != engine::COMPLETE) return;
            if (const char* next = nextResultMovement(movement)) node->getAnimation()->play(next);
        });
    if (result == nullptr) return false;
    result->getAnimation()->setSpeedScale(kResultSpeed);
    // Must go in before the cover and the diamonds: getResultNode returns the front of this
    // vector.
    m_animations.pushBack(result);
    buildMenu(result);
    m_bestLabel = addLabel(this, std::to_string(data()->getHistoryTimeScore()), "gold_big.fnt",
                           ScreenRecipe::boneRect(result, "box_num4"));
    m_scoreLabel = addLabel(this, std::to_string(score), "018.fnt", ScreenRecipe::boneRect(result, "box_num5"));
    m_scoreLabel->setScale(1.5f);

    if (engine::Armature* cover = ScreenRecipe::openWithMovement(this, "scene_cover", "cover1", 2, nullptr)) {
        ScreenRecipe::scaleToCoverVisible(cover, kCoverOverscan);
        cover->getAnimation()->setSpeedScale(kCoverSpeed);
        m_animations.pushBack(cover);
    }
    // Comes after buildMenu because OnCloseTouch can only disable a menu that exists. The buttons
    // are opened again by the last award's animation, or by the branch below when there is nothing
    // to award.
    OnCloseTouch();

    // Bones "box1" to "box5" go to indexes 0 to 4. They are measured before award(1), which
    // already reads the first of them.
    for (int k = 0; k < kMaxAward; ++k) {
        m_diamondBoxes[k] = ScreenRecipe::boneRect(result, "box" + std::to_string(k + 1));
    }
    // Stored before the first award because each animation's end handler compares its number with
    // it to decide whether to go on.
    m_diamondsToAward = diamondsForScore(score);
    if (m_diamondsToAward > 0)
        award(1);
    else
        OnOpenTouch();

    m_diamondLabel = addLabel(this, "", "gold_big.fnt", ScreenRecipe::boneRect(result, "box_diamond0"));
    m_staminaLabel = addLabel(this, "", "gold_big.fnt", ScreenRecipe::boneRect(result, "box_stamina0"));
    m_countdownLabel = addLabel(this, "", "018.fnt", ScreenRecipe::boneRect(result, "box_secleft0"));
    m_stamina.setLabels(m_staminaLabel, m_countdownLabel);
    // Shown at once: waiting for the first tick left the bar blank for a second.
    showDiamonds();
    m_stamina.show();
    scheduleTick();
    return true;
}

void Resultlayer::buildMenu(engine::Armature* result) {
    using ScreenRecipe::Fit;
    engine::MenuItemImage* restart = ScreenRecipe::boneButton(
        ScreenRecipe::boneRect(result, "box_num3"), "btns/btn_result_restart.png", "btns/btn_result_restart_hl.png",
        Fit::Centre, [this](engine::Ref* sender) { restartCallback(sender); });
    // Fit::Centre left the button at its natural size. One factor for both axes now makes its
    // height match the bone's box: a box 60 high and an image 120 high give 0.5. The check avoids
    // dividing by a zero height.
    const float restartHeight = restart->getContentSize().height;
    if (restartHeight > 0) restart->setScale(ScreenRecipe::boneRect(result, "box_num3").size.height / restartHeight);
    m_menu = engine::Menu::create(
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(result, "box_back"), "menu_bg1.png", "menu_bg1.png",
                                 Fit::Stretch, [this](engine::Ref* sender) { returnCallback(sender); }),
        restart,
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(result, "main_health_kuang0"), "menu_bg1.png", "menu_bg1.png",
                                 Fit::Stretch, [this](engine::Ref* sender) { staminaCallback(sender); }),
        ScreenRecipe::boneButton(ScreenRecipe::boneRect(result, "main_highscore_kuang0"), "menu_bg1.png",
                                 "menu_bg1.png", Fit::Stretch,
                                 [this](engine::Ref* sender) { diamondCallback(sender); }));
    // boneRect gives positions in this layer's coordinates, so the menu must add no offset of its
    // own.
    m_menu->setPosition(0, 0);
    addChild(m_menu, 0);
}

// Plays and credits one diamond; k counts from 1, the boxes from 0. The next call comes from the
// end of the movement instead of a loop, which keeps the diamonds one after another. For a score
// of 3200, award(1) leads to award(2) and award(3), where k < 3 fails and the buttons open.
void Resultlayer::award(int k) {
    const engine::Rect& box = m_diamondBoxes[k - 1];
    engine::Armature* diamond = engine::Armature::create("select_dia");
    if (diamond == nullptr) return;
    diamond->setPosition(box.getMidX(), box.getMidY());
    diamond->getAnimation()->setMovementEventCallFunc(
        [this, k](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (!ScreenRecipe::completes(type, movement, "dia1")) return;
            if (k < m_diamondsToAward)
                award(k + 1);
            else
                OnOpenTouch();
        });
    diamond->getAnimation()->play("dia1");
    diamond->getAnimation()->setSpeedScale(kAwardSpeed);
    data()->setNumBombs(data()->getNumBombs() + 1);
    engine::AudioEngine::getInstance()->playEffect("music/coin.mp3");
    addChild(diamond, 0);
    m_animations.pushBack(diamond);
}

void Resultlayer::scheduleTick() {
    schedule([this](float dt) { update(dt); }, 1.0f, kTick);
}

// The elapsed time is ignored: the schedule's one-second interval sets the pace of the stamina
// counter.
void Resultlayer::update(float) {
    showDiamonds();
    m_stamina.tick();
}

// Reads the stored "numBombs" value afresh on each call, so a change to it shows by the next tick,
// whoever made it.
void Resultlayer::showDiamonds() {
    if (m_diamondLabel != nullptr)
        m_diamondLabel->setString(std::to_string(SecurePrefs::sharedUserDefault()->getIntegerForKey("numBombs", 0)));
}

// The layer's flag and the menu's are switched together: appendTouchTargets checks the first,
// while the second enables the buttons themselves.
void Resultlayer::OnOpenTouch() {
    setTouchEnabled(true);
    if (m_menu != nullptr) m_menu->setEnabled(true);
}

void Resultlayer::OnCloseTouch() {
    setTouchEnabled(false);
    if (m_menu != nullptr) m_menu->setEnabled(false);
}

void Resultlayer::restartCallback(engine::Ref* sender) {
    data()->setIsMainlayer(false);
    // Without a stamina point the scene stays and the popup opens over it. The two class values
    // are set first, so they are in place when Staminapopup is created.
    if (m_stamina.state().stamina < 1) {
        data()->setGameclass(2);
        data()->setStaminaClass(1);
        staminaCallback(sender);
        return;
    }
    // The start is booked and the game class set before the change, because toTimedGame builds the
    // new screen at once; only the switch to it waits for the next frame.
    m_stamina.startGame();
    data()->setGameclass(2);
    SceneChanges::toTimedGame();
}

void Resultlayer::staminaCallback(engine::Ref*) { addChild(Staminapopup::create(), 0); }

void Resultlayer::diamondCallback(engine::Ref*) {
    // Stored before the popup is created, so the value is already there while Buylayer sets itself
    // up.
    SecurePrefs::sharedUserDefault()->setIntegerForKey("itemLabel", 2);
    addChild(Buylayer::create(), 0);
}

void Resultlayer::returnCallback(engine::Ref*) { SceneChanges::toMainMenu(); }

void Resultlayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // In the order the menu was built.
    static const std::vector<std::string> labels = {"main menu", "restart", "stamina", "diamonds"};
    // While the awards are still playing the buttons are disabled, so no targets are reported.
    if (!isTouchEnabled()) return;
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, labels, targets);
}

// Removing the tick and scheduling it again restarts its interval, so the next refresh comes a
// full second after the points are added.
void Resultlayer::getNewStamina5() {
    unschedule(kTick);
    m_stamina.addPurchased(5);
    scheduleTick();
}

void Resultlayer::getNewStamina8() {
    unschedule(kTick);
    // The larger maximum is stored first, so addPurchased already runs with it in force.
    data()->setMaxStamina(8);
    m_stamina.addPurchased(8);
    scheduleTick();
}
