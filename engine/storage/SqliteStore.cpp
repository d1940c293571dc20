#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID";
const char* const kPut =
    "INSERT INTO entries(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kRemove = "DELETE FROM entries WHERE key = ?1";
const char* const kSelectAll = "SELECT key, value FROM entries";

// Another process holding the file briefly (a second copy of the program)
// should delay a write, not lose it; a longer hold must not freeze the game.
const int kBusyTimeoutMs = 500;

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return std::string();
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

SqliteStore::~SqliteStore() { close(); }

std::string SqliteStore::lastError() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "no database"; }

bool SqliteStore::lastErrorIsDamage() const {
    if (db_ == nullptr) return false;
    int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool SqliteStore::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : lastError();
    sqlite3_free(message);
    return false;
}

bool SqliteStore::isHealthy(std::string& error, bool& damaged) {
    // Everything here only reads, so a file that turns out not to be a
    // store is moved aside exactly as it was found. A file that is not a
    // database fails the first read of its header; a truncated or damaged
    // one can still have a valid header, and the quick check walks every
    // page of a store this small in well under a millisecond.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        damaged = lastErrorIsDamage();
        return false;
    }
    int rc = sqlite3_step(statement);
    std::string verdict = rc == SQLITE_ROW ? columnBytes(statement, 0) : lastError();
    sqlite3_finalize(statement);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        damaged = rc == SQLITE_ROW || lastErrorIsDamage();
        return false;
    }
    return hasStoreShape(error, damaged);
}

bool SqliteStore::hasStoreShape(std::string& error, bool& damaged) {
    // A sound database of some other program can hold a table of the same
    // name that the store's statements cannot use; it is not a store.
    sqlite3_stmt* statement = nullptr;
    const char* const kFindTable = "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = 'entries'";
    if (sqlite3_prepare_v2(db_, kFindTable, -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        damaged = lastErrorIsDamage();
        return false;
    }
    int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = lastError();
        damaged = lastErrorIsDamage();
        return false;
    }
    if (rc == SQLITE_DONE) return true;  // a new or empty file: the table is created later
    for (const char* sql : {kSelectAll, kPut, kRemove}) {
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            error = "not a store: " + lastError();
            int code = sqlite3_errcode(db_) & 0xff;
            damaged = code == SQLITE_ERROR || lastErrorIsDamage();
            return false;
        }
        sqlite3_finalize(statement);
    }
    return true;
}

bool SqliteStore::useWriteAheadLog(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        return false;
    }
    int rc = sqlite3_step(statement);
    std::string mode = rc == SQLITE_ROW ? columnBytes(statement, 0) : std::string();
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) {
        error = lastError();
        return false;
    }
    if (mode != "wal") {
        error = "journal mode is " + mode + ", not wal";
        return false;
    }
    return exec("PRAGMA synchronous=NORMAL", error);
}

bool SqliteStore::readAll(Entries& entries, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        return false;
    }
    Entries loaded;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        loaded[columnBytes(statement, 0)] = columnBytes(statement, 1);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        error = lastError();
        return false;
    }
    entries.swap(loaded);
    return true;
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Entries& entries, std::string& error) {
    close();
    // SQLite takes an empty file for an empty database, but the store never
    // leaves one behind (opening writes the header at once): an existing
    // empty file was cut short and is treated like any other damage.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec) {
        error = "the file is empty";
        return OpenResult::Damaged;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        bool damaged = lastErrorIsDamage();
        close();
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool damaged = false;
    bool ok = isHealthy(error, damaged) && useWriteAheadLog(error) && exec(kCreateTable, error) &&
              readAll(entries, error) && sqlite3_prepare_v2(db_, kPut, -1, &putStatement_, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, kRemove, -1, &removeStatement_, nullptr) == SQLITE_OK;
    if (ok) return OpenResult::Opened;
    if (error.empty()) error = lastError();
    damaged = damaged || lastErrorIsDamage();
    close();
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

void SqliteStore::close() {
    sqlite3_finalize(putStatement_);
    sqlite3_finalize(removeStatement_);
    putStatement_ = nullptr;
    removeStatement_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteStore::put(const std::string& key, const std::string& value, std::string& error) {
    if (putStatement_ == nullptr) {
        error = "store is closed";
        return false;
    }
    sqlite3_bind_text(putStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(putStatement_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return stepBoundWrite(putStatement_, error);
}

bool SqliteStore::remove(const std::string& key, std::string& error) {
    if (removeStatement_ == nullptr) {
        error = "store is closed";
        return false;
    }
    sqlite3_bind_text(removeStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return stepBoundWrite(removeStatement_, error);
}

// Runs a prepared write with its parameters bound, then readies the statement for the next use.
bool SqliteStore::stepBoundWrite(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        error = lastError();
        return false;
    }
    return true;
}

bool SqliteStore::checkpoint(std::string& error) {
    if (db_ == nullptr) {
        error = "store is closed";
        return false;
    }
    // FULL waits for readers and, with synchronous=NORMAL, syncs both the
    // journal and the main file.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = lastError();
        return false;
    }
    return true;
}

}  // namespace engine
