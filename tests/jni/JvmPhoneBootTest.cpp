// The game booted as a phone boots it, in a real JVM: the host activity
// loads liborchardpop.so, makes a GL context current, creates the surface
// at 720 x 1280 and drives frames, touches, the back key, a new surface,
// an advert result from another thread, pause and resume through the
// engine's renderer class. The driver reports the game's state after each
// step.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ChildProcess.h"
#include "DriverTranscript.h"
#include "JvmTools.h"

namespace {

#if defined(ORCHARDPOP_LIBRARY_FILE) && defined(ORCHARDPOP_PHONEBOOT_HOOKS_FILE)
const std::string kLibraryFile = ORCHARDPOP_LIBRARY_FILE;
const std::string kHooksFile = ORCHARDPOP_PHONEBOOT_HOOKS_FILE;
#else
// Empty paths stand for a build without the library or the hooks: SetUpTestSuite then does nothing
// and SetUp skips the test.
const std::string kLibraryFile;
const std::string kHooksFile;
#endif

// One JVM run serves the whole suite. SetUpTestSuite compiles the Java classes, runs the driver
// and keeps its transcript in static members; the tests only read the reported states. They can
// run in any order, but the expected values depend on the order of the driver's steps.
class JvmPhoneBoot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (kLibraryFile.empty() || kHooksFile.empty()) return;
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/orchardpop-phoneboot-XXXXXX";
        s_workDir = mkdtemp(pattern);
        const std::string source = ORCHARDPOP_SOURCE_DIR;
        const ChildResult compiled =
            runCommand(shellQuote(jdkTool("javac")) + " -encoding UTF-8 -d " + shellQuote(s_workDir + "/classes") +
                       " " + shellQuote(source + "/hosts/java/com/korvane/orchardpop/MyOrchardPop.java") + " " +
                       shellQuote(source + "/hosts/java/com/korvane/engine/EngineRenderer.java") + " " +
                       shellQuote(source + "/tests/jni/java/PhoneBootDriver.java"));
        s_compileLog = compiled.output;
        // s_run stays null here, and SetUp then fails each test with the compiler's output.
        if (compiled.exitCode != 0) return;
        // The saved game lives inside the work folder, so the run starts without old progress and
        // the folder goes away with the rest.
        const std::string dataDir = s_workDir + "/data";
        mkdir(dataDir.c_str(), 0700);
        // java.library.path takes folders, so the file name is cut off.
        const std::string libraryDir = kLibraryFile.substr(0, kLibraryFile.rfind('/'));
        // No analytics server: nothing leaves the process. The mixer is
        // not needed to check what the game asks of the device.
        const std::string command =
            "env -u ORCHARDPOP_ANALYTICS_URL -u DISPLAY ORCHARDPOP_DATA_DIR=" + shellQuote(dataDir) +
            " ORCHARDPOP_AUDIO=null LC_ALL=C.UTF-8 " + sanitizerEnvironment() + shellQuote(jdkTool("java")) +
            " -Xss2m -Xcheck:jni -Djava.library.path=" + shellQuote(libraryDir) + " -cp " +
            shellQuote(s_workDir + "/classes") + " PhoneBootDriver " + shellQuote(kHooksFile);
        // The exit code of the JVM is not kept; whether the run was complete is judged by the
        // driver's closing "done" line.
        s_output = runCommand(command).output;
        s_run = std::make_unique<DriverTranscript>(s_output);
        // Setting PHONEBOOT_DUMP to any value, even an empty one, prints the whole output for
        // debugging.
        if (std::getenv("PHONEBOOT_DUMP")) std::fputs(s_output.c_str(), stderr);
    }

    static void TearDownTestSuite() {
        // The name is empty when SetUpTestSuite returned before making a folder.
        if (!s_workDir.empty()) runCommand("rm -rf " + shellQuote(s_workDir));
        s_run.reset();
    }

    void SetUp() override {
        if (kLibraryFile.empty() || kHooksFile.empty()) GTEST_SKIP() << "no shared library or no EGL in this build";
        // javac may print warnings on success, so a log counts as a failure only when no
        // transcript followed it.
        ASSERT_TRUE(s_compileLog.empty() || s_run) << s_compileLog;
        // A run that broke off would leave later states missing, and number() reads those as 0,
        // which some tests expect. Requiring the end of the transcript rules that out.
        ASSERT_TRUE(s_run && s_run->finished()) << s_output;
    }

    // Both helpers add the "state " prefix and read the first line with that label, so the
    // driver's step names have to be unique.
    static std::string field(const std::string& label, const std::string& key) {
        return s_run->field("state " + label, key);
    }
    static int number(const std::string& label, const std::string& key) { return s_run->number("state " + label, key); }

    static std::string s_workDir;
    static std::string s_compileLog;
    static std::string s_output;
    static std::unique_ptr<DriverTranscript> s_run;
};

std::string JvmPhoneBoot::s_workDir;
std::string JvmPhoneBoot::s_compileLog;
std::string JvmPhoneBoot::s_output;
std::unique_ptr<DriverTranscript> JvmPhoneBoot::s_run;

TEST_F(JvmPhoneBoot, TheFirstSurfaceStartsTheGameOnTheMainMenu) {
    EXPECT_EQ(number("started", "resLabel"), 4);
    EXPECT_EQ(number("started", "banner"), 1);
    EXPECT_EQ(number("started", "winW"), 641);
    EXPECT_EQ(number("started", "winH"), 1138);
    EXPECT_EQ(field("started", "tags"), "555");
    // The transcript joins the words of this field again, so one comparison covers both calls and
    // their order.
    EXPECT_EQ(field("started", "calls"), "hideBannerAd ()V;loadAwardAd ()V")
        << "the main menu hides the banner and has a rewarded advert prepared";
    EXPECT_EQ(number("menu-ready", "menuReady"), 1) << "the opening movement ended and the buttons came";
    // Frames are compared with an earlier step and not with a fixed number, so the check does not
    // depend on how many the driver ran.
    EXPECT_GT(number("menu-ready", "frames"), number("started", "frames"));
    EXPECT_GT(number("menu-ready", "drawCalls"), 0) << "frames are drawn into the GL context";
}

TEST_F(JvmPhoneBoot, TouchesAndTheBackKeyArriveWithTheirIds) {
    EXPECT_EQ(number("two-fingers-down", "touches"), 2);
    EXPECT_EQ(number("touches", "touches"), 0) << "ended and cancelled touches are released";
    EXPECT_EQ(field("touches", "tags"), "555") << "a touch that left its button started nothing";
    EXPECT_EQ(field("touches", "calls"), "") << "nor did the back key";
}

TEST_F(JvmPhoneBoot, ALaterSurfaceRestoresTheContextWithoutASecondApplication) {
    // The same app value in both states shows that the new surface went to the application that
    // was already running.
    EXPECT_EQ(field("second-surface", "app"), field("started", "app"));
    // The zero before the new surface matters: without it the uploads counted afterwards could be
    // ordinary late loading.
    EXPECT_EQ(number("touches", "uploads"), 0) << "textures stay uploaded while the context lives";
    EXPECT_GT(number("second-surface", "uploads"), 0) << "every texture is uploaded again into the new context";
    EXPECT_GT(number("second-surface", "drawCalls"), 0);
    EXPECT_EQ(field("second-surface", "tags"), "555") << "the running screen stays";
}

TEST_F(JvmPhoneBoot, ARewardFromTheAdvertThreadIsCreditedOnTheGameThread) {
    // The reward is measured against this balance, so diamonds gained in earlier steps do not
    // matter. It must stay the same until a frame has run and then grow by 50.
    const int before = number("before-reward", "diamonds");
    EXPECT_EQ(number("reward-before-frame", "diamonds"), before) << "nothing changes off the game thread";
    EXPECT_EQ(number("reward-after-frame", "diamonds"), before + 50);
}

TEST_F(JvmPhoneBoot, PauseOnTheMainMenuSavesAndResumeCreditsTheStaminaClock) {
    EXPECT_EQ(number("before-pause-in-menu", "mainlayer"), 1);
    EXPECT_EQ(number("paused-in-menu", "storedLevel"), 5);
    EXPECT_EQ(number("paused-in-menu", "storedScore"), 1234);
    // The stamp is only compared with its earlier value, as its exact content depends on when the
    // test runs.
    EXPECT_NE(field("paused-in-menu", "returnStamp"), field("before-pause-in-menu", "returnStamp"))
        << "the return stamp is written";
    EXPECT_NE(field("paused-in-menu", "clockStamp"), "0") << "the stamina clock is saved";
    EXPECT_EQ(number("paused-in-menu", "animating"), 0);
    // The driver's step between these two states must not raise the counter.
    EXPECT_EQ(number("frame-while-paused", "frames"), number("paused-in-menu", "frames")) << "no frames while paused";

    EXPECT_EQ(number("before-pause-in-menu", "menuStamina"), 2);
    EXPECT_EQ(number("resumed-in-menu", "menuStamina"), 4) << "1000 s away: the pending point and one more";
    // The clock has to be running again after the credit, with 1 to 600 left until the next point.
    EXPECT_GT(number("resumed-in-menu", "menuNext"), 0);
    EXPECT_LE(number("resumed-in-menu", "menuNext"), 600);
    EXPECT_EQ(number("frame-after-resume", "animating"), 1);
    EXPECT_GT(number("frame-after-resume", "frames"), number("paused-in-menu", "frames"));
}

TEST_F(JvmPhoneBoot, TheClassicStartButtonLeadsToAClassicLevelAfterTheCover) {
    // The tap alone does not switch screens: classic is still 0 here and becomes 1 in the later
    // in-classic state, where mainlayer has dropped to 0.
    EXPECT_EQ(number("classic-start-tapped", "classic"), 0) << "the cover closes first";
    // This builds on the resumed menu of the test above: 4 points less the one spent leaves 3.
    EXPECT_EQ(number("classic-start-tapped", "menuStamina"), 3) << "one point spent";
    EXPECT_EQ(number("in-classic", "classic"), 1);
    EXPECT_EQ(number("in-classic", "mainlayer"), 0);
    EXPECT_EQ(field("in-classic", "calls"), "showBannerAd ()V;loadAwardAd ()V")
        << "a tall screen shows the banner on the classic screen";
    // Calls from earlier reports are not repeated: the banner calls listed under in-classic are
    // absent here.
    EXPECT_EQ(field("board-up", "calls"), "askAd ()V") << "the board asks for an interstitial";
}

TEST_F(JvmPhoneBoot, PauseOnAGameScreenSavesProgressButNotTheReturnStamp) {
    EXPECT_EQ(number("before-pause-in-game", "classic"), 1);
    EXPECT_GT(number("before-pause-in-game", "score"), number("board-up", "score")) << "the tap removed a group";
    // The score has grown but the stored one has not, so the value found in storage after the
    // pause must have been written by the pause itself.
    EXPECT_EQ(number("before-pause-in-game", "storedScore"), number("board-up", "storedScore")) << "not saved yet";
    // On the main menu the same stamp changes at a pause; here it has to stay as it was.
    EXPECT_EQ(field("paused-in-game", "returnStamp"), field("before-pause-in-game", "returnStamp"));
    EXPECT_EQ(number("paused-in-game", "storedLevel"), number("before-pause-in-game", "level"));
    EXPECT_EQ(number("paused-in-game", "storedScore"), number("before-pause-in-game", "score"));
    EXPECT_EQ(number("paused-in-game", "animating"), 0);
    EXPECT_EQ(number("resumed-in-game", "animating"), 1);
    EXPECT_EQ(number("resumed-in-game", "classic"), 1) << "the level goes on";
}

}  // namespace
