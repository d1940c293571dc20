#pragma once
// The item bar of a game screen: the bomb and paint toggles, the refresh and
// diamond buttons, the two item modes, the screen's copy of the diamond
// balance, and the charge of each use.
//
// An item is affordable while its free uses last (the game data's counts) or
// while the diamonds field holds the price; a use takes a free use first,
// else the price, and is recorded with the analytics client either way.
// Arming the bomb or the paint costs nothing and clears the other mode; an
// item that cannot be paid never arms, and opens the reward-advert offer
// only while no rewarded-advert result has come since the screen opened.
//
// The screen owns the bar, adds its four buttons to the HUD menu and
// forwards its own item operations (bombCallback, useBomb, getIsBombing, ...)
// to it. What the bar needs of the screen is ItemBarScreen. The classic and
// the timed screen differ only in the Style.
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class LabelBMFont;
class MenuItem;
class MenuItemToggle;
class Node;
}  // namespace engine

class ItemBarScreen {
public:
    virtual ~ItemBarScreen() = default;
    // The info line of an item tip (1 bomb, 2 paint).
    virtual void displayInfo(int tip) = 0;
    // The board re-rolls its tiles (the refresh item).
    virtual void refreshBoard() = 0;
    // Adds the reward-advert offer; "itemLabel" is already stored.
    virtual void openBuyOffer() = 0;
};

class ItemBar {
public:
    static constexpr int kPrice = 5;

    enum Item { kBomb = 0, kPaint = 1, kRefresh = 2 };

    struct Style {
        bool tipWhenArmed = true;      // the timed screen shows none
        bool offerLabelByItem = true;  // the timed screen stores "itemLabel" 2 for every offer
    };

    ItemBar(ItemBarScreen& screen, Style style);
    ItemBar(const ItemBar&) = delete;
    ItemBar& operator=(const ItemBar&) = delete;

    // The four HUD buttons, each stretched over its bone rectangle.
    engine::MenuItem* createDiamondButton(const engine::Rect& bone);
    engine::MenuItemToggle* createBombToggle(const engine::Rect& bone);
    engine::MenuItemToggle* createPaintToggle(const engine::Rect& bone);
    engine::MenuItem* createRefreshButton(const engine::Rect& bone);

    // The bar's numbers, added to `parent`: the diamonds field at the centre
    // of its box, and each free count (empty until refreshNumbers) near the
    // bottom-right corner of its button's box.
    void createNumbers(engine::Node* parent, const engine::Rect& diamondBox, const engine::Rect& bombBox,
                       const engine::Rect& paintBox, const engine::Rect& refreshBox);
    // Re-reads the stored balance into the diamonds field and shows it with
    // the three free counts (the screens' 1-second refresh).
    void refreshNumbers();
    engine::LabelBMFont* getDiamondLabel() const { return m_diamondLabel; }
    engine::LabelBMFont* getCountLabel(Item item) const { return m_countLabels[item]; }

    void bombCallback(engine::Ref* sender);
    void paintCallback(engine::Ref* sender);
    void rainbowCallback(engine::Ref* sender);
    void plusCallback(engine::Ref* sender);

    bool getIsBombing() const { return m_bombing; }
    void setIsBombing(bool on);
    bool getIsPainting() const { return m_painting; }
    void setIsPainting(bool on);

    void useBomb() { charge(kBomb); }
    void usePaint() { charge(kPaint); }
    void useRefresh() { charge(kRefresh); }

    // The diamonds field. setBombNum also stores it as the balance;
    // setDiamonds only copies a balance read elsewhere.
    int getBombNum() const { return m_diamonds; }
    void setBombNum(int diamonds);
    void setDiamonds(int diamonds) { m_diamonds = diamonds; }

    static int freeUses(Item item);
    bool isAffordable(Item item) const;

private:
    // Arms or disarms the bomb or the paint after its toggle was pressed.
    void toggleMode(Item item);
    void offer(Item item);
    void charge(Item item);

    ItemBarScreen& m_screen;
    Style m_style;
    engine::RefPtr<engine::MenuItemToggle> m_bombToggle;
    engine::RefPtr<engine::MenuItemToggle> m_paintToggle;
    bool m_bombing = false;
    bool m_painting = false;
    int m_diamonds = 0;
    engine::LabelBMFont* m_diamondLabel = nullptr;  // children of the screen
    engine::LabelBMFont* m_countLabels[3] = {nullptr, nullptr, nullptr};
};
