/*
 * Saves and loads the window size in real files under a temporary folder made for each test, and
 * checks which path the environment selects. Saving has to create missing folders and replace an
 * older file; loading has to leave the caller's width and height alone when it fails. Broken
 * content and a folder that cannot be made must each give one log line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/TempResources.h"
#include "hosts/desktop/window/WindowSizeStore.h"

namespace {

struct WindowSizeStoreFixture : ::testing::Test {
    std::string folder;
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and is copied to folder only afterwards.
        char pattern[] = "/tmp/orchardpop-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
};

}  // namespace

TEST_F(WindowSizeStoreFixture, SizeComesBackFromAFolderMadeOnTheWay) {
    const std::string path = folder + "/config/orchardpop/window-size";
    // Start values unlike the saved ones show that a successful load really fills in both.
    int width = 1, height = 1;
    EXPECT_FALSE(desktop::loadWindowSize(path, width, height)) << "no file yet";
    ASSERT_TRUE(desktop::saveWindowSize(path, 900, 600));
    ASSERT_TRUE(desktop::saveWindowSize(path, 1000, 640)) << "written over";
    EXPECT_TRUE(desktop::loadWindowSize(path, width, height));
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 640);
    struct stat st {};
    // stat gives 0 for an existing path, so any other result means that the ".new" file is gone.
    EXPECT_NE(::stat((path + ".new").c_str(), &st), 0) << "no temporary file left";
}

TEST_F(WindowSizeStoreFixture, ABrokenFileIsIgnoredWithOneLogLine) {
    const std::string path = folder + "/window-size";
    for (const char* content : {"", "garbage\n", "900x\n", "5x5\n", "99999x600\n", "900x600junk\n"}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the load. Opening it also cuts off what the previous round wrote.
        std::ofstream(path) << content;
        testsupport::LogCapture logs;
        int width = 720, height = 1280;
        EXPECT_FALSE(desktop::loadWindowSize(path, width, height)) << content;
        EXPECT_EQ(width, 720) << content;
        EXPECT_EQ(height, 1280) << content;
        EXPECT_EQ(logs.lines().size(), 1u) << content;
    }
}

TEST_F(WindowSizeStoreFixture, AFolderThatCannotBeMadeFailsWithOneLogLine) {
    // A plain file stands where a folder is needed, which makes creating the path fail whatever
    // rights the user has.
    std::ofstream(folder + "/file") << "x";
    testsupport::LogCapture logs;
    EXPECT_FALSE(desktop::saveWindowSize(folder + "/file/orchardpop/window-size", 900, 600));
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(WindowSizeFile, FollowsTheConfigFolderOfTheDesktop) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string keep = savedConfig != nullptr ? savedConfig : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(desktop::windowSizeFile(), "/somewhere/config/orchardpop/window-size");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_CONFIG_HOME does not count, so the path falls back to .config under HOME.
    EXPECT_EQ(desktop::windowSizeFile(), "/home/player/.config/orchardpop/window-size");
    ::setenv("HOME", home.c_str(), 1);
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (savedConfig != nullptr) {
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}
