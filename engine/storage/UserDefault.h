#pragma once
// The engine's persistent key/value store.
//
// Entries live in one SQLite file (WAL journal, synchronous=NORMAL) in the
// user's data directory: $ORCHARDPOP_DATA_DIR when set, else
// $XDG_DATA_HOME/orchardpop, else ~/.local/share/orchardpop. Every entry is
// loaded into memory when the store opens, so reads never touch the disk;
// every set is written through at once as its own transaction, so a value
// that was set survives a crash of the process. Writes made inside a batch
// (Batch below) form one transaction instead: a later start sees all of
// them or none. flush() checkpoints the journal into the main file and
// syncs it.
//
// Values are at most kMaxValueBytes: a larger one is refused when set, and
// one found in the file is left there and reads as missing. A file with
// far more entries than a game keeps is not read whole at open; its
// entries are read from the file when first asked for.
//
// A file that is not a store (garbage, a file shorter than a database
// header, a database of some other program: anything in its schema but the
// store's one table) or fails its integrity check is renamed aside,
// unchanged and never deleted, and a fresh store is started. When no file can be
// used (the directory cannot be created, or the file is locked by another
// program or not accessible, in which case it is left untouched) the store
// keeps its entries in memory for this run. Each of these cases writes one
// log line.
//
// Game thread only; no locking.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Closes the store (the next getInstance() opens the file again). Tests
    // use it to simulate a restart of the process.
    static void destroyInstance();

    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;
    void setStringForKey(const char* key, const std::string& value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Booleans are kept as the text "true" or "false".
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    void setBoolForKey(const char* key, bool value);

    // Integers and doubles are kept as decimal text; a stored text that does
    // not start with a number reads as the default.
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    void setIntegerForKey(const char* key, int value);
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    void setDoubleForKey(const char* key, double value);

    bool hasKey(const char* key) const;
    void deleteValueForKey(const char* key);
    // Every key currently held, in no particular order (for a file read on
    // demand, the keys read so far).
    std::vector<std::string> allKeys() const;
    size_t size() const;

    // Makes every write so far durable on disk. Inside a batch it runs when
    // the batch ends.
    void flush();

    // Batches nest; the outermost commitBatch() commits. When the file is
    // busy or a write fails, the batch's values stay in memory for this run
    // and the file keeps what it had before the batch (one log line).
    void beginBatch();
    void commitBatch();
    // Scoped form: begins on construction, commits on destruction.
    class Batch {
    public:
        explicit Batch(UserDefault* store) : store_(store) { store_->beginBatch(); }
        ~Batch() { store_->commitBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault* store_;
    };

    static const size_t kMaxValueBytes;

    // The path of the store's file (the path it would have when the store
    // runs in memory), and whether that file exists on disk.
    std::string getXMLFilePath() const;
    bool isXMLFileExist() const;
    // False when the store runs in memory only.
    bool isPersistent() const;

    // The directory the store uses, from the environment (see above).
    static std::string dataDirectory();
    static const char* fileName() { return "userdefault.sqlite"; }

    // Observation hook for tests and diagnostics: called after every set,
    // delete and flush. An empty function removes it.
    struct Event {
        enum class Kind { Set, Delete, Flush };
        Kind kind;
        std::string key;    // empty for Flush
        std::string value;  // the new value for Set
    };
    using Listener = std::function<void(const Event&)>;
    void setListener(Listener listener);

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
