#pragma once
// The screen of one timed game (tag 896): the timed HUD ("scenetime") with
// the score, the item bar, a time bar and a one-minute clock, and the timed
// board, made at once so that its tiles drop in while the ready/go cover
// plays. The clock starts when the cover has said "Go!", ticks every second
// and, one tick after showing 00:00, closes the screen behind the time-up
// cover and hands over to the result screen.
//
// Shared with the classic screen: the item bar (timed style: no tips, every
// offer from here is "itemLabel" 2), the level pictures (praise words above
// the cover at z 3, a pop with every burst), the colour picker and the pause
// layer. The pause stops neither the clock nor the board. Its buttons are
// HUD bones ("option_btn" pauses, "back_btn" saves and goes to the main
// menu), found by the touch's end on the HUD's nodes.
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchTargets.h"
#include "engine/ui/KeyboardTargets.h"
#include "game/board/BoardScreen.h"
#include "game/screens/ItemBar.h"
#include "game/screens/Shadelayer.h"

namespace engine {
class LabelBMFont;
class Menu;
class Scene;
}  // namespace engine

class BoomAppleTime;
class LevelPictures;

// The codes the timed board reports to its screen.
enum GUI_EVENT_TIME_TYPE : int {
    GUI_EVENT_TIME_SCORE = 0,    // the timed score; value = the new score
    GUI_EVENT_TIME_REMOVAL = 3,  // a bomb: tiles removed and their score (nothing shows)
};

class GameSceneTime : public engine::Layer,
                      public BoardScreen,
                      public ItemBarScreen,
                      public PaintScreen,
                      public engine::TouchTargetSource,
                      public engine::BoardCellSource {
public:
    static constexpr int kGameSeconds = 60;

    static GameSceneTime* create();
    static engine::Scene* scene();
    bool init() override;
    ~GameSceneTime() override;

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void onGuiEvent(GUI_EVENT_TIME_TYPE code, int value, unsigned extra);
    void setStart();
    void updateTime(float dt);
    void animationEvent1(engine::Armature*, engine::MovementEventType, const std::string&) {}
    void animationEvent3(engine::Armature* node, engine::MovementEventType type, const std::string& movement);

    // "mm:ss" of a number of seconds (60 -> "01:00", 9 -> "00:09").
    static std::string clockText(int seconds);
    // The names of the bones under a point of the screen, from every node of
    // the animation list in order (and the child nodes their bones carry).
    std::vector<std::string> bonesAt(const engine::Vec2& point) const;

    int getBombNum() const { return m_itemBar->getBombNum(); }
    void setBombNum(int diamonds) { m_itemBar->setBombNum(diamonds); }
    void bombCallback(engine::Ref* sender) { m_itemBar->bombCallback(sender); }
    void paintCallback(engine::Ref* sender) { m_itemBar->paintCallback(sender); }
    void rainbowCallback(engine::Ref* sender) { m_itemBar->rainbowCallback(sender); }
    void plusCallback(engine::Ref* sender) { m_itemBar->plusCallback(sender); }
    void useRefresh() { m_itemBar->useRefresh(); }
    void displayLeftScoreOut() {}
    void animationEventWord(engine::Armature* word, engine::MovementEventType type, const std::string& movement);
    void displayLose() {}
    void Congrats() {}

    // BoardScreen
    engine::Layer* getBoardLayer() override { return this; }
    engine::Layer* createNextLevelScreen() override { return GameSceneTime::create(); }
    void onBoardEvent(int code, int value, unsigned extra) override;
    void OnOpenTouch() override;
    void OnCloseTouch() override;
    bool getIsBombing() override { return m_itemBar->getIsBombing(); }
    void setIsBombing(bool on) override { m_itemBar->setIsBombing(on); }
    bool getIsPainting() override { return m_itemBar->getIsPainting(); }
    void setIsPainting(bool on) override { m_itemBar->setIsPainting(on); }
    void useBomb() override { m_itemBar->useBomb(); }
    void displayInfo(int) override {}
    void displayPainting(int row, int col, int kind) override;
    void displayLevelPass() override {}
    void everyCallback() override {}
    void getPopupLevel() override {}
    void removePopupLevel() override {}
    void getPopupScore(int) override {}
    void displayLeftScore(int) override {}
    void hideleftscore() override {}
    void CongratsOnNumBlocks(int count) override;
    void playflash(float x, float y, int kind) override;
    void showGameOverLayer() override;

    // ItemBarScreen
    void refreshBoard() override;
    void openBuyOffer() override;

    // PaintScreen
    void onItemPaint(int row, int col, int kind) override;
    void usePaint() override { m_itemBar->usePaint(); }
    engine::Rect getCellRect(int row, int col) override;

    // engine::TouchTargetSource
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    // engine::BoardCellSource: every cell of the board, for a keyboard cursor.
    void appendBoardCells(std::vector<engine::TouchTarget>& cells) const override;

    BoomAppleTime* getBoard() const { return m_board.get(); }
    int getSeconds() const { return m_seconds; }
    bool isClockRunning() const;
    engine::LabelBMFont* getClockLabel() const { return m_clockLabel; }
    engine::LabelBMFont* getScoreLabel() const { return m_scoreLabel; }
    const ItemBar& getItemBar() const { return *m_itemBar; }
    engine::Menu* getHudMenu() const { return m_menu; }
    engine::Armature* getHud() const { return m_animations.at(0); }

private:
    GameSceneTime();
    void buildHud();

    engine::RefVector<engine::Armature> m_animations;
    engine::Menu* m_menu = nullptr;
    engine::Armature* m_timeBar = nullptr;
    engine::Armature* m_coverNode = nullptr;
    engine::LabelBMFont* m_scoreLabel = nullptr;
    engine::LabelBMFont* m_clockLabel = nullptr;
    engine::Rect m_boxStarnum, m_boxScore, m_mainTimeBar, m_mainTimeClock, m_mainDiamond, m_boxBomb, m_boxPaint,
        m_boxRainbow;
    engine::RefPtr<BoomAppleTime> m_board;
    std::unique_ptr<ItemBar> m_itemBar;
    std::unique_ptr<LevelPictures> m_pictures;
    int m_seconds = kGameSeconds;
};
