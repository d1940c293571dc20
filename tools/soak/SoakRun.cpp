#include "SoakRun.h"

#include <algorithm>
#include <cstdio>

#include "ProgressSnapshot.h"
#include "game/app/GameApp.h"
#include "game/board/BoomApple.h"
#include "game/data/OrchardPopManager.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/Gameoverlayer.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/SceneChanges.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace soak {
namespace {

// Game-time limits: a classic level ends long before (a board of 100 tiles
// is cleared or stuck within a few minutes of play), a timed game lasts a
// minute plus its covers, a screen change a few seconds.
constexpr double kLevelLimit = 900.0;
constexpr double kTimedGameLimit = 300.0;
constexpr double kScreenChangeLimit = 20.0;
// Frames the player waits after a touch: a board takes the next one only
// once it is running again, a button's screen change takes a moment.
constexpr int kAfterTileFrames = 2;
constexpr int kAfterButtonFrames = 30;
// About two item presses in a classic level of some forty touches.
constexpr int kItemOneIn = 20;

OrchardPopManager* data() { return OrchardPopManager::sharedDataSave(); }
GameSceneLayer* classicScreen() { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen); }
MainSceneLayer* mainMenu() { return ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu); }
bool mainMenuShows() { return mainMenu() != nullptr; }
bool timedScreenShows() { return ScreenRecipe::findScreen<engine::Node>(kTagTimedScreen) != nullptr; }
bool classicBoardShows() { return classicScreen() != nullptr && classicScreen()->getBoard() != nullptr; }
bool resultScreenShows() { return findOnRunningScene<Resultlayer>() != nullptr; }

}  // namespace

SoakRun::SoakRun(const SoakOptions& options, GameProcess& process)
    : options_(options), process_(process), player_(options.seed) {}

bool SoakRun::run() {
    report_.timedScreenAvailable = SceneChanges::hasTimedGame();
    if (!report_.timedScreenAvailable && options_.timedGames > 0) {
        std::printf("soak: this build has no timed screen; the %d timed games are not played\n", options_.timedGames);
    }
    if (!process_.start()) {
        fault("the game did not reach its main menu");
        return false;
    }
    sampleMemory();
    int nextCheckpoint = std::min(options_.checkEvery, options_.classicLevels);
    while (report_.levelsEnded < options_.classicLevels) {
        if (!playClassicToCheckpoint(nextCheckpoint)) return false;
        sampleMemory();
        if (!checkSaveAcrossRestart()) return false;
        nextCheckpoint = std::min(nextCheckpoint + options_.checkEvery, options_.classicLevels);
    }
    if (options_.classicLevels == 0 && !playDueTimedGames()) return false;
    sampleMemory();
    return true;
}

// Plays until `levelsEnded` levels have ended and the board of the level
// being played is settled (or the game is on its main menu). The check
// comes between a frame and the player's next touch.
bool SoakRun::playClassicToCheckpoint(int levelsEnded) {
    double lastEnd = process_.gameSeconds();
    int endedBefore = report_.levelsEnded;
    for (;;) {
        process_.step();
        countLevelEnds();
        if (report_.levelsEnded >= levelsEnded && (boardIsSettled() || mainMenuShows())) return true;
        playClassicTouch();
        if (report_.levelsEnded != endedBefore) {
            endedBefore = report_.levelsEnded;
            lastEnd = process_.gameSeconds();
        }
        if (process_.gameSeconds() - lastEnd > kLevelLimit) {
            std::vector<std::string> offered;
            for (const engine::TouchTarget& target : AutoPlayer::targets()) offered.push_back(target.label);
            fault("no level ended for " + std::to_string(static_cast<int>(kLevelLimit)) + " s of game time", offered);
            return false;
        }
    }
}

void SoakRun::playClassicTouch() {
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    engine::testing::Stage& stage = process_.stage();
    if (mainMenuShows()) {
        if (!AutoPlayer::offers("classic start")) {
            if (AutoPlayer::press(stage, "close")) cooldownFrames_ = kAfterButtonFrames;
            return;
        }
        if (creditStaminaIfNone()) return;
        AutoPlayer::press(stage, "classic start");
        cooldownFrames_ = kAfterButtonFrames;
        return;
    }
    if (const Gameoverlayer* over = findOnRunningScene<Gameoverlayer>()) {
        // One answer a layer: it stays up while its cover closes.
        if (over == answeredGameOver_) return;
        const bool replay = data()->getNumBombs() >= Gameoverlayer::kReplayPrice;
        if (AutoPlayer::press(stage, replay ? "replay" : "main menu")) {
            ++(replay ? report_.paidReplays : report_.returnsToMainMenu);
            answeredGameOver_ = over;
            cooldownFrames_ = kAfterButtonFrames;
        }
        return;
    }
    answeredGameOver_ = nullptr;
    playBoardTouch();
}

// On a classic or timed screen: a tile, now and then an item first.
void SoakRun::playBoardTouch() {
    engine::testing::Stage& stage = process_.stage();
    if (AutoPlayer::offers("watch advert")) {
        // The reward-advert offer: the player watches no adverts. (A closed
        // offer stays on the screen, empty, until the screen goes.)
        if (AutoPlayer::press(stage, "close")) cooldownFrames_ = kAfterButtonFrames;
        return;
    }
    if (findOnRunningScene<Shadelayer>() != nullptr) {
        // The tile's own colour leaves the picker open for the next try.
        if (player_.pressAnyOf(stage, {"red", "yellow", "blue", "green", "purple"})) {
            cooldownFrames_ = kAfterButtonFrames;
        }
        return;
    }
    if (AutoPlayer::offersKind("tile") && player_.oneIn(kItemOneIn) &&
        player_.pressAnyOf(stage, {"bomb", "paint", "refresh"})) {
        // A bomb or paint mode takes the next tile; an item the player
        // cannot pay for opens the offer, which it closes.
        ++report_.itemPresses;
        cooldownFrames_ = kAfterButtonFrames;
        return;
    }
    if (player_.tapAnyTile(stage)) cooldownFrames_ = kAfterTileFrames;
}

// A level ends when its board enters the passed or the lost state.
void SoakRun::countLevelEnds() {
    GameSceneLayer* screen = classicScreen();
    const BoomApple* board = screen != nullptr ? screen->getBoard() : nullptr;
    const int state = board != nullptr ? board->getCurrentStateId() : -1;
    if (board != lastBoard_) lastBoardState_ = -1;
    lastBoard_ = board;
    if (state == lastBoardState_) return;
    lastBoardState_ = state;
    if (state == FruitBoard::kPass) ++report_.levelsPassed;
    if (state == FruitBoard::kOver) ++report_.levelsLost;
    if (state == FruitBoard::kPass || state == FruitBoard::kOver) ++report_.levelsEnded;
}

// Waiting for the player's touch on a group: a running board (its saved
// board written when it started running) or a continued one, which takes
// touches from its first frame. A running board without a group ends its
// level on the next frame, and so would the same board continued.
bool SoakRun::boardIsSettled() const {
    GameSceneLayer* screen = classicScreen();
    const BoomApple* board = screen != nullptr ? screen->getBoard() : nullptr;
    return board != nullptr && board->getCurrentStateId() <= FruitBoard::kRunning &&
           findOnRunningScene<Gameoverlayer>() == nullptr && AutoPlayer::offersKind("tile");
}

// The phone's way to lose a process: the game goes to the background (and
// saves), then it is killed. The next process must read what was saved, and
// the continued level must show it.
bool SoakRun::checkSaveAcrossRestart() {
    const bool onBoard = boardIsSettled();
    process_.app().applicationDidEnterBackground();
    const ProgressSnapshot saved = ProgressSnapshot::ofGameData(*data());
    if (onBoard) {
        const ProgressSnapshot shown = ProgressSnapshot::ofBoard(*classicScreen()->getBoard(), *data());
        const std::vector<std::string> lost = differences(shown, saved);
        if (!lost.empty()) fault("the saved board is not the board shown (shown != saved)", lost);
    }
    process_.stop();
    if (!process_.start()) {
        fault("the game did not start again after a save");
        return false;
    }
    ++report_.savesChecked;
    const std::vector<std::string> read = differences(saved, ProgressSnapshot::ofGameData(*data()));
    if (!read.empty()) fault("a new process reads another progress than was saved (saved != read)", read);

    if (!playDueTimedGames()) return false;
    if (!onBoard || report_.levelsEnded >= options_.classicLevels) return true;
    if (!leaveMenuFor("classic start", classicBoardShows)) return false;
    if (!process_.stepUntil([this] { return boardIsSettled(); }, kScreenChangeLimit)) {
        fault("the continued level did not settle");
        return false;
    }
    const ProgressSnapshot continued = ProgressSnapshot::ofBoard(*classicScreen()->getBoard(), *data());
    const std::vector<std::string> changed = differences(saved, continued);
    if (!changed.empty()) fault("the continued level is not the saved one (saved != continued)", changed);
    ++report_.continuedLevelsChecked;
    return true;
}

// From the main menu: presses the start button (closing what covers it)
// until the screen it leads to shows.
bool SoakRun::leaveMenuFor(const std::string& startLabel, bool (*arrived)()) {
    if (arrived()) return true;
    engine::testing::Stage& stage = process_.stage();
    const double end = process_.gameSeconds() + kScreenChangeLimit;
    while (process_.gameSeconds() < end) {
        if (arrived()) return true;
        if (mainMenuShows() && !creditStaminaIfNone()) {
            if (AutoPlayer::press(stage, startLabel) || AutoPlayer::press(stage, "close")) {
                process_.stepUntil([&] { return arrived() || !AutoPlayer::offers(startLabel); }, 1.0);
            }
        }
        process_.step();
    }
    fault("\"" + startLabel + "\" on the main menu did not lead to its screen");
    return false;
}

// True when it credited (and reopened the main menu so that its clock reads it).
bool SoakRun::creditStaminaIfNone() {
    if (!mainMenuShows() || data()->getEnergyLeft() >= 1) return false;
    data()->setEnergyLeft(data()->getMaxStamina());
    ++report_.staminaCredits;
    SceneChanges::toMainMenu();
    process_.stepUntil([] { return mainMenuShows() && AutoPlayer::offers("classic start"); }, kScreenChangeLimit);
    return true;
}

bool SoakRun::playDueTimedGames() {
    if (!report_.timedScreenAvailable) return true;
    const int due =
        options_.classicLevels == 0
            ? options_.timedGames
            : static_cast<int>(static_cast<long>(options_.timedGames) * report_.levelsEnded / options_.classicLevels);
    while (report_.timedGames < due) {
        if (!playTimedGame()) return false;
        ++report_.timedGames;
    }
    return true;
}

bool SoakRun::playTimedGame() {
    if (!leaveMenuFor("timed start", timedScreenShows)) return false;
    engine::testing::Stage& stage = process_.stage();
    const double end = process_.gameSeconds() + kTimedGameLimit;
    // A timed game ends on its result screen, or on the game-over layer
    // after the rare level end of the timed board; both lead home.
    while (!resultScreenShows() && findOnRunningScene<Gameoverlayer>() == nullptr) {
        if (process_.gameSeconds() >= end) {
            fault("a timed game did not reach its result screen");
            return false;
        }
        process_.step();
        if (cooldownFrames_ > 0) {
            --cooldownFrames_;
        } else {
            playBoardTouch();
        }
    }
    if (!resultScreenShows()) ++report_.timedLevelEnds;
    // The result screen's buttons work once its diamonds are awarded, the
    // game-over layer's once its opening has played.
    const bool home = process_.stepUntil(
        [&] {
            if (mainMenuShows()) return true;
            if (cooldownFrames_ > 0) {
                --cooldownFrames_;
            } else if (AutoPlayer::press(stage, "main menu")) {
                cooldownFrames_ = kAfterButtonFrames;
            }
            return false;
        },
        kScreenChangeLimit);
    if (!home) fault("the end of a timed game did not lead back to the main menu");
    return home;
}

void SoakRun::sampleMemory() {
    const ProcessMemory memory = ProcessMemory::now();
    report_.memory.push_back({report_.levelsEnded, memory});
    std::printf("soak: %d levels ended (%d passed, %d lost), %d timed games: VmRSS %.1f MiB, VmHWM %.1f MiB\n",
                report_.levelsEnded, report_.levelsPassed, report_.levelsLost, report_.timedGames,
                memory.residentKiB / 1024.0, memory.peakResidentKiB / 1024.0);
    std::fflush(stdout);
}

void SoakRun::fault(const std::string& what, const std::vector<std::string>& details) {
    std::string line = what + " at level end " + std::to_string(report_.levelsEnded);
    for (size_t i = 0; i < details.size() && i < 12; ++i) line += (i == 0 ? ": " : "; ") + details[i];
    if (details.size() > 12) line += "; ... (" + std::to_string(details.size()) + " in all)";
    std::printf("soak: FAULT %s\n", line.c_str());
    std::fflush(stdout);
    report_.faults.push_back(line);
}

}  // namespace soak
