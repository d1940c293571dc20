#pragma once
// One SQLite file holding string entries: the disk side of UserDefault.
// It knows nothing about fallbacks; every operation reports failure with a
// false result and a message, and UserDefault decides what to do.
#include <cstddef>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore {
public:
    using Entries = std::unordered_map<std::string, std::string>;

    // Bounds of what is read into memory. Larger values are never read; a
    // file with more entries than that is read key by key on demand.
    static constexpr size_t kMaxValueBytes = 1 << 20;
    static constexpr size_t kMaxLoadedEntries = 20000;

    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    enum class OpenResult {
        Opened,
        Damaged,      // the file is not a store or fails its integrity check
        Unavailable,  // the file could not be used now (locked, no access, I/O)
    };

    // What opening found besides the entries it read.
    struct Loaded {
        Entries entries;
        size_t oversized = 0;  // values above kMaxValueBytes, left on disk
        bool complete = true;  // false: too many entries, read them with get()
        size_t total = 0;      // entries in the file
    };

    // Opens (creating when missing) the file at `path`, checks it, switches
    // it to WAL with synchronous=NORMAL and reads the entries into `loaded`.
    // On failure the store stays closed and `error` says why.
    OpenResult open(const std::string& path, Loaded& loaded, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Outside a transaction each write is committed at once.
    bool put(const std::string& key, const std::string& value, std::string& error);
    bool remove(const std::string& key, std::string& error);
    // Writes between begin() and commit() reach the file together or not
    // at all; rollback() drops them.
    bool begin(std::string& error);
    bool commit(std::string& error);
    void rollback();
    // Reads one entry from the file. `found` false for a missing key;
    // `oversized` true (and no value) for a value above kMaxValueBytes.
    bool get(const std::string& key, std::string& value, bool& found, bool& oversized, std::string& error);
    // Copies the journal into the main file and syncs it.
    bool checkpoint(std::string& error);

private:
    bool exec(const char* sql, std::string& error);
    // Read-only checks before anything is written: `damaged` tells a file
    // that is not a store (or is broken) from one that cannot be used now.
    bool isHealthy(std::string& error, bool& damaged);
    bool hasStoreShape(std::string& error, bool& damaged);
    bool useWriteAheadLog(std::string& error);
    bool readAll(Loaded& loaded, std::string& error);
    bool prepareStatements(std::string& error);
    bool stepBoundWrite(sqlite3_stmt* statement, std::string& error);
    std::string lastError() const;
    bool lastErrorIsDamage() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* putStatement_ = nullptr;
    sqlite3_stmt* removeStatement_ = nullptr;
    sqlite3_stmt* getStatement_ = nullptr;
};

}  // namespace engine
