#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <system_error>

namespace engine {
namespace {

// SQLite keeps the text of every CREATE statement; a store's schema is this
// table alone, exactly as the store created it.
#define ORCHARDPOP_ENTRIES_TABLE "entries(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID"
const char* const kCreateTable = "CREATE TABLE IF NOT EXISTS " ORCHARDPOP_ENTRIES_TABLE;
const char* const kStoredDefinition = "CREATE TABLE " ORCHARDPOP_ENTRIES_TABLE;
#undef ORCHARDPOP_ENTRIES_TABLE
const char* const kPut =
    "INSERT INTO entries(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kRemove = "DELETE FROM entries WHERE key = ?1";
const char* const kCount = "SELECT count(*) FROM entries";
// length() of a blob is read from the record header, so an oversized value
// is skipped without being read.
const char* const kSelectAll = "SELECT key, CASE WHEN length(value) <= ?1 THEN value END FROM entries";
const char* const kGet = "SELECT CASE WHEN length(value) <= ?2 THEN value END FROM entries WHERE key = ?1";
// Database files start with a 100-byte header.
const std::uintmax_t kHeaderBytes = 100;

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
    // A sound database of some other program is not a store: anything in
    // its schema but our one table (other tables, a table of the same name
    // with other columns or constraints, views, triggers, indexes) means
    // the file belongs to someone else, and writing into it would change
    // their data or fail on every write.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        damaged = lastErrorIsDamage();
        return false;
    }
    int rc;
    bool ok = true;
    std::string foreign;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW && foreign.empty()) {
        const bool ours = columnBytes(statement, 0) == "table" && columnBytes(statement, 1) == "entries" &&
                          columnBytes(statement, 2) == kStoredDefinition;
        if (!ours) foreign = columnBytes(statement, 0) + " " + columnBytes(statement, 1);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = lastError();
        damaged = lastErrorIsDamage();
        ok = false;
    }
    sqlite3_finalize(statement);
    if (!foreign.empty()) {
        error = "not a store: it holds " + foreign;
        damaged = true;
        return false;
    }
    return ok;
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

bool SqliteStore::readAll(Loaded& loaded, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kCount, -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        return false;
    }
    int rc = sqlite3_step(statement);
    const sqlite3_int64 total = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) {
        error = lastError();
        return false;
    }
    Loaded result;
    result.total = static_cast<size_t>(total);
    if (result.total > kMaxLoadedEntries) {
        // Far more than any game keeps: reading them all would cost seconds
        // and hundreds of MiB. Entries are then read when first asked for.
        result.complete = false;
        loaded = std::move(result);
        return true;
    }
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError();
        return false;
    }
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(kMaxValueBytes));
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 1) == SQLITE_NULL) {
            ++result.oversized;
            continue;
        }
        result.entries[columnBytes(statement, 0)] = columnBytes(statement, 1);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        error = lastError();
        return false;
    }
    loaded = std::move(result);
    return true;
}

bool SqliteStore::prepareStatements(std::string& error) {
    for (auto [sql, statement] :
         {std::pair{kPut, &putStatement_}, std::pair{kRemove, &removeStatement_}, std::pair{kGet, &getStatement_}}) {
        if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK) {
            error = lastError();
            return false;
        }
    }
    return true;
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Loaded& loaded, std::string& error) {
    close();
    // SQLite takes an empty or short file for an empty database, but the
    // store never leaves one behind (opening writes the header at once): an
    // existing file shorter than the header was cut short or is someone
    // else's, and is treated like any other damage.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size < kHeaderBytes) {
            error = "the file is shorter than a database header (" + std::to_string(size) + " bytes)";
            return OpenResult::Damaged;
        }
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
              readAll(loaded, error) && prepareStatements(error);
    if (ok) return OpenResult::Opened;
    if (error.empty()) error = lastError();
    damaged = damaged || lastErrorIsDamage();
    close();
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

void SqliteStore::close() {
    sqlite3_finalize(putStatement_);
    sqlite3_finalize(removeStatement_);
    sqlite3_finalize(getStatement_);
    putStatement_ = nullptr;
    removeStatement_ = nullptr;
    getStatement_ = nullptr;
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
    // Every use binds all parameters first, so they are not cleared here.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        error = lastError();
        return false;
    }
    return true;
}

bool SqliteStore::begin(std::string& error) {
    if (db_ == nullptr) {
        error = "store is closed";
        return false;
    }
    // IMMEDIATE takes the write lock now, so a busy file fails here and not
    // halfway through the writes.
    return exec("BEGIN IMMEDIATE", error);
}

bool SqliteStore::commit(std::string& error) {
    if (db_ == nullptr) {
        error = "store is closed";
        return false;
    }
    if (exec("COMMIT", error)) return true;
    rollback();
    return false;
}

void SqliteStore::rollback() {
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) return;
    std::string ignored;
    exec("ROLLBACK", ignored);
}

bool SqliteStore::get(const std::string& key, std::string& value, bool& found, bool& oversized, std::string& error) {
    found = false;
    oversized = false;
    if (getStatement_ == nullptr) {
        error = "store is closed";
        return false;
    }
    sqlite3_bind_text(getStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(getStatement_, 2, static_cast<sqlite3_int64>(kMaxValueBytes));
    int rc = sqlite3_step(getStatement_);
    if (rc == SQLITE_ROW) {
        found = true;
        oversized = sqlite3_column_type(getStatement_, 0) == SQLITE_NULL;
        if (!oversized) value = columnBytes(getStatement_, 0);
    }
    sqlite3_reset(getStatement_);
    sqlite3_clear_bindings(getStatement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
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
