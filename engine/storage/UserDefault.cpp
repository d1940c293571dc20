/*
 * Keeps string entries in memory and mirrors each change to a SQLite file, so the game can go on
 * when the file cannot be used. Construction opens the store, sets a damaged file aside if need
 * be, and takes over the loaded entries. Getters go through one lookup that falls back to the file
 * only when it was too large to load. Typed setters turn their value into text and end in one
 * string setter, which updates memory, then the file, then the listener. Batches nest by a depth
 * counter, and only the outermost level begins and commits a transaction.
 */
#include "engine/storage/UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

UserDefault* g_instance = nullptr;

// An unset variable and one set to nothing both come back empty, so callers need a single test.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Keys arrive as C strings; a null one is treated as the empty key rather
// than crashing the caller.
std::string keyOf(const char* key) { return key != nullptr ? std::string(key) : std::string(); }

// The error_code overload does not throw; a path that cannot be examined counts as absent.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

// "<file>.corrupt-YYYYMMDD-HHMMSS", with "-N" added when that name is taken.
std::string asideName(const std::string& path) {
    struct tm parts = Clock::localTime(Clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    // A rename can replace an existing target on POSIX systems, so the search for a free name
    // protects files set aside earlier. Two files set aside within one second get the plain name
    // and then "-1".
    for (int n = 1; fileExists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Renames the store and its journal files aside; returns the new main name,
// or an empty string when the rename failed.
std::string moveAside(const std::string& path) {
    std::string target = asideName(path);
    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved and the caller can leave the
    // store as it is.
    fs::rename(path, target, ec);
    if (ec) return std::string();
    // SQLite finds a journal by the main file's name plus the suffix. Moving these along keeps
    // them paired with the old file and away from the fresh one about to take its place. A failure
    // here does not undo the main rename.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fileExists(path + suffix)) fs::rename(path + suffix, target + suffix, ignored);
    }
    return target;
}

}  // namespace

class UserDefault::Impl {
public:
    SqliteStore store;
    SqliteStore::Entries entries;
    // False when the file held too many entries to read at open: a key not
    // in `entries` is then looked up in the file (and a miss remembered).
    bool complete = true;
    // Consulted only when `entries` has no such key and `complete` is false, so a name left here
    // does no harm once the key is set again.
    std::unordered_set<std::string> missing;
    std::string path;
    Listener listener;
    bool writeFailureLogged = false;
    // Open batches, and whether the current one reaches the file.
    int batchDepth = 0;
    bool batchOnDisk = false;
    bool flushAfterBatch = false;

    void open();
    void adopt(SqliteStore::Loaded& loaded);
    void written(bool ok, const std::string& error, const char* what);
    const std::string* find(const std::string& key);
    // A write that failed inside a batch takes the batch's earlier writes
    // off the disk too, so the file keeps the last whole batch.
    void abandonBatch() {
        // Outside a batch a failed write was its own transaction, so there is nothing earlier to
        // take back.
        if (batchDepth == 0 || !batchOnDisk) return;
        store.rollback();
        // From here the rest of the batch stays in memory, and commitBatch() finds nothing to
        // commit.
        batchOnDisk = false;
    }
    // Inside a batch without a live transaction the answer is no; a write would otherwise commit
    // by itself and leave part of the batch in the file.
    bool writesToDisk() const { return store.isOpen() && (batchDepth == 0 || batchOnDisk); }
    void notify(Event::Kind kind, const std::string& key, const std::string& value) {
        if (listener) listener(Event{kind, key, value});
    }
};

void UserDefault::Impl::open() {
    std::string directory = dataDirectory();
    // Set before the first early return, so the path can be reported even when the store runs in
    // memory.
    path = (fs::path(directory) / fileName()).string();

    std::error_code ec;
    // Returns false without an error when the directory already exists, so the permissions of a
    // directory the user made are not changed.
    bool created = fs::create_directories(directory, ec);
    // Saved games are private to the player.
    if (created) {
        std::error_code ignored;
        fs::permissions(directory, fs::perms::owner_all, ignored);
    }
    if (ec || !fs::is_directory(directory, ec)) {
        log("UserDefault: cannot create data directory %s (%s); saved values are kept in memory only",
            directory.c_str(), ec ? ec.message().c_str() : "not a directory");
        return;
    }

    std::string error;
    SqliteStore::Loaded loaded;
    SqliteStore::OpenResult result = store.open(path, loaded, error);
    if (result == SqliteStore::OpenResult::Opened) {
        adopt(loaded);
        return;
    }
    if (result == SqliteStore::OpenResult::Unavailable) {
        // Locked, no access, an I/O error: the file may be perfectly good, so
        // it is left alone.
        entries.clear();
        log("UserDefault: cannot open store %s (%s); saved values are kept in memory only", path.c_str(),
            error.c_str());
        return;
    }

    // Only a damaged file gets this far. The failed open() has already closed its handle, so the
    // rename does not happen under an open database.
    std::string aside = moveAside(path);
    if (aside.empty()) {
        log("UserDefault: store %s is unreadable (%s) and cannot be moved aside; saved values are kept in "
            "memory only",
            path.c_str(), error.c_str());
        return;
    }
    std::string freshError;
    entries.clear();
    SqliteStore::Loaded fresh;
    // The rename freed the path, so this open creates a new file there.
    if (store.open(path, fresh, freshError) == SqliteStore::OpenResult::Opened) {
        adopt(fresh);
        log("UserDefault: store %s was unreadable (%s); moved it to %s and started a fresh store", path.c_str(),
            error.c_str(), aside.c_str());
    } else {
        log("UserDefault: store %s was unreadable (%s); moved it to %s, but a fresh store cannot be created "
            "(%s); saved values are kept in memory only",
            path.c_str(), error.c_str(), aside.c_str(), freshError.c_str());
    }
}

void UserDefault::Impl::adopt(SqliteStore::Loaded& loaded) {
    entries.swap(loaded.entries);
    complete = loaded.complete;
    if (!complete) {
        log("UserDefault: store %s holds %zu entries, far more than a game keeps; they are read when first used",
            path.c_str(), loaded.total);
    }
    // The count comes from the full load, which leaves such keys out of the entries; with
    // `complete` true, find() then reports them missing without asking the file.
    if (loaded.oversized != 0) {
        log("UserDefault: store %s holds %zu values larger than %zu bytes; they are left in the file and read as "
            "missing",
            path.c_str(), loaded.oversized, SqliteStore::kMaxValueBytes);
    }
}

// The returned pointer stays valid until that entry is erased, since an unordered_map does not
// move its elements when it grows. Const getters may call this although it can add entries,
// because constness does not pass through `impl_`.
const std::string* UserDefault::Impl::find(const std::string& key) {
    auto found = entries.find(key);
    if (found != entries.end()) return &found->second;
    if (complete || !store.isOpen() || missing.count(key) != 0) return nullptr;
    std::string value;
    std::string error;
    bool inFile = false;
    bool oversized = false;
    if (!store.get(key, value, inFile, oversized, error)) {
        // The key is not put in `missing`, as a failed read says nothing about whether it exists;
        // the next lookup tries the file again.
        written(false, error, "read from");
        return nullptr;
    }
    if (oversized)
        log("UserDefault: the stored value of \"%s\" is larger than %zu bytes; read as missing", key.c_str(),
            SqliteStore::kMaxValueBytes);
    if (!inFile || oversized) {
        missing.insert(key);
        return nullptr;
    }
    return &entries.emplace(key, std::move(value)).first->second;
}

void UserDefault::Impl::written(bool ok, const std::string& error, const char* what) {
    // The value stays in memory either way; one line per run of failures
    // keeps a full disk from flooding the log.
    if (ok) {
        writeFailureLogged = false;
    } else if (!writeFailureLogged) {
        writeFailureLogged = true;
        log("UserDefault: cannot %s store %s: %s", what, path.c_str(), error.c_str());
    }
}

UserDefault::UserDefault() : impl_(new Impl) { impl_->open(); }

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    if (g_instance == nullptr) g_instance = new UserDefault();
    return g_instance;
}

// Pointers from earlier getInstance() calls, including one held by a Batch, must not be used after
// this.
void UserDefault::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

const size_t UserDefault::kMaxValueBytes = SqliteStore::kMaxValueBytes;

std::string UserDefault::dataDirectory() {
    std::string overridden = environment("ORCHARDPOP_DATA_DIR");
    if (!overridden.empty()) return overridden;
    std::string xdg = environment("XDG_DATA_HOME");
    // Relative XDG_DATA_HOME values do not count under the XDG base-directory rules.
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/orchardpop";
    std::string home = environment("HOME");
    // With no home directory the data goes under the current one, as "./.local/share/orchardpop".
    if (home.empty()) home = ".";
    return home + "/.local/share/orchardpop";
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const std::string* found = impl_->find(keyOf(key));
    return found != nullptr ? *found : defaultValue;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) { setStringForKey(keyOf(key), value); }

void UserDefault::setStringForKey(const std::string& name, const std::string& value) {
    // The limit itself is allowed: 1048576 bytes are stored, 1048577 are refused. A refused value
    // leaves the old one in place and sends no event.
    if (value.size() > kMaxValueBytes) {
        log("UserDefault: the value for \"%s\" is %zu bytes, above the limit of %zu; it is not stored", name.c_str(),
            value.size(), kMaxValueBytes);
        return;
    }
    impl_->entries[name] = value;
    if (!impl_->complete) impl_->missing.erase(name);
    if (impl_->writesToDisk()) {
        std::string error;
        bool ok = impl_->store.put(name, value, error);
        impl_->written(ok, error, "write to");
        if (!ok) impl_->abandonBatch();
    }
    // Sent even when the disk write failed, since the value in memory has changed.
    impl_->notify(Event::Kind::Set, name, value);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const std::string* found = impl_->find(keyOf(key));
    if (found == nullptr) return defaultValue;
    // Only these exact spellings count; "1" or "True" gives the default.
    if (*found == "true") return true;
    if (*found == "false") return false;
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const std::string* found = impl_->find(keyOf(key));
    if (found == nullptr) return defaultValue;
    const char* text = found->c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
    // a good number.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // Text after the number is ignored, so "12abc" reads as 12. The int bounds matter where long
    // is wider: 3000000000 fits a 64-bit long but gives the default.
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

void UserDefault::setIntegerForKey(const char* key, int value) { setStringForKey(key, std::to_string(value)); }

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const std::string* found = impl_->find(keyOf(key));
    if (found == nullptr) return defaultValue;
    const char* text = found->c_str();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end != text ? value : defaultValue;
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char text[64];
    // 17 significant digits are enough to restore the same double; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    setStringForKey(key, text);
}

bool UserDefault::hasKey(const char* key) const { return impl_->find(keyOf(key)) != nullptr; }

void UserDefault::deleteValueForKey(const char* key) {
    const std::string name = keyOf(key);
    // A key that reads as missing causes no write and no event.
    if (impl_->find(name) == nullptr) return;
    impl_->entries.erase(name);
    // For a file read on demand, this keeps find() from bringing the old value back when the
    // removal below fails or is skipped.
    impl_->missing.insert(name);
    if (impl_->writesToDisk()) {
        std::string error;
        bool ok = impl_->store.remove(name, error);
        impl_->written(ok, error, "delete from");
        if (!ok) impl_->abandonBatch();
    }
    impl_->notify(Event::Kind::Delete, name, std::string());
}

std::vector<std::string> UserDefault::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->entries.size());
    for (const auto& entry : impl_->entries) keys.push_back(entry.first);
    return keys;
}

size_t UserDefault::size() const { return impl_->entries.size(); }

void UserDefault::flush() {
    if (impl_->batchDepth > 0) {
        // A checkpoint cannot run inside the transaction; it follows it.
        impl_->flushAfterBatch = true;
    } else if (impl_->store.isOpen()) {
        std::string error;
        bool ok = impl_->store.checkpoint(error);
        impl_->written(ok, error, "flush");
    }
    impl_->notify(Event::Kind::Flush, std::string(), std::string());
}

void UserDefault::beginBatch() {
    // The depth is counted even with the store closed, so each commitBatch() still has its match.
    // Two nested calls take it from 0 to 2, and only the first starts a transaction.
    if (impl_->batchDepth++ > 0 || !impl_->store.isOpen()) return;
    std::string error;
    impl_->batchOnDisk = impl_->store.begin(error);
    // When the transaction cannot start (the file is busy), the batch's
    // values are kept in memory only: writing them one by one could leave
    // half of them on disk.
    impl_->written(impl_->batchOnDisk, error, "start a transaction in");
}

void UserDefault::commitBatch() {
    // A commit without a begin is ignored, which keeps the depth from going negative.
    if (impl_->batchDepth == 0) return;
    if (--impl_->batchDepth > 0) return;
    if (impl_->batchOnDisk) {
        std::string error;
        // When this fails the store rolls back by itself, so the file returns to its state before
        // the batch while memory keeps the new values.
        bool ok = impl_->store.commit(error);
        impl_->written(ok, error, "commit to");
        impl_->batchOnDisk = false;
    }
    if (impl_->flushAfterBatch) {
        // The depth is zero by now, so flush() runs the checkpoint and does not postpone it again.
        impl_->flushAfterBatch = false;
        flush();
    }
}

std::string UserDefault::getXMLFilePath() const { return impl_->path; }

bool UserDefault::isXMLFileExist() const { return fileExists(impl_->path); }

bool UserDefault::isPersistent() const { return impl_->store.isOpen(); }

void UserDefault::setListener(Listener listener) { impl_->listener = std::move(listener); }

}  // namespace engine
