#pragma once
// One SQLite file holding string entries: the disk side of UserDefault.
// It knows nothing about fallbacks; every operation reports failure with a
// false result and a message, and UserDefault decides what to do.
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore {
public:
    using Entries = std::unordered_map<std::string, std::string>;

    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    enum class OpenResult {
        Opened,
        Damaged,      // the file is not a store or fails its integrity check
        Unavailable,  // the file could not be used now (locked, no access, I/O)
    };

    // Opens (creating when missing) the file at `path`, checks it, switches
    // it to WAL with synchronous=NORMAL and reads every entry into
    // `entries`. On failure the store stays closed and `error` says why.
    OpenResult open(const std::string& path, Entries& entries, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Each call is one committed transaction.
    bool put(const std::string& key, const std::string& value, std::string& error);
    bool remove(const std::string& key, std::string& error);
    // Copies the journal into the main file and syncs it.
    bool checkpoint(std::string& error);

private:
    bool exec(const char* sql, std::string& error);
    // Read-only checks before anything is written: `damaged` tells a file
    // that is not a store (or is broken) from one that cannot be used now.
    bool isHealthy(std::string& error, bool& damaged);
    bool hasStoreShape(std::string& error, bool& damaged);
    bool useWriteAheadLog(std::string& error);
    bool readAll(Entries& entries, std::string& error);
    bool stepBoundWrite(sqlite3_stmt* statement, std::string& error);
    std::string lastError() const;
    bool lastErrorIsDamage() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* putStatement_ = nullptr;
    sqlite3_stmt* removeStatement_ = nullptr;
};

}  // namespace engine
