#pragma once
// A data directory of its own for a benchmark run (ORCHARDPOP_DATA_DIR),
// removed at exit with the game's data singletons closed first.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-bench-XXXXXX").string();
        if (mkdtemp(&pattern[0]) != nullptr) path_ = pattern;
        setenv("ORCHARDPOP_DATA_DIR", path_.c_str(), 1);
    }
    ~BenchDataDir() {
        closeAll();
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    static void closeAll() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }

private:
    std::string path_;
};

inline BenchDataDir& benchDataDir() {
    static BenchDataDir dir;
    return dir;
}
