#pragma once
// The soak itself: the automatic player plays classic levels to their end
// (passed, or lost and then replayed for diamonds or left for the main
// menu and a new start), and every few levels it stops the game as a phone
// kills it after a save, starts it again, checks that the new process reads
// the progress the old one had (level, scores, saved board) and that the
// continued level shows that board. Timed games are played from the main
// menu to the result screen at those restarts, spread over the run.
//
// Now and then the player presses an item button (bomb, paint, refresh)
// and plays it on the next tile or in the colour picker.
//
// The player never waits for stamina: when a start finds none, the game
// data is credited the maximum and the main menu opened again (counted).
#include <string>
#include <vector>

#include "GameProcess.h"
#include "ProcessMemory.h"
#include "SoakOptions.h"
#include "AutoPlayer.h"

namespace soak {

struct SoakReport {
    struct MemorySample {
        int levelsEnded;
        ProcessMemory memory;
    };

    int levelsEnded = 0;
    int levelsPassed = 0;
    int levelsLost = 0;
    int paidReplays = 0;
    // Bomb, paint and refresh buttons pressed on the HUD.
    int itemPresses = 0;
    int returnsToMainMenu = 0;
    int timedGames = 0;
    // Of those, the games ended by the timed board's level end (the
    // game-over layer) rather than by the clock.
    int timedLevelEnds = 0;
    bool timedScreenAvailable = false;
    int savesChecked = 0;
    // Of those, the checks made on a level in play, which compare the
    // continued level's board too.
    int continuedLevelsChecked = 0;
    int staminaCredits = 0;
    std::vector<std::string> faults;
    std::vector<MemorySample> memory;
};

class SoakRun {
public:
    SoakRun(const SoakOptions& options, GameProcess& process);
    // False when the game could not be played on (a start failed or the
    // player found itself stuck); faults in the save checks do not stop it.
    bool run();
    const SoakReport& report() const { return report_; }

private:
    bool playClassicToCheckpoint(int levelsEnded);
    void playClassicTouch();
    void playBoardTouch();
    void countLevelEnds();
    bool boardIsSettled() const;
    bool checkSaveAcrossRestart();
    bool playDueTimedGames();
    bool playTimedGame();
    bool leaveMenuFor(const std::string& startLabel, bool (*arrived)());
    bool creditStaminaIfNone();
    void sampleMemory();
    void fault(const std::string& what, const std::vector<std::string>& details = {});

    SoakOptions options_;
    GameProcess& process_;
    AutoPlayer player_;
    SoakReport report_;
    int cooldownFrames_ = 0;
    const void* lastBoard_ = nullptr;
    int lastBoardState_ = -1;
    const void* answeredGameOver_ = nullptr;
};

}  // namespace soak
