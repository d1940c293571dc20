#pragma once
// The screen of one classic level: background, HUD ("scenenormal") with the
// score, target and removal line, the item bar's buttons and numbers, and the
// board, created when the HUD's opening movement completes. The screen
// passes frames and touches to its board and shows what the board reports
// (BoardScreen); a new GameSceneLayer is made for every level start. The
// level's pictures (banner, pop-ups, praise, bursts, leftover lines) are
// LevelPictures'.
//
// The automatic player asks it what may be touched: the tiles of removable
// groups, while touches are open.
#include <memory>
#include <string>

#include "engine/armature/MovementEventType.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/KeyboardTargets.h"
#include "game/board/BoardScreen.h"
#include "game/board/GuiEvents.h"
#include "game/screens/ItemBar.h"
#include "game/screens/Shadelayer.h"

namespace engine {
class Armature;
class Dictionary;
class LabelBMFont;
class Menu;
class MenuItemToggle;
class Ref;
class Scene;
}  // namespace engine

class BoomApple;
class LevelPictures;

class GameSceneLayer : public engine::Layer,
                       public BoardScreen,
                       public ItemBarScreen,
                       public PaintScreen,
                       public engine::TouchTargetSource,
                       public engine::BoardCellSource {
public:
    static GameSceneLayer* create();
    static engine::Scene* scene();
    bool init() override;
    ~GameSceneLayer() override;

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onExit() override;

    void onGuiEvent(GUI_EVENT_TYPE code, int value, unsigned extra);
    void displayScore(int count, int points);
    void animationEvent(engine::Armature* node, engine::MovementEventType type, const std::string& movement);
    void updateItems(float dt);

    int getBombNum() const { return m_itemBar->getBombNum(); }
    void setBombNum(int diamonds) { m_itemBar->setBombNum(diamonds); }
    BoomApple* getBoard() const { return m_board.get(); }

    // Item bar (ItemBar does the work).
    void bombCallback(engine::Ref* sender) { m_itemBar->bombCallback(sender); }
    void paintCallback(engine::Ref* sender) { m_itemBar->paintCallback(sender); }
    void rainbowCallback(engine::Ref* sender) { m_itemBar->rainbowCallback(sender); }
    void plusCallback(engine::Ref* sender) { m_itemBar->plusCallback(sender); }
    void pauseCallback(engine::Ref* sender);
    void usePaint() override { m_itemBar->usePaint(); }
    void useRefresh() { m_itemBar->useRefresh(); }
    void onItemPaint(int row, int col, int kind) override;
    engine::Rect getCellRect(int row, int col) override;
    void displayLose() {}
    void Congrats() {}
    // Level pictures no board asks for on this screen (LevelPictures does the work).
    void removePopupScore();
    void displayLeftScoreOut();
    void animationEventWord(engine::Armature* word, engine::MovementEventType type, const std::string& movement);

    // BoardScreen
    engine::Layer* getBoardLayer() override { return this; }
    engine::Layer* createNextLevelScreen() override { return GameSceneLayer::create(); }
    void onBoardEvent(int code, int value, unsigned extra) override;
    void OnOpenTouch() override;
    void OnCloseTouch() override;
    bool getIsBombing() override { return m_itemBar->getIsBombing(); }
    void setIsBombing(bool on) override { m_itemBar->setIsBombing(on); }
    bool getIsPainting() override { return m_itemBar->getIsPainting(); }
    void setIsPainting(bool on) override { m_itemBar->setIsPainting(on); }
    void useBomb() override { m_itemBar->useBomb(); }
    void displayInfo(int tip) override;
    void displayPainting(int row, int col, int kind) override;
    void displayLevelPass() override {}
    void everyCallback() override {}
    void getPopupLevel() override;
    void removePopupLevel() override;
    void getPopupScore(int tilesLeft) override;
    void displayLeftScore(int tilesLeft) override;
    void hideleftscore() override;
    void CongratsOnNumBlocks(int count) override;
    void playflash(float x, float y, int kind) override;
    void showGameOverLayer() override;

    // ItemBarScreen (displayInfo is shared with BoardScreen)
    void refreshBoard() override;
    void openBuyOffer() override;

    // engine::TouchTargetSource
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    // engine::BoardCellSource: every cell of the board, for a keyboard cursor.
    void appendBoardCells(std::vector<engine::TouchTarget>& cells) const override;

    engine::LabelBMFont* getScoreLabel() const { return m_scoreLabel; }
    engine::LabelBMFont* getTargetLabel() const { return m_targetLabel; }
    engine::LabelBMFont* getInfoLabel() const { return m_infoLabel; }
    engine::Menu* getHudMenu() const { return m_menu; }
    const ItemBar& getItemBar() const { return *m_itemBar; }

private:
    GameSceneLayer();
    void buildHud();
    void buildMenu();
    std::string tip(const char* key) const;

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    engine::RefPtr<engine::Dictionary> m_tips;
    engine::LabelBMFont* m_targetLabel = nullptr;
    engine::LabelBMFont* m_scoreLabel = nullptr;
    engine::LabelBMFont* m_infoLabel = nullptr;
    engine::Rect m_boxScore, m_boxTarget, m_boxStarnum, m_mainDiamond, m_boxBomb, m_boxPaint, m_boxRainbow, m_boxPause;
    engine::RefPtr<BoomApple> m_board;
    std::unique_ptr<ItemBar> m_itemBar;
    std::unique_ptr<LevelPictures> m_pictures;
};
