#pragma once
// The process-wide game data: progress (level, score, best scores, the
// saved board of an unfinished classic level), items and diamonds, stamina,
// the wall-clock stamps of the stamina and day clocks, the screen class and
// the in-memory flags through which screens, boards and the platform bridge
// talk to each other. Persistent values go through SecurePrefs.
//
// Setters of stored values write at once without a flush. Score, level and
// the saved board are memory only until SaveDataToLocal() writes them.
// Game thread only.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "game/data/ClockStamp.h"
#include "game/data/ScoreTables.h"

class OrchardPopManager : public engine::Ref {
public:
    static constexpr int kBoardRows = 10;
    static constexpr int kBoardColumns = 10;

    // The singleton, created (and loaded from the store) on first call.
    static OrchardPopManager* sharedDataSave();
    // Releases the singleton (saving first, as the destructor does); the
    // next sharedDataSave() builds a fresh one from the store. For restarts
    // in tests.
    static void destroySharedDataSave();

    ~OrchardPopManager() override;

    // Score rules.
    int getScoreByReduceNum(int n) const { return ScoreTables::scoreByReduceNum(m_reduceScores, n); }
    int getScoreByLeftNum(int k) const { return ScoreTables::scoreByLeftNum(m_leftBonuses, k); }
    int getTargetScoreByLevel(int level) const { return ScoreTables::targetScoreByLevel(level); }

    // Writes the saved board, "curlevel", "curScore" and "LevelStartScore".
    void SaveDataToLocal();
    void SaveDataToLocal2();

    // In-memory flags and values.
    bool getisBannerAdEnabled() const { return m_isBannerAdEnabled; }
    void setisBannerAdEnabled(bool enabled) { m_isBannerAdEnabled = enabled; }
    int getisAdFinished() const { return m_isAdFinished; }
    void setisAdFinished(int finished) { m_isAdFinished = finished; }
    int getisDrawOrNot() const { return m_isDrawOrNot; }
    void setisDrawOrNot(int value) { m_isDrawOrNot = value; }
    int getAwardWatched() const { return m_awardWatched; }
    void setAwardWatched(int watched) { m_awardWatched = watched; }
    int getItemDrawed() const { return m_itemDrawed; }
    void setItemDrawed(int prize) { m_itemDrawed = prize; }
    int getStaminaClass() const { return m_staminaClass; }
    void setStaminaClass(int value) { m_staminaClass = value; }
    int getMaxTimeRecover() const { return m_maxTimeRecover; }
    void setMaxTimeRecover(int seconds) { m_maxTimeRecover = seconds; }
    int getGameclass() const { return m_gameClass; }
    void setGameclass(int value) { m_gameClass = value; }
    int getGameclassscore() const { return m_gameClassScore; }
    void setGameclassscore(int score) { m_gameClassScore = score; }
    bool getGameoverlayerEnabled() const { return m_gameoverLayerEnabled; }
    void setGameoverlayerEnabled(bool shown) { m_gameoverLayerEnabled = shown; }
    bool getSoundEnable() const { return m_soundEnable; }
    void setSoundEnable(bool enabled) { m_soundEnable = enabled; }
    bool getIsFirstTime() const { return m_isFirstTime; }
    void setIsFirstTime(bool progressExists) { m_isFirstTime = progressExists; }
    bool getIntiating() const { return m_intiating; }
    void setIntiating(bool dropIn) { m_intiating = dropIn; }
    int getTimeModeStart() const { return m_timeModeStart; }
    void setTimeModeStart(int started) { m_timeModeStart = started; }
    bool getIsMainlayer() const { return m_isMainlayer; }
    void setIsMainlayer(bool onMainMenu) { m_isMainlayer = onMainMenu; }
    int getResLabel() const { return m_resLabel; }
    void setResLabel(int screenClass) { m_resLabel = screenClass; }
    float getBottomHeight() const { return m_bottomHeight; }
    void setBottomHeight(float height) { m_bottomHeight = height; }
    // The scale the game screens give their HUD animation to fit the
    // visible area (1 until a screen sets it).
    float getArmaScale() const { return m_armaScale; }
    void setArmaScale(float scale) { m_armaScale = scale; }

    // Memory only; stored by SaveDataToLocal().
    int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    // Kind 1..5 of a saved-board cell, 0 empty; cells outside the board read
    // 0 and are not written.
    int getBlockIndex(int row, int col) const;
    void setBlockIndex(int row, int col, int kind);

    // Stored values: getters marked "re-reads" read the store each time.
    int getIsFirstDraw();  // re-reads "isFirstDraw", default 1
    void setIsFirstDraw(int available);
    int getMaxStamina();  // re-reads "m_nMaxStamina", default 5
    void setMaxStamina(int maximum);
    int getHistoryScore() const { return m_historyScore; }
    // Keeps and stores `score` when it beats the best, and flushes.
    void setHistoryScore(int score);
    int getHistoryTimeScore();  // re-reads "historyTimeScore", default 0
    void setHistoryTimeScore(int score);
    int getLevelStartScore();  // re-reads "LevelStartScore", default 0
    void setLevelStartScore(int score);
    int getNumBombs();  // diamonds; re-reads "numBombs", default 0
    void setNumBombs(int diamonds);
    int getNumBombLeft();  // re-reads, default 2
    void setNumBombLeft(int count);
    int getNumPaintLeft();  // re-reads, default 2
    void setNumPaintLeft(int count);
    int getNumRefreshLeft();  // re-reads, default 2
    void setNumRefreshLeft(int count);
    int getEnergyLeft();  // stamina; re-reads "energy", default 5
    void setEnergyLeft(int stamina);
    int getTimeRecover();  // re-reads "timerecover", default 0
    void setTimeRecover(int seconds);

    // Clocks. Stamps come from the device's local time (ClockStamp.h);
    // intervals are never negative and a missing stamp counts as now.
    int getCurTime();
    int getLastTime();
    int setLastTime();
    int getTimeInterval();
    int getLastReturnTime();
    int setLastReturnTime();
    int getReturnTimeInterval();
    int getCurTimeDay();
    int getLastTimeDay();
    int setLastTimeDay();
    int getTimeIntervalDay();

    // The local time read by the last clock operation.
    const ClockStamp::Parts& getLocalTimeParts() const { return m_localTime; }

    // The store key of a saved-board cell: row, "_", column ("0_0" .. "9_9").
    static std::string blockKey(int row, int col);

private:
    OrchardPopManager();
    void loadFromStore();
    void writeFirstRunDefaults();
    void loadProgress();
    void readLocalTime();
    int readStamp(const char* key, int present);

    // The shape of every stored-int accessor: the getter re-reads the key
    // into its field, the setter writes both.
    int reread(int& field, const char* key, int fallback);
    void writeThrough(int& field, const char* key, int value);

    // The shape of the three clock stamps: read the stored stamp (now when
    // missing), save the present one, or the interval since the stored one.
    struct StampClock {
        const char* key;
        bool day;  // the day clock; else the seconds clock
        int OrchardPopManager::*last;
    };
    enum class StampOperation { Read, Save, Interval };
    static const StampClock kLastSaveStamp;
    static const StampClock kLastReturnStamp;
    static const StampClock kLastDayStamp;
    int stamp(const StampClock& clock, StampOperation operation);

    std::map<int, int> m_reduceScores;
    std::map<int, int> m_leftBonuses;

    bool m_isBannerAdEnabled = false;
    int m_isAdFinished = 0;
    int m_isDrawOrNot = 0;
    int m_awardWatched = 0;
    int m_itemDrawed = 1;
    int m_staminaClass = 0;
    int m_maxStamina = 5;
    int m_maxTimeRecover = 600;
    int m_gameClass = 1;
    int m_gameClassScore = 0;
    int m_score = 0;
    int m_level = 1;
    int m_historyScore = 0;
    int m_historyTimeScore = 0;
    int m_levelStartScore = 0;
    int m_blocks[kBoardRows * kBoardColumns] = {};
    int m_numBombs = 0;
    int m_numBombLeft = 2;
    int m_numPaintLeft = 2;
    int m_numRefreshLeft = 2;
    bool m_gameoverLayerEnabled = false;
    bool m_soundEnable = true;
    bool m_isFirstTime = false;
    bool m_intiating = true;
    int m_timeModeStart = 0;
    int m_energyLeft = 5;
    ClockStamp::Parts m_localTime;
    bool m_isMainlayer = false;
    int m_timeRecover = 0;
    int m_curTime = 0;
    int m_curDay = 0;
    bool m_curTimeRead = false;
    bool m_curDayRead = false;
    int m_lastTime = 0;
    int m_lastDay = 0;
    int m_lastReturnTime = 0;
    int m_resLabel = 1;
    float m_bottomHeight = 0.0f;
    float m_armaScale = 1.0f;
};
