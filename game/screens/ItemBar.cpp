/*
 * Decides whether an item can be paid for, keeps the bomb and paint modes exclusive, and takes the
 * payment. Presses on the two toggles go through toggleMode, which only arms; the charge comes
 * later, when useBomb or usePaint is called. Refresh has no mode, so rainbowCallback re-rolls the
 * board and charges in one go. Free uses are read from the game data each time, while the diamonds
 * are judged by the field m_diamonds, which setBombNum writes through to the store and
 * refreshNumbers reads back.
 */
#include "game/screens/ItemBar.h"

#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/analytics/kvAnalysis.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/ScreenRecipe.h"

namespace {

// Pointers to the getter and setter of an item's free uses let freeUses and charge serve all three
// items without a switch.
struct ItemRule {
    int (OrchardPopManager::*freeUses)();
    void (OrchardPopManager::*setFreeUses)(int);
    int tip;         // shown when armed (refresh: none, it acts at once)
    int offerLabel;  // "itemLabel" when the offer opens for it
    int analyticsId;
};

// Indexed by ItemBar::Item, so the rows must stay in the order of that enum: bomb, paint, refresh.
const ItemRule kRules[] = {
    {&OrchardPopManager::getNumBombLeft, &OrchardPopManager::setNumBombLeft, 1, 2, 1},
    {&OrchardPopManager::getNumPaintLeft, &OrchardPopManager::setNumPaintLeft, 2, 3, 2},
    {&OrchardPopManager::getNumRefreshLeft, &OrchardPopManager::setNumRefreshLeft, 0, 4, 3},
};

// Stored by the diamond button, and for every item when the style has offerLabelByItem off. It
// equals the bomb's own label, so the stored value does not tell those cases apart.
constexpr int kDiamondOfferLabel = 2;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }

bool rewardedResultArrived() { return data()->getAwardWatched() != 0; }

void storeOfferLabel(int label) { SecurePrefs::sharedUserDefault()->setIntegerForKey("itemLabel", label); }

// The second picture is the first with its images swapped: at index 1 the toggle rests on the
// highlight and shows the normal image while pressed.
engine::MenuItemToggle* makeToggle(const engine::Rect& bone, const char* normal, const char* highlight,
                                   engine::MenuCallback callback) {
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        std::move(callback), engine::MenuItemImage::create(normal, highlight),
        engine::MenuItemImage::create(highlight, normal));
    ScreenRecipe::placeOnBone(toggle, bone, ScreenRecipe::Fit::Stretch);
    return toggle;
}

}  // namespace

// Takes the balance at once, so isAffordable can answer before the first refreshNumbers.
ItemBar::ItemBar(ItemBarScreen& screen, Style style) : m_screen(screen), m_style(style) {
    m_diamonds = data()->getNumBombs();
}

// The callbacks of all four buttons capture this bar, so it must stay alive and at the same
// address while they can be pressed.
engine::MenuItem* ItemBar::createDiamondButton(const engine::Rect& bone) {
    return ScreenRecipe::boneButton(bone, "menu_bg1.png", "menu_bg1.png", ScreenRecipe::Fit::Stretch,
                                    [this](engine::Ref* sender) { plusCallback(sender); });
}

// The bar keeps its own reference besides returning the toggle, because setIsBombing has to switch
// the picture later.
engine::MenuItemToggle* ItemBar::createBombToggle(const engine::Rect& bone) {
    m_bombToggle = makeToggle(bone, "btns/Btn_Boom_Normal.png", "btns/Btn_Boom_Highlight.png",
                              [this](engine::Ref* sender) { bombCallback(sender); });
    return m_bombToggle.get();
}

engine::MenuItemToggle* ItemBar::createPaintToggle(const engine::Rect& bone) {
    m_paintToggle = makeToggle(bone, "btns/Btn_Brush_Normal.png", "btns/Btn_Brush_Highlight.png",
                               [this](engine::Ref* sender) { paintCallback(sender); });
    return m_paintToggle.get();
}

engine::MenuItem* ItemBar::createRefreshButton(const engine::Rect& bone) {
    return ScreenRecipe::boneButton(bone, "btns/Btn_Change_Normal.png", "btns/Btn_Change_Highlight.png",
                                    ScreenRecipe::Fit::Stretch,
                                    [this](engine::Ref* sender) { rainbowCallback(sender); });
}

void ItemBar::createNumbers(engine::Node* parent, const engine::Rect& diamondBox, const engine::Rect& bombBox,
                            const engine::Rect& paintBox, const engine::Rect& refreshBox) {
    const auto addLabel = [parent](const std::string& text, const engine::Vec2& at, float scale) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, "gold_big.fnt");
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(at);
        label->setScale(scale);
        parent->addChild(label);
        return label;
    };
    m_diamondLabel = addLabel(std::to_string(m_diamonds), diamondBox.getCenter(), 1.0f);
    const engine::Rect* boxes[] = {&bombBox, &paintBox, &refreshBox};
    for (int item = kBomb; item <= kRefresh; ++item) {
        const engine::Rect& box = *boxes[item];
        // Placed a fifth of the box in from the right and bottom edges: a box at (100, 50) of size
        // 80 x 60 puts the number at (164, 62).
        m_countLabels[item] = addLabel(
            "", engine::Vec2(box.getMaxX() - 0.2f * box.size.width, box.getMinY() + 0.2f * box.size.height), 0.85f);
    }
}

// The stored balance wins here: a value given only through setDiamonds lasts until the next call.
// The null checks allow a call before createNumbers.
void ItemBar::refreshNumbers() {
    setDiamonds(SecurePrefs::sharedUserDefault()->getIntegerForKey("numBombs", 0));
    if (m_diamondLabel != nullptr) m_diamondLabel->setString(std::to_string(m_diamonds));
    for (int item = kBomb; item <= kRefresh; ++item) {
        if (m_countLabels[item] != nullptr) m_countLabels[item]->setString(std::to_string(freeUses(Item(item))));
    }
}

void ItemBar::setIsBombing(bool on) {
    m_bombing = on;
    if (m_bombToggle) m_bombToggle->setSelectedIndex(on ? 1 : 0);
}

void ItemBar::setIsPainting(bool on) {
    m_painting = on;
    if (m_paintToggle) m_paintToggle->setSelectedIndex(on ? 1 : 0);
}

int ItemBar::freeUses(Item item) { return (data()->*kRules[item].freeUses)(); }

// One free use is enough whatever the balance. Without one, 5 diamonds pay and 4 do not.
bool ItemBar::isAffordable(Item item) const { return freeUses(item) >= 1 || m_diamonds >= kPrice; }

// The label is stored before the offer opens, as openBuyOffer relies on it. For refresh that is 4
// with offerLabelByItem set, otherwise 2.
void ItemBar::offer(Item item) {
    if (rewardedResultArrived()) return;
    storeOfferLabel(m_style.offerLabelByItem ? kRules[item].offerLabel : kDiamondOfferLabel);
    m_screen.openBuyOffer();
}

void ItemBar::toggleMode(Item item) {
    // A press has already switched the toggle to its other picture; the
    // setters put it where the mode now is, so a callback run without a press
    // leaves picture and mode agreeing too.
    const auto setMode = [this, item](bool on) {
        if (item == kBomb)
            setIsBombing(on);
        else
            setIsPainting(on);
    };
    // The other mode is cleared before the payment check, so even a refused press ends it.
    if (item == kBomb)
        setIsPainting(false);
    else
        setIsBombing(false);
    // This also runs when the press was meant to disarm: an armed item that can no longer be paid
    // for is disarmed and the offer is tried.
    if (!isAffordable(item)) {
        setMode(false);
        offer(item);
        return;
    }
    // Flips the mode itself, not the toggle's index, which the press has already changed.
    const bool armed = !(item == kBomb ? m_bombing : m_painting);
    setMode(armed);
    if (armed && m_style.tipWhenArmed) m_screen.displayInfo(kRules[item].tip);
}

void ItemBar::bombCallback(engine::Ref*) { toggleMode(kBomb); }

void ItemBar::paintCallback(engine::Ref*) { toggleMode(kPaint); }

// A refused refresh leaves the bomb and paint modes as they were, unlike a refused toggle.
void ItemBar::rainbowCallback(engine::Ref*) {
    if (!isAffordable(kRefresh)) {
        offer(kRefresh);
        return;
    }
    setIsBombing(false);
    setIsPainting(false);
    m_screen.refreshBoard();
    useRefresh();
}

void ItemBar::plusCallback(engine::Ref*) {
    if (rewardedResultArrived()) return;
    setIsBombing(false);
    setIsPainting(false);
    storeOfferLabel(kDiamondOfferLabel);
    m_screen.openBuyOffer();
}

void ItemBar::setBombNum(int diamonds) {
    m_diamonds = diamonds;
    data()->setNumBombs(diamonds);
}

// Does not check affordability, so callers must have done so. With 2 free uses left, 1 remains and
// the diamonds are untouched; with none and 12 diamonds, 7 are stored.
void ItemBar::charge(Item item) {
    // The charge and its analytics record reach the store together.
    SecurePrefs::Batch batch;
    const ItemRule& rule = kRules[item];
    const int free = (data()->*rule.freeUses)();
    if (free < 1)
        setBombNum(m_diamonds - kPrice);
    else
        (data()->*rule.setFreeUses)(free - 1);
    kvAnalysis::sharedkvAnalysis()->items_info_push(rule.analyticsId, 1, -1, data()->getLevel(), "GameScene",
                                                    kvAnalysis::getTime_stamp());
}
