// The shipped resources hold every asset the game names, loadable through the
// engine; and the check itself names what is missing in a damaged copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "armature/LogCapture.h"
#include "assets/AssetAudit.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;
using assetcheck::AssetAudit;

namespace {

// These caches are singletons that outlive a test. Unless they are emptied, the next audit would
// find assets loaded from the previous root and miss the damage in the new one.
void forgetLoadedAssets() {
    engine::ArmatureDataManager::getInstance()->removeAll();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::BMFontConfiguration::purgeCache();
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
}

class AssetCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // the sounds are decoded, never heard
        engine::FileUtils::getInstance()->resetResourcesRoot();
        // Remembered here because tests point the resources root at a copy; makeCopy must still
        // read from the original.
        shipped = engine::FileUtils::getInstance()->getResourcesRoot();
        ASSERT_TRUE(fs::exists(fs::path(shipped) / "Scenes/Scenes1.xml")) << "no resources under " << shipped;
    }
    // Also runs when an ASSERT leaves a test halfway, so the root is restored and a leftover copy
    // deleted. The error_code overload keeps a failed delete from throwing.
    void TearDown() override {
        forgetLoadedAssets();
        engine::FileUtils::getInstance()->resetResourcesRoot();
        std::error_code ignored;
        if (!copy.empty()) fs::remove_all(copy, ignored);
    }

    // A private copy of the shipped resources that a test may damage.
    std::string makeCopy() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
        // An empty TMPDIR is treated like an unset one.
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orchardpop-assets-XXXXXX";
        copy = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        fs::copy(shipped, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy;
    }

    std::string shipped;
    // Path of the current copy, empty when there is none; TearDown deletes whatever it names.
    std::string copy;
};

// Binary mode keeps line endings as they are, so an edit changes nothing but the replaced text.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the first `from` in the file by `to`; false when `from` is not there.
bool edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readText(path);
    const size_t at = text.find(from);
    // The caller asserts on this result, so a resource that no longer contains the text shows up
    // as damage not applied rather than as an audit that found nothing.
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the audit reads it.
    std::ofstream(path, std::ios::binary) << text;
    return true;
}

// One way to damage a copy. The name in what labels failures, and apply returns false when it
// changed nothing.
struct Damage {
    const char* what;
    std::function<bool(const fs::path& root)> apply;
    const char* expected;  // the one problem the check must report
};

}  // namespace

TEST_F(AssetCheck, ShippedResourcesHoldEveryNamedAsset) {
    LogCapture logs;
    AssetAudit audit;
    audit.runAll();
    EXPECT_TRUE(audit.problems().empty()) << audit.report();
    // The engine must stay silent as well, since it may log a complaint about an asset that no
    // check covers.
    EXPECT_TRUE(logs.lines.empty()) << "first engine complaint: " << (logs.lines.empty() ? "" : logs.lines.front());
}

TEST_F(AssetCheck, ADamagedCopyIsReportedByTheMissingName) {
    // Each entry makes one change that must lead to exactly one message. The looping pause1, for
    // example, is reported by checkProjects and skipped by checkCompletion. The lowered box_bomb
    // ends at 264, under its limit of 349. The glyph entry moves id 33, the exclamation mark, to
    // 1033, so the font still loads but lacks that character.
    const Damage cases[] = {
        {"movement renamed",
         [](const fs::path& r) {
             return edit(r / "Scenes/Scenes1.xml", "name=\"blockscene2\"", "name=\"blockscene9\"");
         },
         "scenenormal: movement blockscene2 missing"},
        {"bone renamed",
         [](const fs::path& r) { return edit(r / "Scenes/Scenes2.xml", "name=\"box_tousu\"", "name=\"box_tousx\""); },
         "scene_main: bone box_tousu missing"},
        {"completion movement loops",
         [](const fs::path& r) {
             return edit(r / "Scenes/Scenes1.xml", "<movement name=\"pause1\" frames=\"12\" fps=\"30\" loop=\"0\">",
                         "<movement name=\"pause1\" frames=\"12\" fps=\"30\" loop=\"1\">");
         },
         "popup_pause: movement pause1 loops but the code waits for it to complete"},
        {"button moved over the board",
         [](const fs::path& r) {
             return edit(r / "Scenes/Scenes1.xml", "<bone name=\"box_bomb\" parent=\"\" z=\"2\" x=\"96\" y=\"452\"",
                         "<bone name=\"box_bomb\" parent=\"\" z=\"2\" x=\"96\" y=\"300\"");
         },
         "scenenormal: box_bomb reaches down to 264.0, over the board (limit 349.0)"},
        {"label slot animated",
         [](const fs::path& r) {
             return edit(r / "Scenes/Scenes1.xml", "<track bone=\"box_target\">\n        <key f=\"0\" alpha=\"0\"",
                         "<track bone=\"box_target\">\n        <key f=\"0\" y=\"500\" alpha=\"0\"");
         },
         "scenenormal: bone box_target moves during blockscene2 (the code reads its rectangle at creation)"},
        {"sound deleted", [](const fs::path& r) { return fs::remove(r / "music/pop.mp3"); },
         "sound music/pop.mp3 missing or undecodable"},
        {"particle deleted", [](const fs::path& r) { return fs::remove(r / "particle/popstars03.plist"); },
         "particle particle/popstars03.plist missing or unreadable"},
        {"glyph removed", [](const fs::path& r) { return edit(r / "018.fnt", "char id=33 ", "char id=1033 "); },
         "font 018.fnt: no glyph for '!'"},
        {"tip key renamed",
         [](const fs::path& r) { return edit(r / "All_infoTips.plist", "game_scene_paint2", "game_scene_paint9"); },
         "All_infoTips.plist: key game_scene_paint2 missing"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // Each case starts from a fresh copy, so damage does not add up.
        const fs::path root = makeCopy();
        ASSERT_TRUE(d.apply(root)) << "the damage could not be applied";
        // The root is switched only after the damage is done, so the engine loads nothing from the
        // copy before then.
        engine::FileUtils::getInstance()->setResourcesRoot(root.string());
        LogCapture logs;
        AssetAudit audit;
        audit.runAll();
        // More than one problem would mean that a single defect is reported twice or that the edit
        // broke something else.
        ASSERT_EQ(audit.problems().size(), 1u) << audit.report();
        EXPECT_EQ(audit.problems().front(), d.expected);
        // Drops what was loaded from this copy before its files go and the next case begins.
        forgetLoadedAssets();
        fs::remove_all(root);
        // Tells TearDown that nothing is left to delete.
        copy.clear();
    }
}
