/*
 * Opens a modal picker over one board cell and turns a press on a swatch into a repaint of that
 * cell. setUp takes the cell's rectangle from the PaintScreen, places the arrow and the panel by
 * it, then lays the buttons over the panel's bones. The swatch callbacks all end in choose, which
 * reports back to the same PaintScreen and closes the picker; the close button and the back key go
 * straight to close.
 */
#include "game/screens/Shadelayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"
#include "game/screens/MenuTouchTargets.h"
#include "game/screens/ScreenRecipe.h"

Shadelayer* Shadelayer::create(PaintScreen* screen, int row, int col, int kind) {
    return engine::initAndAutorelease(new Shadelayer(screen, row, col, kind), [](Shadelayer* p) { return p->setUp(); });
}

// The lambda takes a Shadelayertime* because setUp is protected: a derived class may call it only
// through its own type.
Shadelayertime* Shadelayertime::create(PaintScreen* screen, int row, int col, int kind) {
    return engine::initAndAutorelease(new Shadelayertime(screen, row, col, kind),
                                      [](Shadelayertime* p) { return p->setUp(); });
}

Shadelayer::Shadelayer(PaintScreen* screen, int row, int col, int kind)
    : m_screen(screen), m_row(row), m_col(col), m_kind(kind) {}

Shadelayer::~Shadelayer() = default;

bool Shadelayer::setUp() {
    if (!Layer::init() || m_screen == nullptr) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    claimTouches(kTouchPriority);

    const engine::Rect cell = m_screen->getCellRect(m_row, m_col);
    m_cellWidth = cell.size.width;
    m_cellHeight = cell.size.height;

    // The arrow stands on the top edge of the touched tile; the panel sits
    // above the arrow.
    engine::Sprite* arrow = engine::Sprite::create("btns/paint_arrow.png");
    arrow->setPosition(cell.getMidX(), cell.getMaxY());
    addChild(arrow, 0);
    m_arrow = arrow;

    engine::Armature* panel = engine::Armature::create("layer_paint");
    if (panel == nullptr) return false;
    const float arrowHeight = arrow->getContentSize().height;
    // The height is the unscaled content height, whatever scale is set next. With the cell's
    // middle at y 400, an arrow 40 high and a panel 200 high, the panel goes to y 400 + 40 + 100 =
    // 540.
    panel->setPosition(ScreenRecipe::visibleCenter().x,
                       cell.getMidY() + arrowHeight + 0.5f * panel->getContentSize().height);
    // Position and scale must be final before the boneRect calls below, which map the bones
    // through the panel's transform; a later change would leave the buttons behind.
    panel->setScale(ScreenRecipe::scaleToVisibleWidth(panel));
    panel->getAnimation()->play("wait1");
    addChild(panel, 0);
    m_animations.pushBack(panel);

    struct Swatch {
        const char* bone;
        void (Shadelayer::*callback)(engine::Ref*);
    };
    // The row order is the menu order, and appendTouchTargets names the buttons by it, so the two
    // lists must change together.
    const Swatch swatches[] = {
        {"red", &Shadelayer::redCallback},       {"yellow", &Shadelayer::yellowCallback},
        {"blue", &Shadelayer::blueCallback},     {"green", &Shadelayer::greenCallback},
        {"purple", &Shadelayer::purpleCallback},
    };
    std::vector<engine::MenuItem*> items;
    for (const Swatch& swatch : swatches) {
        // Copied so that the button's lambda holds the member pointer itself; the table is gone
        // once setUp returns.
        const auto callback = swatch.callback;
        items.push_back(ScreenRecipe::boneButton(ScreenRecipe::boneRect(panel, swatch.bone), "menu_bg1.png",
                                                 "menu_bg1.png", ScreenRecipe::Fit::Stretch,
                                                 [this, callback](engine::Ref* sender) { (this->*callback)(sender); }));
    }
    items.push_back(ScreenRecipe::boneButton(ScreenRecipe::boneRect(panel, "back"), "btns/btn_changecolour_normal.png",
                                             "btns/btn_changecolour_highlight.png", ScreenRecipe::Fit::Stretch,
                                             [this](engine::Ref* sender) { returnCallback(sender); }));
    m_menu = addModalMenu(items, 0, kMenuPriority);
    return true;
}

void Shadelayer::choose(int kind) {
    if (kind == m_kind) return;  // the tile's own colour: nothing to paint
    // The tile is repainted before the use is charged, and close comes last so that no member is
    // needed after it.
    m_screen->onItemPaint(m_row, m_col, kind);
    m_screen->usePaint();
    close();
}

void Shadelayer::returnCallback(engine::Ref*) { close(); }

void Shadelayer::keyBackClicked() { close(); }

void Shadelayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const {
    // In the order the menu was built.
    MenuTouchTargets::appendButtonsOfScreen(this, m_menu, {"red", "yellow", "blue", "green", "purple", "close"},
                                            targets);
}
