/*
 * Holds the player's progress in memory and mirrors it to SecurePrefs. Level, score and board stay
 * in fields until SaveDataToLocal writes them together, while the item, stamina and record values
 * go to the store as soon as they are set. The constructor loads everything, choosing between
 * first-run defaults and stored progress, and the destructor saves once more. The stamina and day
 * clocks share one routine, stamp(), driven by a small record per clock.
 */
#include "game/data/OrchardPopManager.h"

#include <array>
#include <climits>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "game/data/SecurePrefs.h"

namespace {

OrchardPopManager* g_manager = nullptr;

SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

// Kinds a saved-board cell can hold: 0 empty, 1..5 a fruit.
constexpr int kMaxTileKind = 5;

// Tests for presence without reading the value. A getter with a fallback could not tell a missing
// key from one whose value equals the fallback.
bool isStored(const char* key) {
    return engine::UserDefault::getInstance()->hasKey(SecurePrefs::storedKey(key).c_str());
}

// Keys only a player with progress has: the first run writes "numBombs"
// after the first-run flag, and the others come later still.
// "0_0" .. "9_9", made once: a save writes all of them.
const std::array<std::string, OrchardPopManager::kBoardRows * OrchardPopManager::kBoardColumns>& boardKeys() {
    // Filled on the first call and kept. The slot order must stay row * kBoardColumns + col,
    // because SaveDataToLocal uses the same index for the key and for m_blocks.
    static const auto keys = [] {
        std::array<std::string, OrchardPopManager::kBoardRows * OrchardPopManager::kBoardColumns> made;
        for (int row = 0; row < OrchardPopManager::kBoardRows; ++row) {
            for (int col = 0; col < OrchardPopManager::kBoardColumns; ++col) {
                made[row * OrchardPopManager::kBoardColumns + col] = OrchardPopManager::blockKey(row, col);
            }
        }
        return made;
    }();
    return keys;
}

// One hit is enough. With none of these keys stored, loadFromStore takes the run for a real first
// start.
bool progressIsStored() {
    for (const char* key : {"numBombs", "curlevel", "curScore", "historyTotalScore"}) {
        if (isStored(key)) return true;
    }
    return false;
}

// Row and column are checked separately because a combined index would hide a bad column: with ten
// columns, (0, 10) would land on the slot of (1, 0).
bool isOnBoard(int row, int col) {
    return row >= 0 && row < OrchardPopManager::kBoardRows && col >= 0 && col < OrchardPopManager::kBoardColumns;
}

}  // namespace

OrchardPopManager* OrchardPopManager::sharedDataSave() {
    if (g_manager == nullptr) g_manager = new OrchardPopManager();
    return g_manager;
}

void OrchardPopManager::destroySharedDataSave() {
    // The singleton holds the creator's reference; giving it up deletes it
    // unless someone else still retains it. Either way the next call builds
    // a new one.
    OrchardPopManager* manager = g_manager;
    g_manager = nullptr;
    if (manager != nullptr) manager->release();
}

OrchardPopManager::OrchardPopManager() { loadFromStore(); }

OrchardPopManager::~OrchardPopManager() {
    // Saving here means that giving up the last reference also stores the current board, level and
    // score.
    SaveDataToLocal();
    // Covers an object deleted through someone else's release, which would otherwise leave a
    // dangling pointer. The comparison keeps an older object that is deleted late from clearing
    // the pointer to a newer one.
    if (g_manager == this) g_manager = nullptr;
}

// Works in order: reset the fields, decide whether this is a first run, take one of the two
// branches, then read the values both branches share. The shared reads come last so that they see
// the defaults a first run has just stored.
void OrchardPopManager::loadFromStore() {
    m_reduceScores.clear();
    m_leftBonuses.clear();
    // The first-run branch sets neither level, score nor board, so a new player's starting values
    // come from these lines.
    m_level = 1;
    m_score = 0;
    m_gameoverLayerEnabled = false;
    m_soundEnable = true;
    m_intiating = true;
    for (int& cell : m_blocks) cell = 0;

    // The stored flag means the opposite of its name: true says a first run has already taken
    // place. A missing flag reads as false and so leads to the first-run branch.
    m_isFirstTime = prefs()->getBoolForKey("isFirstTime", false);
    if (!m_isFirstTime && progressIsStored()) {
        // A damaged flag must not reset a player who has progress.
        engine::log("OrchardPopManager: the first-run flag is unreadable next to saved progress; keeping the progress");
        prefs()->setBoolForKey("isFirstTime", true);
        m_isFirstTime = true;
    }
    if (!m_isFirstTime) {
        writeFirstRunDefaults();
    } else {
        loadProgress();
    }

    // The fallbacks here and for the three item counts equal the first-run defaults, so a lost key
    // gives the player the starting amount.
    m_maxStamina = prefs()->getIntegerForKey("m_nMaxStamina", 5);
    m_timeModeStart = 0;
    m_isAdFinished = 0;
    m_isDrawOrNot = 0;
    m_awardWatched = 0;
    m_numBombLeft = prefs()->getIntegerForKey("NumBombLeft", 2);
    m_numPaintLeft = prefs()->getIntegerForKey("NumPaintLeft", 2);
    m_numRefreshLeft = prefs()->getIntegerForKey("NumRefreshLeft", 2);
    m_itemDrawed = 1;
    m_maxTimeRecover = 600;
    m_gameClass = 1;
    m_resLabel = 1;
    m_isMainlayer = false;
    // The first run writes no "energy" key, so a new player's 5 comes from this fallback and
    // matches the default maximum.
    m_energyLeft = prefs()->getIntegerForKey("energy", 5);
    m_timeRecover = prefs()->getIntegerForKey("timerecover", 0);
    m_historyScore = prefs()->getIntegerForKey("historyTotalScore", 0);
    m_historyTimeScore = prefs()->getIntegerForKey("historyTimeScore", 0);
    m_levelStartScore = prefs()->getIntegerForKey("LevelStartScore", 0);
    m_isBannerAdEnabled = false;
    m_gameClassScore = 0;
    m_staminaClass = 0;
    m_gameoverLayerEnabled = false;

    ScoreTables::build(m_reduceScores, m_leftBonuses);
}

void OrchardPopManager::writeFirstRunDefaults() {
    // The progress-exists flag stays false in memory for this whole run.
    m_numBombs = 10;
    SecurePrefs* store = prefs();
    // Lives until the function returns, so the flag is grouped with the defaults it vouches for,
    // as the board and level are in SaveDataToLocal.
    SecurePrefs::Batch batch;
    store->setBoolForKey("continue", false);
    store->setIntegerForKey("m_nMaxStamina", 5);
    store->setBoolForKey("isFirstTime", true);
    store->setIntegerForKey("NumBombLeft", 2);
    store->setIntegerForKey("NumPaintLeft", 2);
    store->setIntegerForKey("NumRefreshLeft", 2);
    store->setIntegerForKey("isEveryPopup", 0);
    store->setIntegerForKey("isFirstDraw", 1);
    // Must equal the value given to m_numBombs above, since getNumBombs rereads the store. Once
    // stored, this key also makes progressIsStored() true.
    store->setIntegerForKey("numBombs", 10);
    store->setBoolForKey("isContinue", false);
    store->setBoolForKey("popuphelp", true);
    store->setBoolForKey("isFirstTime", true);
    store->setBoolForKey("isNewGiftHave", false);
    store->setBoolForKey("isNewGiftPopup", false);
    store->setBoolForKey("isDeadOrNot", true);
}

void OrchardPopManager::loadProgress() {
    SecurePrefs* store = prefs();
    m_numBombs = store->getIntegerForKey("numBombs", 0);
    m_level = store->getIntegerForKey("curlevel", 0);
    // Zero is what a missing key returns, so the store gets a proper level at once. A negative
    // level is corrected in memory only and reaches the store with the next save.
    if (m_level == 0) {
        m_level = 1;
        store->setIntegerForKey("curlevel", 1);
    } else if (m_level < 1) {
        // Only a damaged store can hold this; play on from level 1.
        engine::log("OrchardPopManager: stored level %d is invalid, using 1", m_level);
        m_level = 1;
    }
    m_score = store->getIntegerForKey("curScore", 0);
    // Bad cells are counted and only the first key is kept, so a damaged board gives one log line
    // instead of one per cell.
    int foreignCells = 0;
    std::string firstForeign;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            const std::string key = blockKey(row, col);
            int kind = store->getIntegerForKey(key.c_str(), 0);
            if (kind < 0 || kind > kMaxTileKind) {
                if (foreignCells++ == 0) firstForeign = key;
                // A foreign kind becomes an empty cell, which keeps the rest of the board usable.
                kind = 0;
            }
            m_blocks[row * kBoardColumns + col] = kind;
        }
    }
    if (foreignCells != 0) {
        engine::log("OrchardPopManager: %d saved board cells (the first \"%s\") hold no tile kind; they read as empty",
                    foreignCells, firstForeign.c_str());
    }
}

std::string OrchardPopManager::blockKey(int row, int col) { return std::to_string(row) + "_" + std::to_string(col); }

// Writes only what has no immediate store of its own, plus the level's start score. Item counts,
// stamina and records are left out because their setters have already written them.
void OrchardPopManager::SaveDataToLocal() {
    // One transaction: a later start sees this save or the one before, never
    // a board of one with the level of another.
    SecurePrefs* store = prefs();
    SecurePrefs::Batch batch;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            store->setIntegerForKey(boardKeys()[row * kBoardColumns + col].c_str(),
                                    m_blocks[row * kBoardColumns + col]);
        }
    }
    store->setIntegerForKey("curlevel", m_level);
    store->setIntegerForKey("curScore", m_score);
    store->setIntegerForKey("LevelStartScore", m_levelStartScore);
}

void OrchardPopManager::SaveDataToLocal2() { SaveDataToLocal(); }

// Cells outside the board read as empty, so a caller can ask about a neighbour past the edge
// without checking first.
int OrchardPopManager::getBlockIndex(int row, int col) const {
    return isOnBoard(row, col) ? m_blocks[row * kBoardColumns + col] : 0;
}

// The kind should be 0 to 5, because loadProgress turns anything else into an empty cell. The
// change stays in memory until the next SaveDataToLocal.
void OrchardPopManager::setBlockIndex(int row, int col, int kind) {
    if (!isOnBoard(row, col)) {
        engine::log("OrchardPopManager: cell (%d, %d) is outside the saved board", row, col);
        return;
    }
    m_blocks[row * kBoardColumns + col] = kind;
}

// This setting has no field: both calls go straight to the store, and a missing key reads as 1.
int OrchardPopManager::getIsFirstDraw() { return prefs()->getIntegerForKey("isFirstDraw", 1); }

void OrchardPopManager::setIsFirstDraw(int available) { prefs()->setIntegerForKey("isFirstDraw", available); }

// The store has the last word: the field is overwritten on each call, so a value assigned to the
// field alone is lost at the next get. Change such fields through writeThrough.
int OrchardPopManager::reread(int& field, const char* key, int fallback) {
    field = prefs()->getIntegerForKey(key, fallback);
    return field;
}

// Updates field and store together, so that a following reread returns the same value.
void OrchardPopManager::writeThrough(int& field, const char* key, int value) {
    field = value;
    prefs()->setIntegerForKey(key, value);
}

// In this getter and those below, the fallback must match the one used at load time; otherwise a
// missing key would read differently at start-up and later.
int OrchardPopManager::getMaxStamina() { return reread(m_maxStamina, "m_nMaxStamina", 5); }
void OrchardPopManager::setMaxStamina(int maximum) { writeThrough(m_maxStamina, "m_nMaxStamina", maximum); }

void OrchardPopManager::setHistoryScore(int score) {
    // A record only rises. With a best of 500, scores of 480 and 500 return here without touching
    // the store, while 510 replaces it and is flushed.
    if (score <= m_historyScore) return;
    writeThrough(m_historyScore, "historyTotalScore", score);
    prefs()->flush();
}

int OrchardPopManager::getHistoryTimeScore() { return reread(m_historyTimeScore, "historyTimeScore", 0); }

void OrchardPopManager::setHistoryTimeScore(int score) {
    // The same rule for the timed record, compared with the field rather than with a fresh read.
    if (score <= m_historyTimeScore) return;
    writeThrough(m_historyTimeScore, "historyTimeScore", score);
}

int OrchardPopManager::getLevelStartScore() { return reread(m_levelStartScore, "LevelStartScore", 0); }
void OrchardPopManager::setLevelStartScore(int score) { writeThrough(m_levelStartScore, "LevelStartScore", score); }
int OrchardPopManager::getNumBombs() { return reread(m_numBombs, "numBombs", 0); }
void OrchardPopManager::setNumBombs(int diamonds) { writeThrough(m_numBombs, "numBombs", diamonds); }
int OrchardPopManager::getNumBombLeft() { return reread(m_numBombLeft, "NumBombLeft", 2); }
void OrchardPopManager::setNumBombLeft(int count) { writeThrough(m_numBombLeft, "NumBombLeft", count); }
int OrchardPopManager::getNumPaintLeft() { return reread(m_numPaintLeft, "NumPaintLeft", 2); }
void OrchardPopManager::setNumPaintLeft(int count) { writeThrough(m_numPaintLeft, "NumPaintLeft", count); }
int OrchardPopManager::getNumRefreshLeft() { return reread(m_numRefreshLeft, "NumRefreshLeft", 2); }
void OrchardPopManager::setNumRefreshLeft(int count) { writeThrough(m_numRefreshLeft, "NumRefreshLeft", count); }
int OrchardPopManager::getEnergyLeft() { return reread(m_energyLeft, "energy", 5); }
void OrchardPopManager::setEnergyLeft(int stamina) { writeThrough(m_energyLeft, "energy", stamina); }
int OrchardPopManager::getTimeRecover() { return reread(m_timeRecover, "timerecover", 0); }
void OrchardPopManager::setTimeRecover(int seconds) { writeThrough(m_timeRecover, "timerecover", seconds); }

// ---- clocks ----

void OrchardPopManager::readLocalTime() {
    m_localTime = ClockStamp::fromLocalTime(engine::Clock::localTime(engine::Clock::now()));
}

int OrchardPopManager::readStamp(const char* key, int present) {
    // A missing stamp falls back to the present, so its interval comes out as 0. A double holds
    // every 32-bit int exactly, so stamps lose nothing in storage.
    double stored = prefs()->getDoubleForKey(key, static_cast<double>(present));
    // Stamps are ints, so anything else (NaN, or a number out of the int
    // range) comes from a damaged store; converting it would be undefined,
    // and counting it as now keeps the clocks from granting a jump.
    if (!(stored > static_cast<double>(INT_MIN) - 1.0 && stored < static_cast<double>(INT_MAX) + 1.0)) {
        engine::log("OrchardPopManager: stored stamp \"%s\" is out of range, counting it as now", key);
        return present;
    }
    // Truncation toward zero, as a double-to-int conversion does.
    return static_cast<int>(stored);
}

int OrchardPopManager::getCurTime() {
    readLocalTime();
    m_curTime = ClockStamp::seconds(m_localTime);
    // Tells stamp() that m_curTime holds a real reading. The day clock has its own flag, since
    // reading one clock does not refresh the other's value.
    m_curTimeRead = true;
    return m_curTime;
}

int OrchardPopManager::getCurTimeDay() {
    readLocalTime();
    m_curDay = ClockStamp::day(m_localTime);
    m_curDayRead = true;
    return m_curDay;
}

// The three stamps: the stamina clock's last save, the return from the
// background, and the day of the last main-menu opening.
const OrchardPopManager::StampClock OrchardPopManager::kLastSaveStamp = {"lasttimeinseconds", false,
                                                                         &OrchardPopManager::m_lastTime};
const OrchardPopManager::StampClock OrchardPopManager::kLastReturnStamp = {"lastreturntimeinseconds", false,
                                                                           &OrchardPopManager::m_lastReturnTime};
// The true selects the day clock, so intervals from this record count days; the two records above
// count seconds.
const OrchardPopManager::StampClock OrchardPopManager::kLastDayStamp = {"lasttimeinday", true,
                                                                        &OrchardPopManager::m_lastDay};

// Read loads the stored stamp, Save replaces it with the current clock, and Interval returns the
// time since it was stored. The record supplies the key, the clock and, through a member pointer,
// the field that keeps the last value.
int OrchardPopManager::stamp(const StampClock& clock, StampOperation operation) {
    int& last = this->*clock.last;
    switch (operation) {
        case StampOperation::Read: {
            // A missing stamp counts as now, so the clock must have been read once.
            const bool read = clock.day ? m_curDayRead : m_curTimeRead;
            // Only done when this clock has not been read yet. Later reads use the latest reading
            // as their fallback, which may lie some time back.
            if (!read) clock.day ? getCurTimeDay() : getCurTime();
            last = readStamp(clock.key, clock.day ? m_curDay : m_curTime);
            return last;
        }
        case StampOperation::Save:
            last = clock.day ? getCurTimeDay() : getCurTime();
            prefs()->setDoubleForKey(clock.key, static_cast<double>(last));
            return last;
        case StampOperation::Interval: {
            // The clock is read before the stamp, so a missing stamp falls back to this same
            // reading and gives 0. A day stamp of 738820 read on day 738821 gives 1.
            const int now = clock.day ? getCurTimeDay() : getCurTime();
            return ClockStamp::interval(now, stamp(clock, StampOperation::Read));
        }
    }
    // Each case above returns, so only a value outside them gets here.
    return 0;
}

int OrchardPopManager::getLastTime() { return stamp(kLastSaveStamp, StampOperation::Read); }
// The setters take no argument because they store the present clock reading, which they also
// return.
int OrchardPopManager::setLastTime() { return stamp(kLastSaveStamp, StampOperation::Save); }
int OrchardPopManager::getTimeInterval() { return stamp(kLastSaveStamp, StampOperation::Interval); }
int OrchardPopManager::getLastReturnTime() { return stamp(kLastReturnStamp, StampOperation::Read); }
int OrchardPopManager::setLastReturnTime() { return stamp(kLastReturnStamp, StampOperation::Save); }
int OrchardPopManager::getReturnTimeInterval() { return stamp(kLastReturnStamp, StampOperation::Interval); }
int OrchardPopManager::getLastTimeDay() { return stamp(kLastDayStamp, StampOperation::Read); }
int OrchardPopManager::setLastTimeDay() { return stamp(kLastDayStamp, StampOperation::Save); }
int OrchardPopManager::getTimeIntervalDay() { return stamp(kLastDayStamp, StampOperation::Interval); }
