/*
 * Steers the store into a throwaway folder through an environment variable and gives tests raw
 * byte access to the files there. The variable has to be set while no store is open, because the
 * folder is chosen when the next getInstance opens one.
 */
#pragma once
// A private data directory for one test: ORCHARDPOP_DATA_DIR points at a
// fresh temporary folder, the store singleton is closed on entry and exit,
// and the folder is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/UserDefault.h"

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-data-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        char* made = mkdtemp(&pattern[0]);
        EXPECT_NE(made, nullptr) << "cannot create a temporary directory";
        path_ = pattern;
        engine::UserDefault::destroyInstance();
        setenv("ORCHARDPOP_DATA_DIR", path_.c_str(), 1);
    }
    ~TempDataDir() {
        // Closed first, so that no connection still has files in the folder about to be removed.
        engine::UserDefault::destroyInstance();
        unsetenv("ORCHARDPOP_DATA_DIR");
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string storeFile() const { return path_ + "/" + engine::UserDefault::fileName(); }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string path_;
};
