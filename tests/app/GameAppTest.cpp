// The application object on the headless stage: what the start callback
// fixes from the frame, what it loads and starts, and what going to the
// background and coming back do to the saved progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageHost.h"
#include "engine/testing/StageNetwork.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvDataVector.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenLayout.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/MainSceneLayer.h"

namespace {

using engine::Size;
using engine::testing::Stage;

constexpr time_t kStart = 1700000000;

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and test name keep tests that run in parallel out of each other's store.
        dataDir_ =
            std::filesystem::temp_directory_path() / ("orchardpop-app-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a folder of the same name, and old progress in it would
        // change the results.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        ::setenv("ORCHARDPOP_DATA_DIR", dataDir_.c_str(), 1);
        ::setenv("ORCHARDPOP_ANALYTICS_URL", "", 1);
        engine::Clock::setFixed(kStart);
        // Comes after the environment and the clock are set, so singletons created from here on
        // start under this test's settings.
        dropProcessState();
    }

    void TearDown() override {
        // The singletons go while their data folder still exists; the folder is removed last.
        dropProcessState();
        engine::Clock::useSystemClock();
        ::unsetenv("ORCHARDPOP_ANALYTICS_URL");
        ::unsetenv("ORCHARDPOP_ANALYTICS_KEY");
        ::unsetenv("ORCHARDPOP_ANALYTICS_SEPARATOR");
        std::filesystem::remove_all(dataDir_);
    }

    // Everything a process keeps in memory goes; only the store's file stays.
    static void dropProcessState() {
        engine::network::HttpClient::destroyInstance();
        kvAnalysis::purgesharedkvAnalysis();
        kvDataVector::purgesharedkvDataVector();
        OrchardPopManager::destroySharedDataSave();
        engine::UserDefault::destroyInstance();
        // This manager is emptied rather than destroyed, so later pointers to it come from the
        // same getInstance() call.
        engine::ArmatureDataManager::getInstance()->removeAll();
    }

    std::filesystem::path dataDir_;
};

TEST(ScreenLayout, FramesGiveScreenClassBannerAndDesignSize) {
    // The expected design sizes keep roughly the 640:1136 shape (1.775), enlarged by how far the
    // frame's ratio r is from it. For 640 x 960, 1.775 / 1.5 = 1.183, and 640 x 1.183 = 757.3. The
    // landscape row has class 4 but no banner, so the banner cannot be derived from the class
    // alone.
    const struct {
        float width, height;
        int screenClass;
        bool banner;
        float designWidth, designHeight;
    } frames[] = {
        {720, 1280, 4, true, 641.1f, 1137.9f},    // r = 1.778
        {768, 1024, 1, false, 851.9f, 1512.1f},   // r = 1.333
        {640, 960, 2, false, 757.3f, 1344.0f},    // r = 1.5
        {480, 800, 3, true, 681.6f, 1209.9f},     // r = 1.667
        {1000, 900, 4, false, 1262.2f, 2240.4f},  // landscape (r < 1): the design stays portrait
        {800, 1120, 2, false, 811.4f, 1440.3f},   // r = 1.4 exactly: the upper class
    };
    for (const auto& f : frames) {
        const std::string label = std::to_string(int(f.width)) + "x" + std::to_string(int(f.height));
        EXPECT_EQ(ScreenLayout::screenClassForFrame(f.width, f.height), f.screenClass) << label;
        EXPECT_EQ(ScreenLayout::isBannerEnabledForFrame(f.width, f.height), f.banner) << label;
        const Size design = ScreenLayout::designSizeForFrame(f.width, f.height);
        // The table is rounded, so half a unit of difference is allowed.
        EXPECT_NEAR(design.width, f.designWidth, 0.5f) << label;
        EXPECT_NEAR(design.height, f.designHeight, 0.5f) << label;
    }
}

TEST_F(GameAppTest, StartFixesTheLayoutOfEachFrame) {
    const Size frames[] = {Size(720, 1280), Size(768, 1024), Size(640, 960), Size(480, 800)};
    for (const Size& frame : frames) {
        const std::string label = std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
        // Declared before the app, so the app is destroyed first and has a stage for its whole
        // life.
        Stage stage(frame);
        GameApp app;
        ASSERT_EQ(app.run(), 0) << label;
        engine::Director* director = engine::Director::getInstance();
        OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
        EXPECT_EQ(manager->getResLabel(), ScreenLayout::screenClassForFrame(frame.width, frame.height)) << label;
        EXPECT_EQ(manager->getisBannerAdEnabled(), ScreenLayout::isBannerEnabledForFrame(frame.width, frame.height))
            << label;
        const Size design = ScreenLayout::designSizeForFrame(frame.width, frame.height);
        // The tolerance is tighter than in the table test because both sides come from the same
        // function.
        EXPECT_NEAR(director->getWinSize().width, design.width, 0.01f) << label;
        EXPECT_NEAR(director->getWinSize().height, design.height, 0.01f) << label;
        // The design area follows the frame's ratio, so nothing is cropped
        // and the whole 640 x 1136 fits.
        const Size visible = director->getVisibleSize();
        // The half unit absorbs rounding at the limit: a 640 x 960 frame that shows the full width
        // of 757.3 shows a height of 757.3 x 1.5, almost exactly 1136.
        EXPECT_GE(visible.width + 0.5f, 640.0f) << label;
        EXPECT_GE(visible.height + 0.5f, 1136.0f) << label;
        EXPECT_NEAR(visible.width / visible.height, frame.width / frame.height, 0.002f) << label;
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0) << label;
        ASSERT_NE(director->getRunningScene(), nullptr) << label;
        // The cast gives null if the node with this tag is missing or of another class, so both
        // mistakes fail here.
        EXPECT_NE(dynamic_cast<MainSceneLayer*>(director->getRunningScene()->getChildByTag(555)), nullptr)
            << label << ": the main menu is the first screen";
        // Without this, the next frame would find the layout values and the running client of the
        // previous one.
        dropProcessState();
    }
}

TEST_F(GameAppTest, StartRegistersTheProjectsPreloadsTheSoundsAndReports) {
    Stage stage(Size(720, 1280));
    // Recording has to begin before run(), since the preloads happen during start-up.
    engine::testing::recordAudioCalls();
    ::setenv("ORCHARDPOP_ANALYTICS_URL", "http://127.0.0.1:9/report", 1);
    // An address alone sends nothing: the key and separator have no default.
    ::setenv("ORCHARDPOP_ANALYTICS_KEY", "k3y5ecr7", 1);
    ::setenv("ORCHARDPOP_ANALYTICS_SEPARATOR", "~sep~!", 1);
    // Switched on before the app starts, so the report sent during start-up is captured.
    engine::testing::recordHttpRequests(true);
    GameApp app;
    ASSERT_EQ(app.run(), 0);

    engine::ArmatureDataManager* projects = engine::ArmatureDataManager::getInstance();
    for (const char* name : {"scene_main", "scene_cover", "scenenormal", "fruit"}) {
        EXPECT_NE(projects->getArmatureData(name), nullptr) << name;
    }

    std::vector<std::string> preloads;
    // No valid volume is negative, so a start that never sets the volume fails the check below. If
    // it is set more than once, the last value counts.
    float effectsVolume = -1;
    for (const engine::AudioCall& call : engine::testing::recordedAudioCalls()) {
        if (call.name == "preloadEffect" || call.name == "preloadBackgroundMusic") preloads.push_back(call.file);
        if (call.name == "setEffectsVolume") effectsVolume = call.value;
    }
    const std::vector<std::string> expected = {
        "music/coin.mp3",    "music/contnuousMatch.mp3", "music/nice.mp3",    "music/pretty.mp3",
        "music/amazing.mp3", "music/1003.mp3",           "music/readygo.mp3", "music/pang.mp3"};
    // Compares the whole list, so a missing, repeated or reordered preload fails.
    EXPECT_EQ(preloads, expected);
    EXPECT_FLOAT_EQ(effectsVolume, 1.0f);

    const std::vector<engine::network::SentHttpRequest> sent = engine::testing::recordedHttpRequests();
    ASSERT_EQ(sent.size(), 1u) << "one start report";
    EXPECT_EQ(sent[0].url, "http://127.0.0.1:9/report");
    EXPECT_EQ(sent[0].type, engine::network::HttpRequest::Type::POST);
    EXPECT_FALSE(kvAnalysis::sharedkvAnalysis()->getKvLogFlag()) << "start-up switches the upload log off";
    engine::testing::recordHttpRequests(false);
}

TEST_F(GameAppTest, BackgroundSavesProgressAndWritesTheReturnStampOnlyFromTheMainMenu) {
    const struct {
        const char* label;
        bool onMainMenu;
        bool stampWritten;
    } cases[] = {{"game screen", false, false}, {"main menu", true, true}};
    for (const auto& c : cases) {
        Stage stage(Size(720, 1280));
        GameApp app;
        ASSERT_EQ(app.run(), 0);
        OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
        // Set after run(), because start-up itself opens the main menu and would otherwise decide
        // both cases.
        manager->setIsMainlayer(c.onMainMenu);
        manager->setLevel(7);
        manager->setScore(4321);
        manager->setBlockIndex(3, 4, 5);
        // The default of -1 stands for a stamp that was never written, so both cases can compare
        // before and after without knowing whether one exists.
        const double stampBefore = SecurePrefs::sharedUserDefault()->getDoubleForKey("lastreturntimeinseconds", -1.0);

        // Moves the clock so that a newly written stamp has to differ from one written during
        // start-up; with a standing clock the two could be equal.
        engine::Clock::advance(90);
        app.applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating()) << c.label;
        const double stampAfter = SecurePrefs::sharedUserDefault()->getDoubleForKey("lastreturntimeinseconds", -1.0);
        if (c.stampWritten) {
            EXPECT_NE(stampAfter, stampBefore) << c.label;
        } else {
            EXPECT_EQ(stampAfter, stampBefore) << c.label;
        }

        // A new process reads what the background wrote.
        dropProcessState();
        // The previous manager is gone, so the values checked below can only come from the file.
        OrchardPopManager* reloaded = OrchardPopManager::sharedDataSave();
        EXPECT_EQ(reloaded->getLevel(), 7) << c.label;
        EXPECT_EQ(reloaded->getScore(), 4321) << c.label;
        EXPECT_EQ(reloaded->getBlockIndex(3, 4), 5) << c.label;
        // The clock has not moved since the background call, so zero means the time was saved
        // then. A time left over from start-up would give 90.
        EXPECT_EQ(reloaded->getTimeInterval(), 0) << c.label << ": the stamina clock was saved";

        // The same app object returns after its singletons were dropped, so coming back has to
        // work with newly created ones.
        app.applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating()) << c.label;
        dropProcessState();
    }
}

TEST_F(GameAppTest, ComingBackToTheMainMenuCreditsTheTimeAway) {
    // Stamina 2 of 5 with 100 s to the next point, saved just now.
    OrchardPopManager* saved = OrchardPopManager::sharedDataSave();
    // Written and then dropped before the app exists, so start-up has to load these values from
    // the store.
    saved->setEnergyLeft(2);
    saved->setTimeRecover(100);
    saved->setLastTime();
    dropProcessState();

    Stage stage(Size(720, 1280));
    GameApp app;
    ASSERT_EQ(app.run(), 0);
    auto* menu = dynamic_cast<MainSceneLayer*>(stage.findByTag(555));
    ASSERT_NE(menu, nullptr);
    // The main menu has to be marked as current, since this test covers the return to that screen.
    ASSERT_TRUE(OrchardPopManager::sharedDataSave()->getIsMainlayer());
    // No time has passed since saving, so start-up must neither add a point nor shorten the
    // countdown.
    EXPECT_EQ(menu->getStaminaClock(), (StaminaClock::State{2, 100}));

    app.applicationDidEnterBackground();
    // The figures fit one point every 600 seconds. The first comes after 100 s and the second
    // after 700 s, giving 4; the remaining 300 s leave 300 of the next 600. The total stays below
    // 5, so the upper limit cannot hide a point too many.
    engine::Clock::advance(1000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(menu->getStaminaClock(), (StaminaClock::State{4, 300})) << "4 points and 5:00 to the next";
}

}  // namespace
