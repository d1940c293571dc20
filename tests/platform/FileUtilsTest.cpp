/*
 * Checks how resource names become paths, how files are read, where the resources root comes from,
 * and which names taken from data files are accepted. Tests that touch the disk or the root hold a
 * TempResources, which redirects the shared FileUtils to an empty folder and restores the old root
 * afterwards. The two name checks are static and need no folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "platform/TempResources.h"

using engine::FileUtils;
using testsupport::LogCapture;
using testsupport::TempResources;

TEST(FileUtils, FullPathsStayInsideTheResourcesRoot) {
    TempResources res;
    const std::string root = res.root();
    struct Case {
        const char* name;
        std::string expected;  // "" = refused
    };
    // None of the files under the root exists, so a name is resolved and accepted without its file
    // being there. Parent parts are fine while the result stays under the root. The refused
    // a/b/../../../etc/passwd goes two folders down and three up, ending one above it. An absolute
    // path is passed through unchanged.
    const std::vector<Case> cases = {
        {"popup_bg.png", root + "/popup_bg.png"},
        {"btns/Btn_Boom_Normal.png", root + "/btns/Btn_Boom_Normal.png"},
        {"./Scenes//fruit0.plist", root + "/Scenes/fruit0.plist"},
        {"Scenes/../btns/a.png", root + "/btns/a.png"},
        {"/usr/share/absolute.png", "/usr/share/absolute.png"},
        {"../outside.png", ""},
        {"Scenes/../../outside.png", ""},
        {"a/b/../../../etc/passwd", ""},
        {"..", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename(c.name), c.expected) << c.name;
        // Every refusal says so once; accepted names are silent.
        EXPECT_EQ(logs.lines().size(), c.expected.empty() ? 1u : 0u) << c.name;
    }
}

TEST(FileUtils, ReadsBytesExactlyAndReportsWhatItCannotRead) {
    TempResources res;
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string binary("a\0b\xff\n", 5);
    res.write("dir/blob.bin", binary);
    res.write("empty.txt", std::string());
    FileUtils* files = FileUtils::getInstance();

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(files->readFile("dir/blob.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(files->getStringFromFile("dir/blob.bin"), binary);
    EXPECT_TRUE(files->isFileExist("dir/blob.bin"));

    LogCapture logs;
    // An empty file is a successful read: it replaces the earlier contents of bytes with nothing
    // and logs nothing.
    EXPECT_TRUE(files->readFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(logs.lines().empty());

    for (const char* bad : {"missing.png", "dir", "../dir/blob.bin"}) {
        logs.clear();
        // Filled with leftovers first, to show that a failed read empties the output instead of
        // leaving old data in it.
        bytes.assign(3, 7);
        EXPECT_FALSE(files->readFile(bad, bytes)) << bad;
        EXPECT_TRUE(bytes.empty()) << bad;
        // Counted before isFileExist is called, so the one line belongs to readFile.
        EXPECT_EQ(logs.lines().size(), 1u) << bad;
        EXPECT_FALSE(files->isFileExist(bad)) << bad;
    }
}

TEST(FileUtils, RootComesFromTheEnvironmentFirst) {
    TempResources res;
    const char* saved = std::getenv("ORCHARDPOP_RESOURCES_DIR");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    // Afterwards saved is only compared with null.
    std::string savedValue = saved != nullptr ? saved : "";
    FileUtils* files = FileUtils::getInstance();

    ::setenv("ORCHARDPOP_RESOURCES_DIR", (res.root() + "/").c_str(), 1);
    files->resetResourcesRoot();
    // The variable was set with a trailing slash, and the root must come back without it.
    EXPECT_EQ(files->getResourcesRoot(), res.root());

    ::unsetenv("ORCHARDPOP_RESOURCES_DIR");
    files->resetResourcesRoot();
    EXPECT_NE(files->getResourcesRoot(), res.root());
    EXPECT_FALSE(files->getResourcesRoot().empty());

    if (saved != nullptr) ::setenv("ORCHARDPOP_RESOURCES_DIR", savedValue.c_str(), 1);
    // Puts back the folder that TempResources installed, whose destructor then restores the root
    // from before the test.
    files->setResourcesRoot(res.root());
}

TEST(FileUtils, NamesFromDataFilesMustStayInTheirFolder) {
    struct Case {
        const char* name;
        bool contained;
    };
    for (const Case& c :
         {Case{"page.png", true}, Case{"sub/page.png", true}, Case{"sub/../page.png", true}, Case{"../page.png", false},
          Case{"sub/../../page.png", false}, Case{"/abs/page.png", false}, Case{"", false}}) {
        EXPECT_EQ(FileUtils::isContainedRelativePath(c.name), c.contained) << c.name;
    }
}

// Stricter than the check above: a part that is exactly two dots is refused even where it would
// stay inside, as in a/.., and backslashes separate parts too. Dots within a longer name, as in
// a..b.png, are ordinary characters.
TEST(FileUtils, ResourceNamesFromDataFilesAreRelativeWithoutParentParts) {
    struct Case {
        const char* name;
        bool contained;
    };
    const Case cases[] = {
        {"star.png", true},
        {"particle/star.png", true},
        {"a..b.png", true},
        {"..png", true},
        {"./star.png", true},
        {"", false},
        {"/etc/hostname", false},
        {"\\server\\x.png", false},
        {"..", false},
        {"../star.png", false},
        {"particle/../../x", false},
        {"a/..", false},
        {"a\\..\\..\\x.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FileUtils::isContainedResourceName(c.name), c.contained) << c.name;
}
