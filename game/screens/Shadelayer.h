#pragma once
// The colour picker of the paint item: an arrow on the top edge of the
// touched tile, a panel of five colour swatches above it and a close button.
// A colour other than the tile's own repaints the tile through the screen and
// charges one paint use; the tile's own colour does nothing and leaves the
// picker open; the close button and the back key close it without effect.
//
// Modal (ModalLayer): the picker at -128, its menu at -130, so neither the
// board nor the HUD menu reacts while it is open. It is the one popup of a
// game screen that takes the back key.
//
// The automatic player is offered the five swatches and the close button.
#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/scene/TouchTargets.h"
#include "game/screens/ModalLayer.h"

namespace engine {
class Menu;
}

// What the picker needs of the screen that opened it.
class PaintScreen {
public:
    virtual ~PaintScreen() = default;
    virtual void onItemPaint(int row, int col, int kind) = 0;
    virtual void usePaint() = 0;
    // The touched cell's rectangle in world points (the board's geometry).
    virtual engine::Rect getCellRect(int row, int col) = 0;
};

class Shadelayer : public ModalLayer, public engine::TouchTargetSource {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -130;

    static Shadelayer* create(PaintScreen* screen, int row, int col, int kind);
    ~Shadelayer() override;

    void redCallback(engine::Ref*) { choose(1); }
    void yellowCallback(engine::Ref*) { choose(2); }
    void blueCallback(engine::Ref*) { choose(3); }
    void greenCallback(engine::Ref*) { choose(4); }
    void purpleCallback(engine::Ref*) { choose(5); }
    void returnCallback(engine::Ref* sender);
    void keyBackClicked() override;
    // engine::TouchTargetSource
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    engine::Armature* getPanel() const { return m_animations.front(); }
    engine::Menu* getMenu() const { return m_menu; }
    engine::Node* getArrow() const { return m_arrow; }

protected:
    Shadelayer(PaintScreen* screen, int row, int col, int kind);
    bool setUp();

private:
    void choose(int kind);

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    PaintScreen* m_screen;  // not owned: the screen outlives its popups
    int m_row;
    int m_col;
    int m_kind;
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    engine::Node* m_arrow = nullptr;
};

// The timed screen's picker: the same picker over a cell of the timed board
// (its screen gives the cell, so the arrow stands on the 7-column geometry).
class Shadelayertime : public Shadelayer {
public:
    static Shadelayertime* create(PaintScreen* screen, int row, int col, int kind);

protected:
    using Shadelayer::Shadelayer;
};
