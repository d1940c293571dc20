/*
 * Runs the lucky draw as a chain of armature movements, each completion choosing the next step in
 * animationEvent. The end of draw1 builds the buttons; a press takes the price, fixes m_prize and
 * starts roll1; LuckyDrawSpin then names one movement after another until it asks for the grant.
 * m_prize and m_spin carry the draw between these callbacks, so nothing may change them while the
 * wheel turns.
 */
#include "game/screens/Drawlayer.h"

#include <cstdlib>

#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"
#include "game/screens/Buylayer.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/ScenePrompt.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/rules/LuckyDrawOdds.h"

using ScreenRecipe::Fit;

namespace {

const int kPriority = -129;
const int kMenuPriority = -131;
const int kParticleZ = 2;
const int kMenuZ = 2;
const int kPromptZ = 2;
const int kOfferZ = 9;
const int kBatchCapacity = 500;
const float kBackgroundExtra = 0.1f;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

}  // namespace

Drawlayer* Drawlayer::create() { return engine::initAndAutorelease(new Drawlayer()); }

Drawlayer::~Drawlayer() = default;

bool Drawlayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    claimTouches(kPriority);
    ScreenRecipe::addBackground(this, "popup_bg.png", 0, ScreenRecipe::Cover::FromCentre, kBackgroundExtra);
    PlatformInfo::showBannerAd();
    m_drawNode = ScreenRecipe::openWithMovement(this, "popup_draw1", "draw1", 0,
                                                ScreenRecipe::movementHandler(this, &Drawlayer::animationEvent));
    if (m_drawNode != nullptr) m_animations.pushBack(m_drawNode);
    m_spin = LuckyDrawSpin::Progress();
    m_batch1 = engine::ParticleBatchNode::create("particle/popup1.png", kBatchCapacity);
    m_batch2 = engine::ParticleBatchNode::create("particle/popup2.png", kBatchCapacity);
    if (m_batch1) addChild(m_batch1.get(), kParticleZ);
    if (m_batch2) addChild(m_batch2.get(), kParticleZ);
    return true;
}

void Drawlayer::animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::COMPLETE) return;
    if (movement == "draw1") {
        // A free draw is announced with draw2, a paid one with draw3.
        node->getAnimation()->play(data()->getIsFirstDraw() == 1 ? "draw2" : "draw3");
        buildMenu();
        return;
    }
    // The answer is either a grant or the next movement to play; with neither, the wheel is left
    // as it is.
    const LuckyDrawSpin::Next next = LuckyDrawSpin::afterComplete(movement, m_spin, m_prize);
    if (next.grant) {
        grantPrize(m_prize);
    } else if (!next.play.empty()) {
        node->getAnimation()->play(next.play);
    }
}

void Drawlayer::buildMenu() {
    auto rect = [this](const char* bone) { return ScreenRecipe::boneRect(m_drawNode, bone); };
    // Kept for the burst in grantPrize, which comes only after the wheel has turned.
    m_fireRect = rect("box_fire");
    burstAt(rect("text_draw_title"));
    engine::MenuItem* close = ScreenRecipe::boneButton(rect("box_back"), "menu_bg1.png", "menu_bg1.png", Fit::Stretch,
                                                       [this](engine::Ref* sender) { returnCallback(sender); });
    engine::MenuItem* draw =
        ScreenRecipe::boneButton(rect("box_menu"), "btns/btn_draw_drawlayer.png", "btns/btn_draw_drawlayer_hl.png",
                                 Fit::Stretch, [this](engine::Ref* sender) { drawCallback(sender); });
    m_menu = addModalMenu({close, draw}, kMenuZ, kMenuPriority);
}

void Drawlayer::burstAt(const engine::Rect& rect) {
    const engine::Vec2 centre(rect.getMidX(), rect.getMidY());
    auto burst = [&centre](engine::ParticleBatchNode* batch, const char* plist) -> engine::ParticleSystemQuad* {
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(plist);
        if (system == nullptr || batch == nullptr) return nullptr;
        system->setPosition(centre);
        // A finished system removes itself, while m_burst1 and m_burst2 are plain pointers to it,
        // so they must not be used once the burst is over.
        system->setAutoRemoveOnFinish(true);
        batch->addChild(system);
        return system;
    };
    m_burst1 = burst(m_batch1.get(), "particle/popup1.plist");
    m_burst2 = burst(m_batch2.get(), "particle/popup2.plist");
}

void Drawlayer::drawCallback(engine::Ref*) {
    SecurePrefs::Batch batch;
    if (data()->getIsFirstDraw() == 1) {
        data()->setIsFirstDraw(0);
    } else if (data()->getNumBombs() < kDrawPrice) {
        // An advert result of either kind sets this to 1; from then on a press without enough
        // diamonds does nothing until a level screen sets it back to 0.
        if (data()->getAwardWatched() == 0) {
            // Any label but 1 makes Buylayer close back onto the wheel instead of going to the
            // main menu.
            SecurePrefs::sharedUserDefault()->setIntegerForKey("itemLabel", 2);
            addChild(Buylayer::create(), kOfferZ);
        }
        return;
    } else {
        data()->setIsFirstDraw(0);
        // The price is taken at the press, before the wheel turns: 7 diamonds become 2, while 4
        // lead to the offer above.
        data()->setNumBombs(data()->getNumBombs() - kDrawPrice);
    }
    m_drawNode->getAnimation()->play("roll1");
    // lrand48 is never negative, so the roll lies between 0 and kRollRange - 1. The prize must be
    // known before roll1 completes, because afterComplete is given it to choose the next movement.
    m_prize = LuckyDrawOdds::prizeForRoll(lrand48() % LuckyDrawOdds::kRollRange);
    onCloseTouch();
}

void Drawlayer::grantPrize(int prize) {
    SecurePrefs::Batch batch;
    onOpenTouch();
    burstAt(m_fireRect);
    data()->setIsFirstDraw(0);
    data()->setItemDrawed(prize);
    const LuckyDrawOdds::Prize& won = LuckyDrawOdds::prize(prize);
    // There is no default case: a new Grant kind needs its own case here, or the draw gives
    // nothing.
    switch (won.grant) {
        case LuckyDrawOdds::Grant::Paint:
            data()->setNumPaintLeft(data()->getNumPaintLeft() + won.amount);
            break;
        case LuckyDrawOdds::Grant::Bomb:
            data()->setNumBombLeft(data()->getNumBombLeft() + won.amount);
            break;
        case LuckyDrawOdds::Grant::Refresh:
            data()->setNumRefreshLeft(data()->getNumRefreshLeft() + won.amount);
            break;
        case LuckyDrawOdds::Grant::Diamonds:
            // NumBombs is the diamond balance, the same one drawCallback takes the price from; the
            // bomb items are NumBombLeft.
            data()->setNumBombs(data()->getNumBombs() + won.amount);
            break;
    }
    // The card is created without arguments, so the prize and the mode are stored first; a draw
    // uses mode 0, the advert reward in Buylayer mode 3.
    data()->setisDrawOrNot(0);
    addChild(ScenePrompt::create(), kPromptZ);
}

void Drawlayer::onOpenTouch() {
    if (m_menu != nullptr) m_menu->setEnabled(true);
}

void Drawlayer::onCloseTouch() {
    if (m_menu != nullptr) m_menu->setEnabled(false);
}

void Drawlayer::returnCallback(engine::Ref*) {
    PlatformInfo::hideBannerAd();
    emptyInPlace();
    // These plain pointers led to content that is now gone. A null menu also turns onOpenTouch and
    // onCloseTouch into no-ops.
    m_menu = nullptr;
    m_drawNode = nullptr;
    m_burst1 = nullptr;
    m_burst2 = nullptr;
}

void Drawlayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // The names are matched to the buttons by position, so they follow the order given to
    // addModalMenu in buildMenu.
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"close", "draw"}, targets);
}
