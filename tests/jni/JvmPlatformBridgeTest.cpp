// The platform bridge in a real JVM: javac builds the test host class and a
// driver, `java` loads the real liborchardpop.so, and the driver reports
// what reached the host and what the advert callbacks changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "DriverTranscript.h"
#include "JvmTools.h"
#include "game/platform/PlatformInfo.h"

namespace {

#if defined(ORCHARDPOP_LIBRARY_FILE) && defined(ORCHARDPOP_HOOKS_LIBRARY_FILE)
// Both files are needed; with one of them undefined the suite is skipped.
constexpr bool kHaveLibraries = true;
const char* const kLibraryFile = ORCHARDPOP_LIBRARY_FILE;
const char* const kHooksFile = ORCHARDPOP_HOOKS_LIBRARY_FILE;
#else
// The fixture is compiled in this case too, so the names must exist. The empty paths are not used,
// because SetUpTestSuite returns before it runs anything.
constexpr bool kHaveLibraries = false;
const char* const kLibraryFile = "";
const char* const kHooksFile = "";
#endif

// The path needs a slash: without one rfind gives npos and the whole string comes back.
std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Three JVM runs are made once and shared by the tests: full has the complete host class, missing
// has a host class that lacks methods, and isolated starts through a launcher. Each has a
// transcript for field checks and its raw output for log checks. The language test adds runs of
// its own.
class JvmPlatformBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!kHaveLibraries) {
            return;
        }
        char pattern[] = "/tmp/orchardpop-jvm-XXXXXX";
        workDir_ = mkdtemp(pattern);
        const std::string source = ORCHARDPOP_SOURCE_DIR;
        // Shared start of the three compile commands; it ends in "-d ", so the target folder has
        // to follow directly.
        const std::string javac = shellQuote(jdkTool("javac")) + " -encoding UTF-8 -d ";
        const ChildResult host =
            runCommand(javac + shellQuote(workDir_ + "/host") + " " +
                       shellQuote(source + "/hosts/java/com/korvane/orchardpop/MyOrchardPop.java") + " " +
                       shellQuote(source + "/hosts/java/com/korvane/engine/EngineRenderer.java") + " " +
                       shellQuote(source + "/tests/jni/java/PlatformBridgeDriver.java"));
        // This source declares the same class as the full host, so it needs a folder of its own or
        // one would overwrite the other.
        const ChildResult variant = runCommand(
            javac + shellQuote(workDir_ + "/missing") + " " +
            shellQuote(source + "/hosts/java/variants/missing-methods/com/korvane/orchardpop/MyOrchardPop.java"));
        const ChildResult launcher = runCommand(javac + shellQuote(workDir_ + "/launcher") + " " +
                                                shellQuote(source + "/tests/jni/java/IsolatedLauncher.java"));
        // The logs are joined before the result is checked, so a failure shows the output of all
        // three compilers.
        compileLog_ = host.output + variant.output + launcher.output;
        compiled_ = host.exitCode == 0 && variant.exitCode == 0 && launcher.exitCode == 0;
        if (!compiled_) {
            return;
        }
        full_ = std::make_unique<DriverTranscript>(runDriver("full", workDir_ + "/host", "C.UTF-8", fullOutput_));
        // The JVM takes the first match on the class path. The reduced MyOrchardPop therefore
        // hides the full one, while the driver and the other classes still come from the host
        // folder.
        missing_ = std::make_unique<DriverTranscript>(
            runDriver("missing", workDir_ + "/missing:" + workDir_ + "/host", "C.UTF-8", missingOutput_));
        // Only the launcher is on the class path here. The host folder is passed as an argument,
        // so the JVM's own application loader cannot find the host classes.
        isolated_ = std::make_unique<DriverTranscript>(runDriver(
            "isolated", workDir_ + "/launcher", "C.UTF-8", isolatedOutput_, "IsolatedLauncher " + workDir_ + "/host"));
    }

    static void TearDownTestSuite() {
        if (!workDir_.empty()) {
            runCommand("rm -rf " + shellQuote(workDir_));
        }
        full_.reset();
        missing_.reset();
        isolated_.reset();
    }

    // Runs the driver in a JVM of its own with a fresh data folder.
    // `launcher` is the main class with its leading arguments, when the
    // driver is not started directly.
    static std::string runDriver(const std::string& mode, const std::string& classPath, const std::string& locale,
                                 std::string& rawOutput, const std::string& launcher = "PlatformBridgeDriver") {
        // The counter lives as long as the process, giving data1, data2 and so on, so no run sees
        // progress or flags saved by another.
        static int runs = 0;
        const std::string dataDir = workDir_ + "/data" + std::to_string(++runs);
        mkdir(dataDir.c_str(), 0700);
        // LC_ALL outranks the other locale variables, so the tester's own settings cannot change
        // the result. The launcher goes in unquoted because it may hold several words; its folder
        // comes from the fixed pattern above and has no spaces.
        const std::string command = "env ORCHARDPOP_DATA_DIR=" + shellQuote(dataDir) + " LANG=" + locale +
                                    " LC_ALL=" + locale + " " + sanitizerEnvironment() + shellQuote(jdkTool("java")) +
                                    " -Xss2m -Xcheck:jni -Djava.library.path=" + shellQuote(directoryOf(kLibraryFile)) +
                                    " -cp " + shellQuote(classPath) + " " + launcher + " " + mode + " " +
                                    shellQuote(kHooksFile);
        // The raw text is kept beside the transcript, which drops log lines and JVM warnings.
        rawOutput = runCommand(command).output;
        return rawOutput;
    }

    void SetUp() override {
        if (!kHaveLibraries) {
            GTEST_SKIP() << "liborchardpop.so is not part of this build";
        }
        // Compiling is checked first, since without it there are no transcripts and the later
        // messages would be empty. In the lines below the pointer is tested before finished() is
        // called on it.
        ASSERT_TRUE(compiled_) << compileLog_;
        ASSERT_TRUE(full_ && full_->finished()) << fullOutput_;
        ASSERT_TRUE(missing_ && missing_->finished()) << missingOutput_;
        ASSERT_TRUE(isolated_ && isolated_->finished()) << isolatedOutput_;
    }

    static std::string workDir_;
    static bool compiled_;
    static std::string compileLog_;
    static std::unique_ptr<DriverTranscript> full_;
    static std::unique_ptr<DriverTranscript> missing_;
    static std::unique_ptr<DriverTranscript> isolated_;
    static std::string fullOutput_;
    static std::string missingOutput_;
    static std::string isolatedOutput_;
};

std::string JvmPlatformBridge::workDir_;
bool JvmPlatformBridge::compiled_ = false;
std::string JvmPlatformBridge::compileLog_;
std::unique_ptr<DriverTranscript> JvmPlatformBridge::full_;
std::unique_ptr<DriverTranscript> JvmPlatformBridge::missing_;
std::string JvmPlatformBridge::fullOutput_;
std::string JvmPlatformBridge::missingOutput_;
std::unique_ptr<DriverTranscript> JvmPlatformBridge::isolated_;
std::string JvmPlatformBridge::isolatedOutput_;

TEST_F(JvmPlatformBridge, EveryHostOperationReachesJavaByNameAndSignature) {
    const struct {
        const char* operation;
        const char* hostCall;
    } cases[] = {
        {"askAd", "askAd ()V"},
        {"showAd", "showAd ()V"},
        {"showBannerAd", "showBannerAd ()V"},
        {"hideBannerAd", "hideBannerAd ()V"},
        {"loadAwardAd", "loadAwardAd ()V"},
        {"showAwardAd", "showAwardAd ()V"},
        {"mobileexitgame", "mobileexitgame ()Ljava/lang/String;"},
        {"getDeviceID", "getDeviceID ()Ljava/lang/String;"},
        {"getChannel", "getChannel ()Ljava/lang/String;"},
        {"getVersion", "getVersion ()Ljava/lang/String;"},
        {"getNetworkState", "getNetworkState ()I"},
        {"getJavaString", "getPhoneModel ()Ljava/lang/String;"},
    };
    // Operation and host method share a name except in the last row: getJavaString takes the
    // method name as an argument, and its first use in the driver asks for getPhoneModel.
    for (const auto& c : cases) {
        const std::string label = std::string("op ") + c.operation;
        EXPECT_EQ(full_->field(label, "calls"), c.hostCall) << label;
        // A pending value of 0 means that no Java exception is left over. Most JNI functions may
        // not be called while one is pending, so a leftover would disturb the next call.
        EXPECT_EQ(full_->field(label, "pending"), "0") << label;
    }
    EXPECT_EQ(full_->field("native-thread askAd", "calls"), "askAd ()V")
        << "a native thread is attached to the VM for its call";
}

// On a phone the application's classes belong to a loader that JNI's
// FindClass does not use on natively attached threads.
TEST_F(JvmPlatformBridge, NativeThreadsFindHostClassesOfAnApplicationClassLoader) {
    // The plain call shows first that the isolated setup works at all, so a failure below points
    // to the class look-up on the attached thread.
    EXPECT_EQ(isolated_->field("op askAd", "calls"), "askAd ()V");
    EXPECT_EQ(isolated_->field("native-thread askAd", "calls"), "askAd ()V");
    EXPECT_EQ(isolated_->field("native-thread askAd", "pending"), "0");
}

// The JVM runs with -Xcheck:jni, which warns when one native call piles up
// more local references than it may hold.
TEST_F(JvmPlatformBridge, HostCallsDeleteTheirLocalReferences) {
    // The openUrl entry ends in a space because its argument follows; the other two take none.
    const struct {
        const char* operation;
        const char* hostCall;
    } cases[] = {{"jump2Url", "openUrl (Ljava/lang/String;)V "},
                 {"getDeviceID", "getDeviceID ()Ljava/lang/String;"},
                 {"askAd", "askAd ()V"}};
    for (const auto& c : cases) {
        const std::string label = std::string("repeated ") + c.operation;
        const std::string calls = full_->field(label, "calls");
        int reached = 0;
        // The calls of one label are gathered in a single field, so they are counted by searching
        // it again from just behind each match.
        for (size_t at = calls.find(c.hostCall); at != std::string::npos; at = calls.find(c.hostCall, at + 1)) {
            ++reached;
        }
        // This number has to match the repeats in the driver.
        EXPECT_EQ(reached, 100) << label << " reaches the host each time";
        EXPECT_EQ(full_->field(label, "pending"), "0") << label;
    }
    // These warnings come from the JVM and are not transcript lines, so the raw output is
    // searched. A WARNING printed for another reason fails the test too.
    EXPECT_EQ(fullOutput_.find("JNI local refs"), std::string::npos) << fullOutput_;
    EXPECT_EQ(fullOutput_.find("WARNING"), std::string::npos) << fullOutput_;
}

TEST_F(JvmPlatformBridge, StringResultsComeBackAsUtf8AndNullAsEmpty) {
    EXPECT_EQ(full_->field("op getDeviceID", "result"), hexBytes("\xe8\xae\xbe\xe5\xa4\x87-\xc3\xa9-\xf0\x9f\x8d\x8e"))
        << "CJK, Latin-1 and a character outside the BMP survive";
    // The dash stands for no bytes. A real dash in a string would print as 2d, so the two cannot
    // be confused.
    EXPECT_EQ(full_->field("op getChannel", "result"), "-") << "a null Java string gives \"\"";
    // Results are compared in hexadecimal, here 322e352e31, which keeps spaces and non-ASCII bytes
    // from upsetting the transcript.
    EXPECT_EQ(full_->field("op getVersion", "result"), hexBytes("2.5.1"));
    EXPECT_EQ(full_->field("op mobileexitgame", "result"), hexBytes("bye"));
    EXPECT_EQ(full_->field("op getJavaString", "result"), hexBytes("Pixel \xc3\xa9"));
    // Numbers are reported as their decimal text, so 3 arrives as 33.
    EXPECT_EQ(full_->field("op getNetworkState", "result"), hexBytes("3"));
}

TEST_F(JvmPlatformBridge, AJavaExceptionInTheHostIsClearedAndGivesTheEmptyResult) {
    // Index 2 is the third getJavaString line of the driver. The call is listed because the method
    // was found and entered; only its result is lost to the exception.
    EXPECT_EQ(full_->field("op getJavaString", "calls", 2), "failingQuery ()Ljava/lang/String;");
    EXPECT_EQ(full_->field("op getJavaString", "result", 2), "-");
    EXPECT_EQ(full_->field("op getJavaString", "pending", 2), "0");
    EXPECT_NE(fullOutput_.find("Java exception cleared (failingQuery)"), std::string::npos) << "one log line";
}

TEST_F(JvmPlatformBridge, Jump2UrlPassesTheAddressAsAJavaStringAndTheMakerPageForNull) {
    // The text mixes units from several scripts with a surrogate pair, which prints as d83c,df4e.
    // The equals sign in it prints as 003d, so the transcript does not take it for a new field.
    const std::u16string address = u"http://\u4f8b\u3048.jp/\U0001F34E?q=\u00fc";
    EXPECT_EQ(full_->field("op jump2Url", "calls", 0), "openUrl (Ljava/lang/String;)V " + codeUnitList(address));
    std::u16string makerPage;
    // Widening char by char gives the right UTF-16 only while the address is plain ASCII.
    for (const char* c = PlatformInfo::makerPageUrl(); *c; ++c) {
        makerPage += static_cast<char16_t>(*c);
    }
    ASSERT_FALSE(makerPage.empty());
    // The second jump2Url line belongs to the call with a null address.
    EXPECT_EQ(full_->field("op jump2Url", "calls", 1), "openUrl (Ljava/lang/String;)V " + codeUnitList(makerPage));
    EXPECT_EQ(full_->field("op jump2Url", "pending", 1), "0");
}

TEST_F(JvmPlatformBridge, MissingMethodsAreSkippedWithoutPendingException) {
    // The column holds the plain result: "-1" is compared as 2d31 and an empty string as a dash.
    const struct {
        const char* operation;
        const char* result;
    } cases[] = {
        {"getNetworkState", "-1"},
        {"getDeviceID", ""},
        {"getChannel", ""},  // present, but with another signature
        {"showAd", ""},
    };
    for (const auto& c : cases) {
        const std::string label = std::string("op ") + c.operation;
        EXPECT_EQ(missing_->field(label, "result"), hexBytes(c.result)) << label;
        // An empty field differs from "<missing>", so the driver must have reported the operation
        // and listed no call for it.
        EXPECT_EQ(missing_->field(label, "calls"), "") << label << " must not reach any host method";
        EXPECT_EQ(missing_->field(label, "pending"), "0") << label;
    }
    EXPECT_EQ(missing_->field("op getJavaString", "result", 1), "-") << "an unknown method name gives \"\"";
    EXPECT_EQ(missing_->field("op getJavaString", "calls", 1), "");
    EXPECT_EQ(missing_->field("op askAd", "calls"), "askAd ()V") << "present methods still work";
    // The full host answers 2.5.1, so 0.9 also proves that the reduced class was the one loaded.
    EXPECT_EQ(missing_->field("op getVersion", "result"), hexBytes("0.9"));
}

TEST_F(JvmPlatformBridge, StaticMethodLookUpReportsMissingClassOrMethodAsFalse) {
    const struct {
        const char* label;
        const char* found;
    } cases[] = {
        {"lookup askAd", "1"},
        {"lookup askAd-wrong-signature", "0"},
        {"lookup no-such-method", "0"},
        {"lookup no-such-class", "0"},
    };
    // JNI raises a Java error for an unknown class or method. The look-up has to turn it into
    // false and clear it, or it would still be pending afterwards.
    for (const auto& c : cases) {
        EXPECT_EQ(full_->field(c.label, "found"), c.found) << c.label;
        EXPECT_EQ(full_->field(c.label, "pending"), "0") << c.label << ": the Java exception is cleared";
    }
}

TEST_F(JvmPlatformBridge, AdvertCallbacksCreditDiamondsAndSetTheResultFlags) {
    // The saved game may start with diamonds, so the amounts are counted from here.
    const int start = full_->number("state start", "diamonds");
    // The amounts are totals since the start, not steps. Two successes of 50 give 100, and the
    // failure adds nothing. The two gifts of 5 that the driver takes next give 110, and one more
    // success on the other thread gives 160.
    const struct {
        const char* label;
        int diamondsAdded;
        int isBuyOver;
        int awardWatched;
        int isAdFinished;
    } cases[] = {
        {"state two-successes", 100, 0, 1, 1},  // reported on the game thread: at once
        {"state two-successes-after-frame", 100, 0, 1, 1},
        {"state failure", 100, 0, 1, 0},
        {"state other-thread-before-frame", 110, 1, 0, 0},  // waits for the game thread
        {"state other-thread-after-frame", 160, 0, 1, 0},   // success then failure, in arrival order
    };
    // In the last row the failure comes second and leaves isAdFinished at 0; a success handled
    // last would leave 1, as in the first row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(full_->number(c.label, "diamonds"), start + c.diamondsAdded);
        EXPECT_EQ(full_->number(c.label, "isBuyOver"), c.isBuyOver);
        EXPECT_EQ(full_->number(c.label, "AwardWatched"), c.awardWatched);
        EXPECT_EQ(full_->number(c.label, "isAdFinished"), c.isAdFinished);
    }
}

TEST_F(JvmPlatformBridge, NewPlayerGiftAddsFiveEachTimeAndMarksItTaken) {
    // The balance after the failure is the base, because the driver takes the gifts right after
    // that state.
    const int before = full_->number("state failure", "diamonds");
    EXPECT_EQ(full_->number("state failure", "isNewGiftHave"), 0);
    EXPECT_EQ(full_->number("state gift-once", "diamonds"), before + 5);
    EXPECT_EQ(full_->number("state gift-once", "isNewGiftHave"), 1);
    // The flag is already 1 when the second gift comes, and it is still credited: 5 and 5 make 10.
    EXPECT_EQ(full_->number("state gift-twice", "diamonds"), before + 10);
    EXPECT_EQ(full_->field("op buy10stars", "calls"), "") << "the gift never calls the host";
}

TEST_F(JvmPlatformBridge, LanguageIsZhOnlyForChinese) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh_TW.UTF-8", "zh"}, {"fr_FR.UTF-8", "en"}, {"en_US.UTF-8", "en"}, {"C", "en"}};
    // Java reads its default locale at startup, so each row needs a JVM of its own. The region
    // makes no difference: zh_CN and zh_TW both give zh, and C falls back to en.
    for (const auto& c : cases) {
        std::string output;
        const DriverTranscript run(runDriver("language", workDir_ + "/host", c.locale, output));
        // SetUp checks only the three shared runs, so this one has to be checked here.
        ASSERT_TRUE(run.finished()) << output;
        EXPECT_EQ(run.field("op getLanguage", "result"), hexBytes(c.language)) << c.locale;
        EXPECT_EQ(run.field("op getLanguage", "calls"), "") << c.locale;
    }
}

}  // namespace
