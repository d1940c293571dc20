#include "game/data/OrchardPopManager.h"

#include <climits>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/data/SecurePrefs.h"

namespace {

OrchardPopManager* g_manager = nullptr;

SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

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
    SaveDataToLocal();
    if (g_manager == this) g_manager = nullptr;
}

void OrchardPopManager::loadFromStore() {
    m_reduceScores.clear();
    m_leftBonuses.clear();
    m_level = 1;
    m_score = 0;
    m_gameoverLayerEnabled = false;
    m_soundEnable = true;
    m_intiating = true;
    for (int& cell : m_blocks) cell = 0;

    m_isFirstTime = prefs()->getBoolForKey("isFirstTime", false);
    if (!m_isFirstTime) {
        writeFirstRunDefaults();
    } else {
        loadProgress();
    }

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
    store->setBoolForKey("continue", false);
    store->setIntegerForKey("m_nMaxStamina", 5);
    store->setBoolForKey("isFirstTime", true);
    store->setIntegerForKey("NumBombLeft", 2);
    store->setIntegerForKey("NumPaintLeft", 2);
    store->setIntegerForKey("NumRefreshLeft", 2);
    store->setIntegerForKey("isEveryPopup", 0);
    store->setIntegerForKey("isFirstDraw", 1);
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
    if (m_level == 0) {
        m_level = 1;
        store->setIntegerForKey("curlevel", 1);
    } else if (m_level < 1) {
        // Only a damaged store can hold this; play on from level 1.
        engine::log("OrchardPopManager: stored level %d is invalid, using 1", m_level);
        m_level = 1;
    }
    m_score = store->getIntegerForKey("curScore", 0);
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            m_blocks[row * kBoardColumns + col] = store->getIntegerForKey(blockKey(row, col).c_str(), 0);
        }
    }
}

std::string OrchardPopManager::blockKey(int row, int col) { return std::to_string(row) + "_" + std::to_string(col); }

void OrchardPopManager::SaveDataToLocal() {
    SecurePrefs* store = prefs();
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            store->setIntegerForKey(blockKey(row, col).c_str(), m_blocks[row * kBoardColumns + col]);
        }
    }
    store->setIntegerForKey("curlevel", m_level);
    store->setIntegerForKey("curScore", m_score);
    store->setIntegerForKey("LevelStartScore", m_levelStartScore);
}

void OrchardPopManager::SaveDataToLocal2() { SaveDataToLocal(); }

int OrchardPopManager::getBlockIndex(int row, int col) const {
    return isOnBoard(row, col) ? m_blocks[row * kBoardColumns + col] : 0;
}

void OrchardPopManager::setBlockIndex(int row, int col, int kind) {
    if (!isOnBoard(row, col)) {
        engine::log("OrchardPopManager: cell (%d, %d) is outside the saved board", row, col);
        return;
    }
    m_blocks[row * kBoardColumns + col] = kind;
}

int OrchardPopManager::getIsFirstDraw() { return prefs()->getIntegerForKey("isFirstDraw", 1); }

void OrchardPopManager::setIsFirstDraw(int available) { prefs()->setIntegerForKey("isFirstDraw", available); }

int OrchardPopManager::getMaxStamina() {
    m_maxStamina = prefs()->getIntegerForKey("m_nMaxStamina", 5);
    return m_maxStamina;
}

void OrchardPopManager::setMaxStamina(int maximum) {
    m_maxStamina = maximum;
    prefs()->setIntegerForKey("m_nMaxStamina", maximum);
}

void OrchardPopManager::setHistoryScore(int score) {
    if (score <= m_historyScore) return;
    m_historyScore = score;
    prefs()->setIntegerForKey("historyTotalScore", score);
    prefs()->flush();
}

int OrchardPopManager::getHistoryTimeScore() {
    m_historyTimeScore = prefs()->getIntegerForKey("historyTimeScore", 0);
    return m_historyTimeScore;
}

void OrchardPopManager::setHistoryTimeScore(int score) {
    if (score <= m_historyTimeScore) return;
    m_historyTimeScore = score;
    prefs()->setIntegerForKey("historyTimeScore", score);
}

int OrchardPopManager::getLevelStartScore() {
    m_levelStartScore = prefs()->getIntegerForKey("LevelStartScore", 0);
    return m_levelStartScore;
}

void OrchardPopManager::setLevelStartScore(int score) {
    m_levelStartScore = score;
    prefs()->setIntegerForKey("LevelStartScore", score);
}

int OrchardPopManager::getNumBombs() {
    m_numBombs = prefs()->getIntegerForKey("numBombs", 0);
    return m_numBombs;
}

void OrchardPopManager::setNumBombs(int diamonds) {
    m_numBombs = diamonds;
    prefs()->setIntegerForKey("numBombs", diamonds);
}

int OrchardPopManager::getNumBombLeft() {
    m_numBombLeft = prefs()->getIntegerForKey("NumBombLeft", 2);
    return m_numBombLeft;
}

void OrchardPopManager::setNumBombLeft(int count) {
    m_numBombLeft = count;
    prefs()->setIntegerForKey("NumBombLeft", count);
}

int OrchardPopManager::getNumPaintLeft() {
    m_numPaintLeft = prefs()->getIntegerForKey("NumPaintLeft", 2);
    return m_numPaintLeft;
}

void OrchardPopManager::setNumPaintLeft(int count) {
    m_numPaintLeft = count;
    prefs()->setIntegerForKey("NumPaintLeft", count);
}

int OrchardPopManager::getNumRefreshLeft() {
    m_numRefreshLeft = prefs()->getIntegerForKey("NumRefreshLeft", 2);
    return m_numRefreshLeft;
}

void OrchardPopManager::setNumRefreshLeft(int count) {
    m_numRefreshLeft = count;
    prefs()->setIntegerForKey("NumRefreshLeft", count);
}

int OrchardPopManager::getEnergyLeft() {
    m_energyLeft = prefs()->getIntegerForKey("energy", 5);
    return m_energyLeft;
}

void OrchardPopManager::setEnergyLeft(int stamina) {
    m_energyLeft = stamina;
    prefs()->setIntegerForKey("energy", stamina);
}

int OrchardPopManager::getTimeRecover() {
    m_timeRecover = prefs()->getIntegerForKey("timerecover", 0);
    return m_timeRecover;
}

void OrchardPopManager::setTimeRecover(int seconds) {
    m_timeRecover = seconds;
    prefs()->setIntegerForKey("timerecover", seconds);
}

// ---- clocks ----

void OrchardPopManager::readLocalTime() {
    m_localTime = ClockStamp::fromLocalTime(engine::Clock::localTime(engine::Clock::now()));
}

int OrchardPopManager::readStamp(const char* key, int present) {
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
    m_curTimeRead = true;
    return m_curTime;
}

int OrchardPopManager::getLastTime() {
    // A missing stamp counts as now, so the clock must have been read once.
    if (!m_curTimeRead) getCurTime();
    m_lastTime = readStamp("lasttimeinseconds", m_curTime);
    return m_lastTime;
}

int OrchardPopManager::setLastTime() {
    getCurTime();
    prefs()->setDoubleForKey("lasttimeinseconds", static_cast<double>(m_curTime));
    m_lastTime = m_curTime;
    return m_lastTime;
}

int OrchardPopManager::getTimeInterval() {
    getCurTime();
    getLastTime();
    return ClockStamp::interval(m_curTime, m_lastTime);
}

int OrchardPopManager::getLastReturnTime() {
    if (!m_curTimeRead) getCurTime();
    m_lastReturnTime = readStamp("lastreturntimeinseconds", m_curTime);
    return m_lastReturnTime;
}

int OrchardPopManager::setLastReturnTime() {
    getCurTime();
    prefs()->setDoubleForKey("lastreturntimeinseconds", static_cast<double>(m_curTime));
    m_lastReturnTime = m_curTime;
    return m_lastReturnTime;
}

int OrchardPopManager::getReturnTimeInterval() {
    getCurTime();
    getLastReturnTime();
    return ClockStamp::interval(m_curTime, m_lastReturnTime);
}

int OrchardPopManager::getCurTimeDay() {
    readLocalTime();
    m_curDay = ClockStamp::day(m_localTime);
    m_curDayRead = true;
    return m_curDay;
}

int OrchardPopManager::getLastTimeDay() {
    if (!m_curDayRead) getCurTimeDay();
    m_lastDay = readStamp("lasttimeinday", m_curDay);
    return m_lastDay;
}

int OrchardPopManager::setLastTimeDay() {
    getCurTimeDay();
    prefs()->setDoubleForKey("lasttimeinday", static_cast<double>(m_curDay));
    m_lastDay = m_curDay;
    return m_lastDay;
}

int OrchardPopManager::getTimeIntervalDay() {
    getCurTimeDay();
    getLastTimeDay();
    return ClockStamp::interval(m_curDay, m_lastDay);
}
