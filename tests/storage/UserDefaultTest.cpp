/*
 * Exercises the key-value store through its singleton, against real SQLite files in a private
 * folder. A typical test writes through getInstance, calls restart so that the next getInstance
 * has to open the file again, then checks the values, the log lines from that opening and the
 * files left behind. Where the store's own answers prove too little, a second SQLite connection or
 * a child process reads or changes the file directly. The environment, the log sink and the
 * singleton belong to the whole process, so scoped objects put them back when a test ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "storage/ChildProcess.h"
#include "storage/TempDataDir.h"

namespace {

using engine::UserDefault;

// Captures the engine log for the life of the object.
class LogCapture {
public:
    // The sink holds a pointer to this object, so the object must stay where it was built until
    // its destructor hands the earlier sink back. Overlapping captures have to end in reverse
    // order, or a dead one would be installed again.
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

// Only closes the store; the file is opened again by the next getInstance. Tests use the gap to
// change the file or to start a LogCapture that sees the messages of the opening.
void restart() { UserDefault::destroyInstance(); }

// Reads one entry straight from the file with SQLite, bypassing the store.
bool readRaw(const std::string& file, const std::string& key, std::string& value) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, which holds because
        // key outlives the statement.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const char* data = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            // SQLite gives a null pointer for a zero-length blob, so an empty literal takes its
            // place. The explicit length keeps zero bytes inside the value.
            value.assign(data != nullptr ? data : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            found = true;
        }
    }
    // Finalizing comes before closing, since sqlite3_close refuses a connection that still has
    // statements. A null statement, left by a failed prepare, is accepted.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

// Gives bare file names, not paths, in whatever order the directory lists them, so callers join
// the directory on again.
std::vector<std::string> filesStartingWith(const std::string& directory, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

TEST(UserDefault, TypedValuesSurviveARestartAndMissingKeysGiveTheDefault) {
    TempDataDir dir;
    // The explicit length 5 keeps the zero byte after 'a', where a plain literal would end.
    const std::string binary("a\0b\xff\x01", 5);
    // Holds both kinds of quote and a whole SQL statement, so it comes back only if the store
    // handles keys as data and not as part of the SQL text.
    const std::string hostileKey = "it's\"; DROP TABLE entries; --";
    {
        UserDefault* store = UserDefault::getInstance();
        EXPECT_TRUE(store->isPersistent());
        store->setStringForKey("name", "orchard");
        store->setStringForKey("binary", binary);
        store->setStringForKey(hostileKey.c_str(), "kept");
        store->setBoolForKey("flag", true);
        store->setIntegerForKey("count", -42);
        store->setDoubleForKey("ratio", 0.1);
        store->setStringForKey("gone", "x");
        store->deleteValueForKey("gone");
    }
    restart();
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("name"), "orchard");
    EXPECT_EQ(store->getStringForKey("binary"), binary);
    EXPECT_EQ(store->getStringForKey(hostileKey.c_str()), "kept");
    EXPECT_TRUE(store->getBoolForKey("flag", false));
    EXPECT_EQ(store->getIntegerForKey("count", 0), -42);
    // Compared exactly on purpose: 0.1 has no exact binary form, so what is stored must bring back
    // the very same double and not a rounded neighbour.
    EXPECT_EQ(store->getDoubleForKey("ratio", 0.0), 0.1);
    EXPECT_FALSE(store->hasKey("gone"));
    // Seven keys were set and one was deleted, which leaves six.
    EXPECT_EQ(store->size(), 6u);

    EXPECT_EQ(store->getStringForKey("missing", "dflt"), "dflt");
    EXPECT_TRUE(store->getBoolForKey("missing", true));
    EXPECT_EQ(store->getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(store->getDoubleForKey("missing", 2.5), 2.5);
    // Text that is not a number or a bool reads as the default.
    EXPECT_EQ(store->getIntegerForKey("name", 9), 9);
    // The default is true here because a wrong reading as false would otherwise pass unnoticed.
    EXPECT_TRUE(store->getBoolForKey("name", true));
}

TEST(UserDefault, TheFileIsAWalSqliteStoreInTheDataDirectory) {
    TempDataDir dir;
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("k", "v");
    EXPECT_EQ(store->getXMLFilePath(), dir.storeFile());
    EXPECT_TRUE(store->isXMLFileExist());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.storeFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // WAL mode is recorded in the database file itself, so a separate connection reports the mode
    // the store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(UserDefault, FlushLeavesEveryValueInTheMainFile) {
    TempDataDir dir;
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < 50; ++i) store->setIntegerForKey(("key" + std::to_string(i)).c_str(), i);
    // In WAL mode a commit lands in a side file and reaches the main file only at a checkpoint.
    // The copy below is complete only if flush has brought everything over.
    store->flush();

    // A copy of the main file alone, without its journal, holds everything.
    std::string copy = dir.path() + "/copy.sqlite";
    TempDataDir::writeFile(copy, TempDataDir::readFile(dir.storeFile()));
    std::string value;
    ASSERT_TRUE(readRaw(copy, "key49", value));
    EXPECT_EQ(value, "49");
    ASSERT_TRUE(readRaw(copy, "key0", value));
    EXPECT_EQ(value, "0");
}

TEST(UserDefault, DataDirectoryFollowsTheEnvironment) {
    const char* savedHome = std::getenv("HOME");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into strings because the pointers from getenv may stop being valid once setenv
    // changes the variables.
    std::string home = savedHome != nullptr ? savedHome : "";
    std::string xdg = savedXdg != nullptr ? savedXdg : "";
    // Tells an unset variable from an empty one, so that the end of the test can restore either
    // state.
    bool hadXdg = savedXdg != nullptr;

    struct Case {
        const char* dataDir;  // null: unset
        const char* xdgHome;  // null: unset
        const char* expected;
    };
    // ORCHARDPOP_DATA_DIR wins and is used as it stands, while the other sources get orchardpop
    // appended. An empty variable counts as unset, and a relative XDG_DATA_HOME is passed over in
    // favour of HOME.
    const Case cases[] = {
        {"/srv/op", "/xdg", "/srv/op"},
        {nullptr, "/xdg", "/xdg/orchardpop"},
        {"", "/xdg", "/xdg/orchardpop"},
        {nullptr, "relative/path", "/home/player/.local/share/orchardpop"},
        {nullptr, nullptr, "/home/player/.local/share/orchardpop"},
    };
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        if (c.dataDir != nullptr)
            setenv("ORCHARDPOP_DATA_DIR", c.dataDir, 1);
        else
            unsetenv("ORCHARDPOP_DATA_DIR");
        if (c.xdgHome != nullptr)
            setenv("XDG_DATA_HOME", c.xdgHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(UserDefault::dataDirectory(), c.expected)
            << "ORCHARDPOP_DATA_DIR=" << (c.dataDir ? c.dataDir : "(unset)")
            << " XDG_DATA_HOME=" << (c.xdgHome ? c.xdgHome : "(unset)");
    }
    unsetenv("ORCHARDPOP_DATA_DIR");
    setenv("HOME", home.c_str(), 1);
    if (hadXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The bytes of a sound SQLite database made by running `sql` on a new file.
std::string databaseBytes(const char* sql) {
    // The process id keeps test processes that run side by side from sharing this file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("orchardpop-foreign-" + std::to_string(getpid()) + ".sqlite"))
            .string();
    // A file left by an earlier run would make CREATE TABLE fail.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Closed before the bytes are read, so that the file is complete and nobody has it open when
    // it is removed.
    sqlite3_close(db);
    std::string bytes = TempDataDir::readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// Ways a store file gets damaged: each is applied to a file with entries.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Those that
    // replace the whole file ignore the argument.
    std::string (*apply)(const std::string& original);
};

// Three kinds of trouble: bytes that are no database, a real store file cut short or overwritten,
// and sound databases with the wrong schema. SQLite takes a zero-length file for a new, empty
// database, so for the emptied case the store cannot count on an error from SQLite and still has
// to move the file aside.
const Damage kDamages[] = {
    {"garbage", [](const std::string&) { return std::string(3000, '\x5c'); }},
    {"text file", [](const std::string&) { return std::string("<?xml version=\"1.0\"?><map/>\n"); }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"truncated to half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"truncated inside the header", [](const std::string& s) { return s.substr(0, 60); }},
    {"one byte", [](const std::string&) { return std::string("S"); }},
    {"pages overwritten",
     [](const std::string& s) {
         std::string damaged = s;
         // The first 4096 bytes, with the SQLite header, stay intact, so the header alone does not
         // give the damage away. The cast keeps the low byte of i * 7: offset 4096 gives 0, 4097
         // gives 7.
         for (size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7);
         return damaged;
     }},
    // Sound databases of another program whose "entries" table the store cannot use.
    {"foreign table of the same name",
     [](const std::string&) {
         return databaseBytes("CREATE TABLE entries(id INTEGER, note TEXT); INSERT INTO entries VALUES(1, 'x');");
     }},
    {"same columns without a unique key",
     [](const std::string&) {
         // Reading would work here, but nothing keeps a key unique, so setting one key twice could
         // leave two rows.
         return databaseBytes("CREATE TABLE entries(key TEXT, value BLOB); INSERT INTO entries VALUES('k', 'v');");
     }},
    {"a database of another program",
     [](const std::string&) {
         // There is no entries table at all. The store may not add its own to this file, since the
         // test wants the bytes kept unchanged under another name.
         return databaseBytes("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"the store's table with a trigger",
     [](const std::string&) {
         // The table itself is declared as it should be, so looking at the table alone would miss
         // the trigger that adds a side effect to each insert.
         return databaseBytes(
             "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;"
             "CREATE TABLE log(k TEXT);"
             "CREATE TRIGGER copy AFTER INSERT ON entries BEGIN INSERT INTO log VALUES(new.key); END;");
     }},
    {"the store's table with an extra constraint",
     [](const std::string&) {
         // Names, types and key all fit, yet a value such as 'ab' would be refused, because its
         // length 2 is not below 2.
         return databaseBytes(
             "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL CHECK(length(value) < 2)) "
             "WITHOUT ROWID;");
     }},
    {"a view of the same name",
     [](const std::string&) {
         // A view can be selected from like a table, but SQLite refuses plain inserts into it.
         return databaseBytes(
             "CREATE TABLE t(key TEXT PRIMARY KEY, value BLOB); CREATE VIEW entries AS SELECT * FROM t;");
     }},
};

TEST(UserDefault, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Built anew for each kind of damage, so the count of files moved aside starts from zero.
        TempDataDir dir;
        {
            UserDefault* store = UserDefault::getInstance();
            // Enough entries to span several pages.
            for (int i = 0; i < 300; ++i) {
                // 300 values of 40 bytes make 12000 bytes, well past the 4096 that the overwriting
                // case leaves alone.
                store->setStringForKey(("entry" + std::to_string(i)).c_str(), std::string(40, 'a' + i % 26));
            }
        }
        // Closing the last connection folds the WAL into the main file, so the bytes read next are
        // complete and no open store has its file changed underneath it.
        restart();
        std::string damaged = damage.apply(TempDataDir::readFile(dir.storeFile()));
        TempDataDir::writeFile(dir.storeFile(), damaged);

        // Starts after the damage and before the opening, so the single line expected below comes
        // from the opening.
        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->size(), 0u);

        // The damaged bytes are kept, byte for byte, next to the new store.
        std::vector<std::string> aside =
            filesStartingWith(dir.path(), std::string(UserDefault::fileName()) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempDataDir::readFile(dir.path() + "/" + aside[0]), damaged);

        // The fresh store works across a restart.
        store->setIntegerForKey("after", 5);
        restart();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("after", 0), 5);
    }
}

TEST(UserDefault, AFileLockedByAnotherProgramIsLeftAlone) {
    TempDataDir dir;
    UserDefault::getInstance()->setIntegerForKey("level", 8);
    restart();

    // Another connection holds the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.storeFile().c_str(), &other), SQLITE_OK);
    // The insert is left uncommitted, so the lock is held for as long as the store tries to open
    // the file.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO entries(key, value) VALUES('other', 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(log.lines.size(), 1u);
        // A locked file is not a damaged one: the store does without it, logs one line and moves
        // nothing aside.
        EXPECT_FALSE(store->isPersistent());
        EXPECT_TRUE(filesStartingWith(dir.path(), std::string(UserDefault::fileName()) + ".corrupt-").empty());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // With locking_mode=EXCLUSIVE the lock outlasts the transaction, so it takes the close, and
    // not only the rollback, to free the file.
    sqlite3_close(other);

    restart();
    EXPECT_TRUE(UserDefault::getInstance()->isPersistent());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("level", 0), 8);
}

TEST(UserDefault, AMissingDirectoryIsCreated) {
    TempDataDir dir;
    std::string nested = dir.path() + "/a/b/c";
    // Overrides the folder set by TempDataDir before any store is open. The nested path lies
    // inside that folder, so it is removed along with it.
    setenv("ORCHARDPOP_DATA_DIR", nested.c_str(), 1);
    UserDefault::getInstance()->setStringForKey("k", "v");
    EXPECT_TRUE(UserDefault::getInstance()->isPersistent());
    EXPECT_TRUE(std::filesystem::exists(nested + "/" + UserDefault::fileName()));
    // The mask drops the other status bits, and equality then demands exactly 0700: full access
    // for the owner and none for group or others.
    EXPECT_EQ(std::filesystem::status(nested).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(UserDefault, AnUncreatableDirectoryGivesAnInMemoryStore) {
    TempDataDir dir;
    // A regular file where a directory should be: cannot be created, even by root.
    TempDataDir::writeFile(dir.path() + "/blocker", "x");
    setenv("ORCHARDPOP_DATA_DIR", (dir.path() + "/blocker/orchardpop").c_str(), 1);

    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(store->isPersistent());
    EXPECT_FALSE(store->isXMLFileExist());

    store->setIntegerForKey("level", 4);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("level", 0), 4);
    // Still the one line from the opening: setting a value and flushing in memory add no further
    // complaint.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(UserDefault, ListenerSeesSetsDeletesAndFlushes) {
    TempDataDir dir;
    UserDefault* store = UserDefault::getInstance();
    std::vector<std::string> seen;
    // The lambda refers to seen, which is destroyed before dir closes the store. Clearing the
    // listener further down keeps the store from calling into a dead vector.
    store->setListener([&](const UserDefault::Event& e) {
        const char* kind = e.kind == UserDefault::Event::Kind::Set      ? "set"
                           : e.kind == UserDefault::Event::Kind::Delete ? "delete"
                                                                        : "flush";
        seen.push_back(std::string(kind) + ":" + e.key + "=" + e.value);
    });
    store->setIntegerForKey("a", 1);
    store->deleteValueForKey("a");
    store->deleteValueForKey("never-there");
    store->flush();
    store->setListener({});
    store->setIntegerForKey("b", 2);
    // Deleting an absent key raises no event, and neither does the set made after the listener was
    // cleared. A delete carries an empty value, a flush neither key nor value.
    EXPECT_EQ(seen, (std::vector<std::string>{"set:a=1", "delete:a=", "flush:="}));
}

TEST(UserDefault, ValuesSetByAKilledProcessAreReadByTheNextOne) {
    TempDataDir dir;
    const int kCount = 200;
    restart();  // the child must not inherit an open connection
    bool killed = childprocess::runThenKill([&] {
        UserDefault* store = UserDefault::getInstance();
        for (int i = 0; i < kCount; ++i) store->setIntegerForKey(("k" + std::to_string(i)).c_str(), i * 3);
        // Written last, so finding it shows that the final write before the kill also reached the
        // file.
        store->setStringForKey("last", "written just before the kill");
        // No flush and no close: the process dies right after.
    });
    ASSERT_TRUE(killed);

    // Read in a second child, so the values can come only from the file and not from memory of
    // this process.
    std::string report = childprocess::runAndCollect([&] {
        UserDefault* store = UserDefault::getInstance();
        std::string text = store->getStringForKey("last", "(missing)") + "\n";
        for (int i = 0; i < kCount; ++i) {
            // The default -1 can never equal i * 3, so a lost entry is reported just like a wrong
            // one.
            if (store->getIntegerForKey(("k" + std::to_string(i)).c_str(), -1) != i * 3)
                text += "bad k" + std::to_string(i) + "\n";
        }
        return text;
    });
    EXPECT_EQ(report, "written just before the kill\n");
}

// Runs `sql` on the store file from a child process, so that what SQLite
// allocates to write it does not count against this one.
void writeRawInChild(const std::string& file, const std::string& sql) {
    std::string result = childprocess::runAndCollect([&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        char* message = nullptr;
        std::string outcome = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK
                                  ? "ok"
                                  : std::string(message != nullptr ? message : "failed");
        // The message is copied into outcome before it is freed; sqlite3_free accepts the null
        // left by a successful run.
        sqlite3_free(message);
        sqlite3_close(db);
        return outcome;
    });
    // ASSERT_EQ returns from the enclosing function, which therefore has to be void.
    ASSERT_EQ(result, "ok") << sql;
}

// The highest resident size this process has reached, in KiB on Linux. It never falls, so a
// difference between two calls shows only growth beyond the earlier peak.
long peakResidentKiB() {
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(UserDefault, ABatchReachesTheFileWhole) {
    TempDataDir dir;
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("before", "1");
    std::string raw;
    {
        UserDefault::Batch batch(store);
        for (int i = 0; i < 20; ++i) store->setIntegerForKey(("cell" + std::to_string(i)).c_str(), i);
        {
            UserDefault::Batch inner(store);  // nested: only the outer one commits
            store->setStringForKey("before", "2");
        }
        store->flush();  // deferred to the end of the batch
        EXPECT_EQ(store->getIntegerForKey("cell7", -1), 7) << "the batch's values are readable at once";
        // Another reader of the file sees none of it yet.
        EXPECT_FALSE(readRaw(dir.storeFile(), "cell0", raw));
        // The old "1" proves that neither the end of the inner batch nor the flush has committed
        // anything.
        ASSERT_TRUE(readRaw(dir.storeFile(), "before", raw));
        EXPECT_EQ(raw, "1");
    }
    // The order matters: "before" comes last, so raw holds its value for the check that follows.
    for (const char* key : {"cell0", "cell19", "before"}) EXPECT_TRUE(readRaw(dir.storeFile(), key, raw)) << key;
    EXPECT_EQ(raw, "2");
    restart();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("cell19", -1), 19);
}

TEST(UserDefault, ValuesAboveTheSizeLimitAreRefusedOnWriteAndOnRead) {
    TempDataDir dir;
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("big", "small");
    {
        LogCapture log;
        // One byte over the limit, the smallest value that is refused. The refusal is logged with
        // the key and leaves the earlier value in place, while a value of exactly the limit is
        // accepted below.
        store->setStringForKey("big", std::string(UserDefault::kMaxValueBytes + 1, 'x'));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("\"big\""), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(store->getStringForKey("big", ""), "small");
    store->setStringForKey("limit", std::string(UserDefault::kMaxValueBytes, 'y'));
    store->setStringForKey("kept", "yes");
    restart();

    // A file written by someone else with a value far above the limit.
    writeRawInChild(dir.storeFile(), "INSERT INTO entries VALUES('huge', zeroblob(256 * 1024 * 1024))");
    const long peakBefore = peakResidentKiB();
    LogCapture log;
    store = UserDefault::getInstance();
    // The bound is 64 MiB against a stored value of 256 MiB, so loading that value would overshoot
    // it clearly.
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024) << "opening must not read the oversized value";
    EXPECT_FALSE(store->hasKey("huge"));
    EXPECT_EQ(store->getStringForKey("kept", ""), "yes");
    EXPECT_EQ(store->getStringForKey("limit", "").size(), UserDefault::kMaxValueBytes);
    ASSERT_EQ(log.lines.size(), 1u);
    // The count is 1 because the value of exactly kMaxValueBytes is not too large.
    EXPECT_NE(log.lines[0].find("holds 1 values larger than"), std::string::npos) << log.lines[0];
}

TEST(UserDefault, AFileWithAMillionStrayEntriesIsReadOnDemand) {
    TempDataDir dir;
    UserDefault::getInstance()->setStringForKey("level", "12");
    restart();
    // The recursion stops at i = 1000000, so a million rows join "level" and the log has to say
    // 1000001.
    writeRawInChild(dir.storeFile(),
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                    "INSERT INTO entries SELECT 'stray' || i, x'00' FROM n");
    const long peakBefore = peakResidentKiB();
    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024) << "opening must not read every entry";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("holds 1000001 entries"), std::string::npos) << log.lines[0];

    EXPECT_EQ(store->getStringForKey("level", ""), "12");
    EXPECT_TRUE(store->hasKey("stray500000"));
    EXPECT_FALSE(store->hasKey("never written"));
    store->setStringForKey("never written", "now");
    // This key has not been asked for before, so the delete has to reach the file and not just
    // what is held in memory.
    store->deleteValueForKey("stray1");
    EXPECT_FALSE(store->hasKey("stray1"));
    // Four keys were touched above: level, stray500000, never written and stray1. Even if all of
    // them are held, the size stays below 10.
    EXPECT_LT(store->size(), 10u) << "only what was asked for is held";
    restart();
    store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("never written", ""), "now");
    EXPECT_FALSE(store->hasKey("stray1"));
}

}  // namespace
