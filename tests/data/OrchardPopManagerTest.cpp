/*
 * Checks what the manager keeps in memory, what it writes to the store and when, and what a later
 * run reads back. Most write checks attach a WriteLog, act on the manager and compare the decoded
 * entries, order included, with an exact list. Board, level and score wait in memory for a save,
 * while the counters are written by their setters, so a test has to know which kind it is
 * handling. Destroying the manager also saves, which matters wherever a test edits stored values
 * between two runs. Tests that open further data directories close the singletons around each one
 * and then set the environment variable back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "storage/ChildProcess.h"

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Row by row, from "0_0" to "9_9". The saving test compares positions, so the order must match the
// order in which the manager writes the board.
std::vector<std::string> boardKeys() {
    std::vector<std::string> keys;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) keys.push_back(std::to_string(row) + "_" + std::to_string(col));
    }
    return keys;
}

// decode() can put a logical name to a stored key only if the name is listed here; others come out
// as "<unknown ...>" and fail the comparison. A new key of the manager therefore has to be added
// to this list. It is built once, on first use.
const std::vector<std::string>& schemaKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = {"isFirstTime",
                                        "continue",
                                        "curlevel",
                                        "curScore",
                                        "LevelStartScore",
                                        "numBombs",
                                        "NumBombLeft",
                                        "NumPaintLeft",
                                        "NumRefreshLeft",
                                        "m_nMaxStamina",
                                        "energy",
                                        "timerecover",
                                        "historyTotalScore",
                                        "historyTimeScore",
                                        "lasttimeinseconds",
                                        "lastreturntimeinseconds",
                                        "lasttimeinday",
                                        "isFirstDraw",
                                        "isEveryPopup",
                                        "isContinue",
                                        "popuphelp",
                                        "isNewGiftHave",
                                        "isNewGiftPopup",
                                        "isDeadOrNot"};
        for (const std::string& key : boardKeys()) all.push_back(key);
        return all;
    }();
    return keys;
}

class OrchardPopManagerTest : public DataTest {
protected:
    static OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }
};

TEST_F(OrchardPopManagerTest, FirstRunWritesExactlyTheListedDefaultsInOrder) {
    // The log has to listen before the first manager() call, because building the manager is what
    // writes the defaults.
    WriteLog log;
    OrchardPopManager* m = manager();
    const Writes expected = {{"continue", "false"},      {"m_nMaxStamina", "5"},      {"isFirstTime", "true"},
                             {"NumBombLeft", "2"},       {"NumPaintLeft", "2"},       {"NumRefreshLeft", "2"},
                             {"isEveryPopup", "0"},      {"isFirstDraw", "1"},        {"numBombs", "10"},
                             {"isContinue", "false"},    {"popuphelp", "true"},       {"isFirstTime", "true"},
                             {"isNewGiftHave", "false"}, {"isNewGiftPopup", "false"}, {"isDeadOrNot", "true"}};
    EXPECT_EQ(decode(log.entries, schemaKeys()), expected);
    // There are 15 writes but 14 keys, since "isFirstTime" is written twice. Level and energy are
    // not among them: their values below come without anything stored.
    EXPECT_EQ(store()->size(), 14u);

    // The getter tells whether the flag was found at the start, so it is false in the first run
    // although "true" has just been stored. From the second run on it is true.
    EXPECT_FALSE(m->getIsFirstTime());
    EXPECT_EQ(m->getNumBombs(), 10);
    EXPECT_EQ(m->getNumBombLeft(), 2);
    EXPECT_EQ(m->getNumPaintLeft(), 2);
    EXPECT_EQ(m->getNumRefreshLeft(), 2);
    EXPECT_EQ(m->getEnergyLeft(), 5);
    EXPECT_EQ(m->getMaxStamina(), 5);
    EXPECT_EQ(m->getLevel(), 1);
    EXPECT_EQ(m->getScore(), 0);
    EXPECT_EQ(m->getIsFirstDraw(), 1);
    EXPECT_EQ(m->getTimeRecover(), 0);
    EXPECT_EQ(m->getHistoryScore(), 0);
    EXPECT_EQ(m->getHistoryTimeScore(), 0);
    EXPECT_EQ(m->getLevelStartScore(), 0);
    EXPECT_EQ(m->getMaxTimeRecover(), 600);
    EXPECT_EQ(m->getItemDrawed(), 1);
    EXPECT_EQ(m->getGameclass(), 1);
    EXPECT_EQ(m->getResLabel(), 1);
    EXPECT_TRUE(m->getSoundEnable());
    EXPECT_TRUE(m->getIntiating());
    EXPECT_FALSE(m->getGameoverlayerEnabled());
    EXPECT_FALSE(m->getIsMainlayer());
    EXPECT_FALSE(m->getisBannerAdEnabled());
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) EXPECT_EQ(m->getBlockIndex(row, col), 0);
    }
}

TEST_F(OrchardPopManagerTest, TheSecondRunFindsProgressAndRepairsTheMissingLevel) {
    manager();
    restart();
    // Destroying the first manager saved the board and "curlevel" = 1; drop
    // the level again to see the repair of a 0.
    prefs()->setIntegerForKey("curlevel", 0);
    // A second restart closes the store again, so the run below has to load the 0 instead of
    // finding it in an open singleton.
    restart();

    WriteLog log;
    OrchardPopManager* m = manager();
    EXPECT_TRUE(m->getIsFirstTime());
    EXPECT_EQ(m->getLevel(), 1);
    // The exact list also shows that the first-run defaults are not written again.
    EXPECT_EQ(decode(log.entries, schemaKeys()), (Writes{{"curlevel", "1"}}));
    EXPECT_EQ(m->getNumBombs(), 10);
}

TEST_F(OrchardPopManagerTest, StoredLevelTextsAndTheirRepair) {
    struct Case {
        const char* stored;  // text under "curlevel"; null: missing
        int level;
        Writes writes;
        size_t logLines;
    };
    // Missing, 0 and unreadable levels are repaired in the store without a log line. A negative
    // one is the reverse: it is logged and played as 1, but the stored text is left alone at this
    // point.
    const Case cases[] = {
        {nullptr, 1, {{"curlevel", "1"}}, 0},
        {"0", 1, {{"curlevel", "1"}}, 0},
        {"no number", 1, {{"curlevel", "1"}}, 0},  // reads as 0
        {"12", 12, {}, 0},
        {"7 apples", 7, {}, 0},
        // Only a damaged store holds a level below 0; it plays on from 1.
        {"-4", 1, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(missing)");
        // With the flag set, the manager takes the path of a later run; otherwise it would write
        // the first-run defaults and spoil the list of writes.
        prefs()->setBoolForKey("isFirstTime", true);
        if (c.stored != nullptr) {
            prefs()->setStringForKey("curlevel", c.stored);
        } else {
            // The engine store knows just the stored form of a key, so the logical name has to be
            // converted before deleting.
            store()->deleteValueForKey(SecurePrefs::storedKey("curlevel").c_str());
        }
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        Writes writes;
        {
            // The inner block ends the log before the manager is destroyed further down. That
            // destruction saves the whole board, which would otherwise land among the writes of
            // this case.
            WriteLog log;
            EXPECT_EQ(manager()->getLevel(), c.level);
            writes = decode(log.entries, schemaKeys());
        }
        engine::setLogSink(previous);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(lines.size(), c.logLines);
        // Just the manager goes; the store stays open. The level it saves on the way out does no
        // harm, because the next case sets or deletes "curlevel" first.
        OrchardPopManager::destroySharedDataSave();
    }
}

TEST_F(OrchardPopManagerTest, ADamagedFirstRunFlagKeepsTheProgressNextToIt) {
    struct Case {
        const char* name;
        const char* flagText;  // raw engine-store text under "isFirstTime"; null: missing
        bool withProgress;
        bool progressKept;
    };
    const Case cases[] = {
        {"unreadable flag next to progress", "%%%", true, true},
        {"missing flag next to progress", nullptr, true, true},
        {"unreadable flag, no progress", "%%%", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store must be closed before the new directory is set up, so that the next access
        // opens it there and each case starts without the data of the one before.
        tearDownSingletons();
        TempDataDir dir;
        if (c.withProgress) {
            OrchardPopManager* m = manager();
            // The level stays in memory until SaveDataToLocal, while setNumBombs writes at once.
            // The case thus leaves progress of both kinds behind.
            m->setLevel(7);
            m->setNumBombs(33);
            m->SaveDataToLocal();
        }
        const std::string flagKey = SecurePrefs::storedKey("isFirstTime");
        if (c.flagText != nullptr) {
            // Written past SecurePrefs, so the text lacks the encoding that a reader of the flag
            // expects.
            store()->setStringForKey(flagKey.c_str(), c.flagText);
        } else {
            store()->deleteValueForKey(flagKey.c_str());
        }
        restart();
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        OrchardPopManager* m = manager();
        engine::setLogSink(previous);
        EXPECT_EQ(m->getIsFirstTime(), c.progressKept);
        // Kept progress shows the saved 7 and 33; a real first run shows the starting values 1 and
        // 10.
        EXPECT_EQ(m->getLevel(), c.progressKept ? 7 : 1);
        EXPECT_EQ(m->getNumBombs(), c.progressKept ? 33 : 10);
        const bool keptLine = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("keeping the progress") != std::string::npos;
        });
        EXPECT_EQ(keptLine, c.progressKept);
        // The flag is mended: the next start finds it.
        restart();
        EXPECT_TRUE(prefs()->getBoolForKey("isFirstTime"));
        // Closes the store while its directory still exists, as dir goes at the end of this pass.
        tearDownSingletons();
    }
    // The inner directories are gone by now, so the variable is pointed back at the fixture's own
    // directory.
    setenv("ORCHARDPOP_DATA_DIR", dir_.path().c_str(), 1);
}

TEST_F(OrchardPopManagerTest, SavedBoardCellsWithoutATileKindReadAsEmpty) {
    OrchardPopManager* m = manager();
    for (int row = 0; row < 10; ++row) {
        // Kinds run from 0 to 5. The three cells damaged below hold 5, 2 and 4 here, so reading
        // them as 0 is a visible change.
        for (int col = 0; col < 10; ++col) m->setBlockIndex(row, col, (row + col) % 6);
    }
    m->SaveDataToLocal();
    // The restart has to come before the damage: destroying the manager saves its board and would
    // write good values over the bad ones.
    restart();
    prefs()->setBoolForKey("isFirstTime", true);
    prefs()->setIntegerForKey("2_3", 9);
    prefs()->setIntegerForKey("4_4", -1);
    prefs()->setStringForKey("5_5", "99999999999");  // beyond the int range
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    m = manager();
    engine::setLogSink(previous);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const bool damaged = (row == 2 && col == 3) || (row == 4 && col == 4) || (row == 5 && col == 5);
            EXPECT_EQ(m->getBlockIndex(row, col), damaged ? 0 : (row + col) % 6) << row << "_" << col;
        }
    }
    // One line for the two foreign kinds (naming the first), one for the
    // unreadable number; no value appears in either.
    ASSERT_EQ(lines.size(), 2u);
    // Cell 2_3 is loaded before 5_5, yet its line comes second. The unreadable number is reported
    // as it is met, whereas foreign kinds are counted and reported together after the board is
    // read.
    EXPECT_NE(lines[0].find("\"5_5\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("2 saved board cells (the first \"2_3\")"), std::string::npos) << lines[1];
}

TEST_F(OrchardPopManagerTest, ProgressAndSettersSurviveARestart) {
    OrchardPopManager* m = manager();
    m->setLevel(12);
    m->setScore(34567);
    m->setLevelStartScore(30000);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) m->setBlockIndex(row, col, (row * 3 + col) % 6);
    }
    // Board, level and the two scores need this save or the one at destruction. The setters that
    // follow store their own value and need no further save.
    m->SaveDataToLocal();
    m->setNumBombs(33);
    m->setNumBombLeft(1);
    m->setNumPaintLeft(0);
    m->setNumRefreshLeft(4);
    m->setEnergyLeft(3);
    m->setMaxStamina(8);
    m->setTimeRecover(250);
    m->setIsFirstDraw(0);
    m->setHistoryTimeScore(900);
    // Memory-only flags do not survive.
    m->setSoundEnable(false);
    m->setGameclass(2);
    m->setAwardWatched(1);
    m->setArmaScale(0.75f);

    restart();
    m = manager();
    EXPECT_EQ(m->getLevel(), 12);
    EXPECT_EQ(m->getScore(), 34567);
    EXPECT_EQ(m->getLevelStartScore(), 30000);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) EXPECT_EQ(m->getBlockIndex(row, col), (row * 3 + col) % 6);
    }
    EXPECT_EQ(m->getNumBombs(), 33);
    EXPECT_EQ(m->getNumBombLeft(), 1);
    EXPECT_EQ(m->getNumPaintLeft(), 0);
    EXPECT_EQ(m->getNumRefreshLeft(), 4);
    EXPECT_EQ(m->getEnergyLeft(), 3);
    EXPECT_EQ(m->getMaxStamina(), 8);
    EXPECT_EQ(m->getTimeRecover(), 250);
    EXPECT_EQ(m->getIsFirstDraw(), 0);
    EXPECT_EQ(m->getHistoryTimeScore(), 900);
    // From here on the values are back at their starting state, although each was changed before
    // the restart.
    EXPECT_TRUE(m->getSoundEnable());
    EXPECT_EQ(m->getGameclass(), 1);
    EXPECT_EQ(m->getAwardWatched(), 0);
    EXPECT_EQ(m->getArmaScale(), 1.0f);
}

TEST_F(OrchardPopManagerTest, SavingWritesTheBoardThenLevelScoreAndStartScore) {
    OrchardPopManager* m = manager();
    m->setLevel(5);
    m->setScore(777);
    m->setBlockIndex(9, 9, 4);
    WriteLog log;
    // Both save methods have to give the same sequence, so one set of checks serves for the two.
    for (auto save : {&OrchardPopManager::SaveDataToLocal, &OrchardPopManager::SaveDataToLocal2}) {
        log.entries.clear();
        (m->*save)();
        Writes decoded = decode(log.entries, schemaKeys());
        // 100 cells and 3 numbers. The exact count also rules out a flush, which would appear as
        // an entry of its own.
        ASSERT_EQ(decoded.size(), 103u);
        std::vector<std::string> keys = boardKeys();
        for (size_t i = 0; i < 100; ++i) EXPECT_EQ(decoded[i].first, keys[i]);
        EXPECT_EQ(decoded[99].second, "4");
        EXPECT_EQ(decoded[100], (std::pair<std::string, std::string>{"curlevel", "5"}));
        EXPECT_EQ(decoded[101], (std::pair<std::string, std::string>{"curScore", "777"}));
        EXPECT_EQ(decoded[102], (std::pair<std::string, std::string>{"LevelStartScore", "0"}));
    }
}

// The stored values with a setter and a re-reading getter.
struct StoredValue {
    const char* key;
    int (OrchardPopManager::*get)();
    void (OrchardPopManager::*set)(int);
    // What the getter returns when the key is missing, which need not be what a first run stores:
    // "numBombs" falls back to 0 here, while a first run writes 10.
    int defaultValue;
};
// Pointers to member functions let one loop drive all the pairs. "historyTotalScore" stands apart
// because its setter also flushes, and the flush would break the check for a single write.
const StoredValue kStoredValues[] = {
    {"isFirstDraw", &OrchardPopManager::getIsFirstDraw, &OrchardPopManager::setIsFirstDraw, 1},
    {"m_nMaxStamina", &OrchardPopManager::getMaxStamina, &OrchardPopManager::setMaxStamina, 5},
    {"LevelStartScore", &OrchardPopManager::getLevelStartScore, &OrchardPopManager::setLevelStartScore, 0},
    {"numBombs", &OrchardPopManager::getNumBombs, &OrchardPopManager::setNumBombs, 0},
    {"NumBombLeft", &OrchardPopManager::getNumBombLeft, &OrchardPopManager::setNumBombLeft, 2},
    {"NumPaintLeft", &OrchardPopManager::getNumPaintLeft, &OrchardPopManager::setNumPaintLeft, 2},
    {"NumRefreshLeft", &OrchardPopManager::getNumRefreshLeft, &OrchardPopManager::setNumRefreshLeft, 2},
    {"energy", &OrchardPopManager::getEnergyLeft, &OrchardPopManager::setEnergyLeft, 5},
    {"timerecover", &OrchardPopManager::getTimeRecover, &OrchardPopManager::setTimeRecover, 0},
    {"historyTimeScore", &OrchardPopManager::getHistoryTimeScore, &OrchardPopManager::setHistoryTimeScore, 0},
};

TEST_F(OrchardPopManagerTest, StoredValueSettersWriteTheirKeyAtOnceWithoutAFlush) {
    OrchardPopManager* m = manager();
    for (const StoredValue& value : kStoredValues) {
        SCOPED_TRACE(value.key);
        // A new log for each value, so the list holds the writes of one setter alone.
        WriteLog log;
        (m->*value.set)(4321);
        EXPECT_EQ(decode(log.entries, schemaKeys()), (Writes{{value.key, "4321"}}));
    }
    // The clock stamps, as "%f" doubles.
    engine::Clock::setFixed(86400 * 20000);
    const struct {
        const char* key;
        int (OrchardPopManager::*set)();
    } stamps[] = {{"lasttimeinseconds", &OrchardPopManager::setLastTime},
                  {"lastreturntimeinseconds", &OrchardPopManager::setLastReturnTime},
                  {"lasttimeinday", &OrchardPopManager::setLastTimeDay}};
    for (const auto& stamp : stamps) {
        SCOPED_TRACE(stamp.key);
        WriteLog log;
        // The setter returns the stamp it stored, so the expected text can be built without
        // repeating the stamp rule.
        int written = (m->*stamp.set)();
        char text[32];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(written));
        EXPECT_EQ(decode(log.entries, schemaKeys()), (Writes{{stamp.key, text}}));
    }
    // This fixture does not reset the clock in TearDown, so the fixed time would leak into later
    // tests.
    engine::Clock::useSystemClock();
}

// A getter that answered from a copy in memory would miss both changes made here, the direct write
// and the deletion.
TEST_F(OrchardPopManagerTest, StoredValueGettersReReadTheirKeyWithTheSchemaDefault) {
    OrchardPopManager* m = manager();
    for (const StoredValue& value : kStoredValues) {
        SCOPED_TRACE(value.key);
        // Written behind the manager's back, as other screens do.
        prefs()->setIntegerForKey(value.key, 987);
        EXPECT_EQ((m->*value.get)(), 987);
        store()->deleteValueForKey(SecurePrefs::storedKey(value.key).c_str());
        EXPECT_EQ((m->*value.get)(), value.defaultValue);
    }
}

TEST_F(OrchardPopManagerTest, MemoryOnlySettersDoNotTouchTheStore) {
    OrchardPopManager* m = manager();
    // The manager already exists when the log starts, so its first-run writes stay out. The log
    // ends with the test body, before TearDown destroys the manager and makes it save.
    WriteLog log;
    m->setScore(10);
    m->setLevel(3);
    m->setBlockIndex(2, 2, 5);
    m->setIsFirstTime(true);
    m->setGameclassscore(400);
    m->setBottomHeight(120.5f);
    m->setArmaScale(1.25f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(m->getBottomHeight(), 120.5f);
    EXPECT_EQ(m->getArmaScale(), 1.25f);
}

TEST_F(OrchardPopManagerTest, CellsOutsideTheBoardAreIgnored) {
    OrchardPopManager* m = manager();
    // Both sides of each edge, and a cell far away. In a board stored row by row, cell (0, 10)
    // would fall on (1, 0), which is why the whole board is checked afterwards for a stray 3.
    const int outside[][2] = {{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {100, 100}};
    for (const auto& cell : outside) {
        m->setBlockIndex(cell[0], cell[1], 3);
        EXPECT_EQ(m->getBlockIndex(cell[0], cell[1]), 0);
    }
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) EXPECT_EQ(m->getBlockIndex(row, col), 0);
    }
}

TEST_F(OrchardPopManagerTest, DestroyingTheManagerSavesProgress) {
    // However the singleton goes, it saves first and the next call builds a
    // new one (a stale pointer would be a use after free under ASan).
    struct Way {
        const char* name;
        void (*destroy)();
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each one fetches
    // the instance itself and destroys it in its own way.
    const Way ways[] = {{"destroySharedDataSave", [] { OrchardPopManager::destroySharedDataSave(); }},
                        {"release", [] { OrchardPopManager::sharedDataSave()->release(); }},
                        {"delete", [] { delete OrchardPopManager::sharedDataSave(); }}};
    int level = 7;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        manager()->setLevel(level);
        manager()->setScore(level * 100);
        // Levels 7, 8 and 9 give the kinds 3, 4 and 5. Since all values change from pass to pass,
        // a save left over from the previous way cannot satisfy the checks.
        manager()->setBlockIndex(0, 3, level % 5 + 1);
        way.destroy();
        OrchardPopManager* fresh = manager();
        EXPECT_EQ(fresh->getLevel(), level);
        EXPECT_EQ(fresh->getScore(), level * 100);
        EXPECT_EQ(fresh->getBlockIndex(0, 3), level % 5 + 1);
        ++level;
    }
}

TEST_F(OrchardPopManagerTest, BestClassicScoreOnlyRisesAndIsFlushedAtOnce) {
    OrchardPopManager* m = manager();
    // Sets the best score before the log starts, so the lower and the equal score can be shown to
    // write nothing at all.
    m->setHistoryScore(200);
    WriteLog log;
    m->setHistoryScore(100);
    m->setHistoryScore(200);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(m->getHistoryScore(), 200);

    m->setHistoryScore(300);
    EXPECT_EQ(decode(log.entries, schemaKeys()), (Writes{{"historyTotalScore", "300"}, {"<flush>", ""}}));
    EXPECT_EQ(m->getHistoryScore(), 300);
    // Reading the score after a restart shows that it came from the store and not from the
    // manager's memory.
    restart();
    EXPECT_EQ(manager()->getHistoryScore(), 300);
}

// The higher score is written once, the lower one is dropped, and no flush entry follows, unlike
// for the classic score above.
TEST_F(OrchardPopManagerTest, BestTimedScoreOnlyRisesWithoutAFlush) {
    OrchardPopManager* m = manager();
    WriteLog log;
    m->setHistoryTimeScore(500);
    m->setHistoryTimeScore(400);
    EXPECT_EQ(decode(log.entries, schemaKeys()), (Writes{{"historyTimeScore", "500"}}));
    EXPECT_EQ(m->getHistoryTimeScore(), 500);
}

TEST_F(OrchardPopManagerTest, ABadStoreStartsTheGameAsAFirstRun) {
    // A damaged file, and a data directory that cannot exist.
    for (bool damagedFile : {true, false}) {
        SCOPED_TRACE(damagedFile ? "damaged file" : "uncreatable directory");
        TempDataDir dir;
        if (damagedFile) {
            TempDataDir::writeFile(dir.storeFile(), std::string(5000, '#'));
        } else {
            TempDataDir::writeFile(dir.path() + "/file", "x");
            // A path below a regular file cannot be created even with full rights, so this case
            // also works when the tests run as root.
            setenv("ORCHARDPOP_DATA_DIR", (dir.path() + "/file/sub").c_str(), 1);
        }
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        OrchardPopManager* m = manager();
        engine::setLogSink(previous);
        EXPECT_EQ(lines.size(), 1u);
        // A damaged file still leaves a store that can save; without a directory the store works
        // in memory for this run.
        EXPECT_EQ(store()->isPersistent(), damagedFile);
        EXPECT_FALSE(m->getIsFirstTime());
        EXPECT_EQ(m->getNumBombs(), 10);
        EXPECT_EQ(m->getLevel(), 1);
        m->setNumBombs(12);
        EXPECT_EQ(m->getNumBombs(), 12);
        tearDownSingletons();
    }
    // Later opens must not use a directory that was removed with the loop.
    setenv("ORCHARDPOP_DATA_DIR", dir_.path().c_str(), 1);
}

TEST_F(OrchardPopManagerTest, ProgressSetByAKilledProcessIsReadByTheNextOne) {
    tearDownSingletons();  // the children must start from a closed store
    // The child is killed, so no destructor gets to save. What the next process finds must have
    // been written out while the calls ran, including the two setters after SaveDataToLocal, which
    // ask for no flush.
    bool killed = childprocess::runThenKill([] {
        OrchardPopManager* m = OrchardPopManager::sharedDataSave();
        m->setLevel(9);
        m->setScore(4321);
        m->setBlockIndex(4, 5, 3);
        m->SaveDataToLocal();
        m->setNumBombs(77);
        m->setEnergyLeft(2);
    });
    ASSERT_TRUE(killed);
    // A separate process starts without singletons, so the report can come from the stored data
    // alone. "first 1" means that it found the flag of the killed run.
    std::string report = childprocess::runAndCollect([] {
        OrchardPopManager* m = OrchardPopManager::sharedDataSave();
        char text[128];
        std::snprintf(text, sizeof text, "level %d score %d cell %d diamonds %d stamina %d first %d", m->getLevel(),
                      m->getScore(), m->getBlockIndex(4, 5), m->getNumBombs(), m->getEnergyLeft(),
                      m->getIsFirstTime() ? 1 : 0);
        return std::string(text);
    });
    EXPECT_EQ(report, "level 9 score 4321 cell 3 diamonds 77 stamina 2 first 1");
}

}  // namespace
