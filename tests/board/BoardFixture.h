/*
 * Lets a test set up a board, play on it and read back what happened. The fixture writes the saved
 * cells and the "continue" flag to the shared stores, then puts a RecordingScreen on the stage and
 * has it create the board, which reads its start from there. Stepping the stage drives the board
 * through the screen's update, taps reach it through onTouchesBegan, and the board's calls back to
 * the screen end up in the log. Saved data therefore has to be written before the screen is
 * started.
 */
#pragma once
// A classic board on a recording screen in the headless stage: the real
// store in a private folder, the real "fruit" project, and a screen that
// logs every call the board makes on it (with the stage time), forwards
// touches to the board and keeps the two item modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageHost.h"
#include "game/board/BoardScreen.h"
#include "game/board/BoomApple.h"
#include "game/board/BoomAppleTime.h"
#include "game/board/FruitTile.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "storage/TempDataDir.h"

// One logged call. The arguments are stored as integers in the order passed, and those a call does
// not have stay 0.
struct ScreenCall {
    std::string name;
    int a = 0, b = 0, c = 0;
    double time = 0;
};

class RecordingScreen : public engine::Layer, public BoardScreen {
public:
    static RecordingScreen* create(const engine::testing::Stage* stage) {
        auto* screen = engine::initAndAutorelease(new RecordingScreen());
        screen->m_stage = stage;
        screen->setTag(666);
        return screen;
    }
    // Nothing here sets the counter back to 0, so a test should compare it with a value read
    // beforehand.
    ~RecordingScreen() override { ++s_destroyed; }

    // Creates the board as a screen does; a continued board opens touches at once.
    BoomApple* startBoard() {
        // Read before the board is created, so the choice below does not depend on anything
        // creation does to the flag.
        const bool continued = SecurePrefs::sharedUserDefault()->getBoolForKey("continue", false);
        BoomApple* board = BoomApple::create(this);
        // Set only once create() has returned: calls the board makes on the screen while it is
        // being created are logged, but board() is still null then.
        m_board = board;
        // This goes through the logging override, so the log of a continued board has an
        // "OnOpenTouch" that the board did not ask for.
        if (board && continued) OnOpenTouch();
        scheduleUpdate();
        return board;
    }
    // Unlike startBoard, this ignores the "continue" flag and does not open touches itself.
    BoomAppleTime* startTimedBoard() {
        BoomAppleTime* board = BoomAppleTime::create(this);
        m_board = board;
        scheduleUpdate();
        return board;
    }
    FruitBoard* board() const { return m_board.get(); }
    void update(float dt) override {
        if (m_board) m_board->onUpdate(dt);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        // Only the first touch of a batch reaches the board, so a tap with several fingers counts
        // as one click.
        if (m_board && !touches.empty()) m_board->onClick(touches.front()->getLocation());
    }

    engine::Layer* getBoardLayer() override { return this; }
    engine::Layer* createNextLevelScreen() override {
        log("createNextLevelScreen");
        // The new screen has an empty log of its own and no board until one is started on it.
        return RecordingScreen::create(m_stage);
    }
    void onBoardEvent(int code, int value, unsigned extra) override {
        log("gui", code, value, static_cast<int>(extra));
    }
    void OnOpenTouch() override {
        log("OnOpenTouch");
        setTouchEnabled(true);
    }
    void OnCloseTouch() override {
        log("OnCloseTouch");
        setTouchEnabled(false);
    }
    // The two modes are plain public fields that a test can set directly. Reading or changing them
    // leaves no trace in the log.
    bool getIsBombing() override { return bombing; }
    void setIsBombing(bool on) override { bombing = on; }
    bool getIsPainting() override { return painting; }
    void setIsPainting(bool on) override { painting = on; }
    void useBomb() override { log("useBomb"); }
    void displayInfo(int tip) override { log("displayInfo", tip); }
    void displayPainting(int row, int col, int kind) override { log("displayPainting", row, col, kind); }
    void displayLevelPass() override { log("displayLevelPass"); }
    void everyCallback() override { log("everyCallback"); }
    void getPopupLevel() override { log("getPopupLevel"); }
    void removePopupLevel() override { log("removePopupLevel"); }
    void getPopupScore(int left) override { log("getPopupScore", left); }
    void displayLeftScore(int left) override { log("displayLeftScore", left); }
    void hideleftscore() override { log("hideleftscore"); }
    void CongratsOnNumBlocks(int n) override { log("CongratsOnNumBlocks", n); }
    // The position is dropped, and the kind is stored as the first argument.
    void playflash(float, float, int kind) override { log("playflash", kind); }
    void showGameOverLayer() override { log("showGameOverLayer"); }

    // Returns copies in the order the calls were made, so a result stays valid after clearLog().
    std::vector<ScreenCall> calls(const std::string& name) const {
        std::vector<ScreenCall> found;
        for (const ScreenCall& call : log_) {
            if (call.name == name) found.push_back(call);
        }
        return found;
    }
    // For these entries `a` is the event code, `b` the value and `c` the extra.
    std::vector<ScreenCall> guiEvents(int code) const {
        std::vector<ScreenCall> found;
        for (const ScreenCall& call : calls("gui")) {
            if (call.a == code) found.push_back(call);
        }
        return found;
    }
    const std::vector<ScreenCall>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    bool bombing = false;
    bool painting = false;
    static int s_destroyed;

private:
    RecordingScreen() = default;
    void log(const char* name, int a = 0, int b = 0, int c = 0) {
        log_.push_back({name, a, b, c, m_stage ? m_stage->elapsed() : 0.0});
    }

    // Borrowed from the fixture, which must outlive the screen. Without a stage, calls are logged
    // at time 0.
    const engine::testing::Stage* m_stage = nullptr;
    engine::RefPtr<FruitBoard> m_board;
    std::vector<ScreenCall> log_;
};

inline int RecordingScreen::s_destroyed = 0;

class BoardTest : public ::testing::Test {
protected:
    // The ratio of the vertical to the horizontal scale from 640x1136 to 720x1280: about 1.1268 /
    // 1.125 = 1.0016. It turns the stage's second size into roughly 641 x 1137.8.
    static constexpr float kK = (1280.0f / 1136.0f) / (720.0f / 640.0f);

    void SetUp() override {
        // Must come first: it destroys the manager that the settings below are stored in.
        resetData();
        engine::testing::recordHostCalls(true);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist",
                                                                        "Scenes/fruit.ExportJson");
        OrchardPopManager::sharedDataSave()->setBottomHeight(138.0f);
        OrchardPopManager::sharedDataSave()->setResLabel(2);
        // A fixed seed makes whatever draws from the drand48 family repeat from run to run.
        srand48(20261225);
    }
    void TearDown() override {
        // The fixture lets go of the screen and an empty scene takes over before the stores are
        // reset, so the old board is no longer the one being stepped once they are gone.
        screen = nullptr;
        keepScreen = nullptr;
        stage.runScene(engine::Scene::create());
        stage.step();
        resetData();
    }
    // Drops the shared objects so that the next access creates them anew. Pointers obtained
    // earlier from data() or prefs() must not be used after this.
    static void resetData() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }
    static OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
    static SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

    // A screen on stage with a board continued from `picture` (kinds, top
    // row first, bottom-aligned; '.' empty).
    BoomApple* continueBoard(const std::vector<std::string>& picture) {
        writeSavedBoard(picture);
        return startScreen();
    }
    void writeSavedBoard(const std::vector<std::string>& picture) {
        // Clears all 100 cells first, since a picture sets only the cells it names and an earlier
        // one may still be stored.
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) data()->setBlockIndex(row, col, 0);
        }
        const int rows = static_cast<int>(picture.size());
        for (int line = 0; line < rows; ++line) {
            const std::string& text = picture[static_cast<size_t>(line)];
            for (int col = 0; col < static_cast<int>(text.size()) && col < 10; ++col) {
                if (text[static_cast<size_t>(col)] != '.') {
                    // Row 0 is the bottom row, so of two lines the first goes to row 1 and the
                    // second to row 0. The digit is the kind: '3' is stored as 3. Characters
                    // beyond the tenth column are ignored, but the number of lines is not limited
                    // here, so pass at most ten.
                    data()->setBlockIndex(rows - 1 - line, col, text[static_cast<size_t>(col)] - '0');
                }
            }
        }
        prefs()->setBoolForKey("continue", true);
    }
    BoomApple* newBoard() {
        prefs()->setBoolForKey("continue", false);
        return startScreen();
    }
    BoomAppleTime* startTimedScreen() {
        engine::Scene* scene = engine::Scene::create();
        screen = RecordingScreen::create(&stage);
        keepScreen = screen;
        scene->addChild(screen);
        // The scene is handed to the stage before the board is created, so the board starts on a
        // screen that already belongs to a scene.
        stage.runScene(scene);
        return screen->startTimedBoard();
    }
    BoomApple* startScreen() {
        engine::Scene* scene = engine::Scene::create();
        screen = RecordingScreen::create(&stage);
        keepScreen = screen;  // so its log can be read after the board replaced it
        scene->addChild(screen);
        stage.runScene(scene);
        return screen->startBoard();
    }
    void tapCell(int row, int col, engine::Vec2 offsetInCells = {}) {
        const FruitBoard* b = screen->board();
        // Both parts of the offset are measured in cell widths from the centre: (0.25, 0) taps a
        // quarter of a cell to the right of it.
        stage.tap(b->getCellCentre(row, col) + offsetInCells * b->getCellWidth());
    }
    // Steps until the board is back in its running state with every tile at rest.
    bool settle(float limit = 10.0f) {
        // Both conditions are needed, as the state alone does not show whether tiles are still
        // falling. Check the result, because false means the limit ran out first.
        return stage.stepUntil(
            [this] {
                auto* b = screen->board();
                return b->getCurrentStateId() == FruitBoard::kRunning && b->isVerticalFinish();
            },
            limit);
    }
    // The kinds on the board, top row first, as continueBoard takes them.
    std::vector<std::string> picture(int rows = 10) const {
        std::vector<std::string> lines;
        for (int row = rows - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < screen->board()->getShape().columns; ++col) {
                const FruitTile* tile = screen->board()->getTile(row, col);
                line += tile ? static_cast<char>('0' + tile->getIndex()) : '.';
            }
            lines.push_back(line);
        }
        return lines;
    }

    // Declared first, so it is created before the stage and destroyed after the stage and the kept
    // screen.
    TempDataDir dataDir_;
    engine::testing::Stage stage{engine::Size(720, 1280), engine::Size(640 * kK, 1136 * kK)};
    // A plain pointer to the screen started last; keepScreen holds the reference that keeps it
    // valid.
    RecordingScreen* screen = nullptr;
    engine::RefPtr<RecordingScreen> keepScreen;
};
