// The analytics client's device queries in a real JVM: javac builds the
// host's AnalysisUtil class and a driver, `java` loads the real
// liborchardpop.so, and the driver reports what configuration asked the host
// and what the client kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/analytics/AnalyticsJson.h"
#include "jni/ChildProcess.h"
#include "jni/DriverTranscript.h"
#include "jni/JvmTools.h"

namespace {

// Both libraries are built only where the shared game library is.
#if !defined(ORCHARDPOP_LIBRARY_FILE) || !defined(ORCHARDPOP_HOOKS_LIBRARY_FILE)
#define ORCHARDPOP_LIBRARY_FILE ""
#define ORCHARDPOP_HOOKS_LIBRARY_FILE ""
#endif
const std::string kLibraryFile = ORCHARDPOP_LIBRARY_FILE;
const std::string kHooksFile = ORCHARDPOP_HOOKS_LIBRARY_FILE;
// False when either path is empty; the suite set-up then builds nothing and each test is skipped
// instead of failing. Constants in one file are initialised in order of definition, so this has to
// stay below both paths.
const bool kHaveLibraries = !kLibraryFile.empty() && !kHooksFile.empty();

const std::string kSourceDir = ORCHARDPOP_SOURCE_DIR;
const std::string kHostSource = kSourceDir + "/hosts/java/com/korvane/DeviceUtil/AnalysisUtil.java";
const std::string kDeviceId = "\xe8\xae\xbe\xe5\xa4\x87-\xc3\xa9-\xf0\x9f\x8d\x8e";  // CJK, Latin-1, outside the BMP

// Configuration's host queries, in its order.
const char* const kQueries[] = {
    "getDeviceID",    "getAndroidVersion", "getPhoneModel",       "getOperator",  "getAccess",
    "getCountry",     "getTimeZone",       "getLanguage",         "getIMSI",      "getDeviceIDType",
    "getPackageName", "getVersion",        "getScreenResolution", "getChannelID", "getChannelType"};

// Reads in binary so the source's bytes stay unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host source with one method line replaced (or removed when
// `replacement` is empty).
std::string replaceMethod(std::string source, const std::string& declaration, const std::string& replacement) {
    // The match starts at the declaration, so any indentation before it stays. An unknown
    // declaration leaves the source unchanged.
    const size_t start = source.find(declaration);
    if (start == std::string::npos) return source;
    // The replaced range ends at the line break, so the whole method has to sit on one line; a
    // longer body would leave its remaining lines behind.
    const size_t end = source.find('\n', start);
    source.replace(start, end - start, replacement);
    return source;
}

// Builds the call list as the driver reports it, for example
// "getDeviceID()Ljava/lang/String;,getAndroidVersion()Ljava/lang/String;". The filter is a plain
// function pointer, so a lambda passed here cannot capture anything.
std::string expectedCalls(bool (*skip)(const std::string&)) {
    std::string calls;
    for (const char* query : kQueries) {
        if (skip(query)) continue;
        if (!calls.empty()) calls += ",";
        calls += std::string(query) + "()Ljava/lang/String;";
    }
    return calls;
}

// Compiling and starting two JVMs is done once for the suite. The tests only read the two finished
// transcripts, so they do not depend on each other's order.
class AnalysisUtilJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!kHaveLibraries) return;
        char pattern[] = "/tmp/orchardpop-analytics-jvm-XXXXXX";
        // mkdtemp() writes the chosen name into its argument, which is why the pattern is a
        // writable array and not a string literal.
        s_workDir = mkdtemp(pattern);
        const std::string javac = shellQuote(std::string(ORCHARDPOP_JDK_BIN_DIR) + "/javac") + " -encoding UTF-8 -d ";
        const std::string driver = shellQuote(kSourceDir + "/tests/analytics_jvm/java/AnalyticsDriver.java");

        // A host that lacks two queries and has a third with another result type.
        std::string lacking = readFile(kHostSource);
        lacking = replaceMethod(lacking, "public static String getIMSI()", "");
        lacking = replaceMethod(lacking, "public static String getChannelType()", "");
        // JNI looks a method up by name and signature together. With an int result the signature
        // is no longer ()Ljava/lang/String;, so the look-up fails although the name exists.
        lacking = replaceMethod(lacking, "public static String getOperator()",
                                "    public static int getOperator() { query(); return 7; }");
        // The changed source gets its own folder so it can keep the name AnalysisUtil.java, which
        // javac demands of a public class of that name.
        mkdir((s_workDir + "/lacking-src").c_str(), 0700);
        const std::string lackingSource = s_workDir + "/lacking-src/AnalysisUtil.java";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // javac reads it.
        std::ofstream(lackingSource, std::ios::binary) << lacking;

        const ChildResult full =
            runCommand(javac + shellQuote(s_workDir + "/full") + " " + shellQuote(kHostSource) + " " + driver);
        const ChildResult missing =
            runCommand(javac + shellQuote(s_workDir + "/missing") + " " + shellQuote(lackingSource) + " " + driver);
        s_compileLog = full.output + missing.output;
        // One failed compilation is enough to run neither driver; SetUp() then fails each test
        // with both compiler logs.
        s_compiled = full.exitCode == 0 && missing.exitCode == 0;
        if (!s_compiled) return;
        // The mode must match the class folder compiled above, because runDriver() builds the
        // class path from it. The raw output is kept as well, for failure messages and the search
        // for JNI warnings.
        s_full = std::make_unique<DriverTranscript>(runDriver("full", s_fullOutput));
        s_missing = std::make_unique<DriverTranscript>(runDriver("missing", s_missingOutput));
    }

    static void TearDownTestSuite() {
        if (!s_workDir.empty()) runCommand("rm -rf " + shellQuote(s_workDir));
        s_full.reset();
        s_missing.reset();
    }

    // Runs the driver in a JVM of its own with a fresh data folder and no
    // analytics server, so nothing leaves the process.
    static std::string runDriver(const std::string& mode, std::string& rawOutput) {
        // Each mode has its own data folder, so nothing stored by the full host can fill in a
        // field the lacking host leaves empty.
        const std::string dataDir = s_workDir + "/data-" + mode;
        mkdir(dataDir.c_str(), 0700);
        // The library search path is a folder, so the file name is cut off at the last slash:
        // /b/liborchardpop.so gives /b. The hooks library is passed to the driver as a full path
        // instead. -Xcheck:jni makes the JVM print a warning when native code misuses JNI.
        const std::string command =
            "env -u ORCHARDPOP_ANALYTICS_URL ORCHARDPOP_DATA_DIR=" + shellQuote(dataDir) + " " +
            sanitizerEnvironment() + shellQuote(std::string(ORCHARDPOP_JDK_BIN_DIR) + "/java") +
            " -Xss2m -Xcheck:jni -Djava.library.path=" + shellQuote(kLibraryFile.substr(0, kLibraryFile.rfind('/'))) +
            " -cp " + shellQuote(s_workDir + "/" + mode) + " AnalyticsDriver " + mode + " " + shellQuote(kHooksFile);
        rawOutput = runCommand(command).output;
        return rawOutput;
    }

    void SetUp() override {
        // Comes first because without the libraries nothing was compiled, and the next check would
        // report that as a failure.
        if (!kHaveLibraries) GTEST_SKIP() << "liborchardpop.so is not part of this build";
        ASSERT_TRUE(s_compiled) << s_compileLog;
        // A fatal failure here keeps the test body from running, so the tests can dereference both
        // transcripts without checking them.
        ASSERT_TRUE(s_full && s_full->finished()) << s_fullOutput;
        ASSERT_TRUE(s_missing && s_missing->finished()) << s_missingOutput;
    }

    // Static because GoogleTest creates a new fixture object for each test, while these results
    // have to outlive them all.
    static std::string s_workDir;
    static bool s_compiled;
    static std::string s_compileLog;
    static std::unique_ptr<DriverTranscript> s_full;
    static std::unique_ptr<DriverTranscript> s_missing;
    static std::string s_fullOutput;
    static std::string s_missingOutput;
};

std::string AnalysisUtilJvm::s_workDir;
bool AnalysisUtilJvm::s_compiled = false;
std::string AnalysisUtilJvm::s_compileLog;
std::unique_ptr<DriverTranscript> AnalysisUtilJvm::s_full;
std::unique_ptr<DriverTranscript> AnalysisUtilJvm::s_missing;
std::string AnalysisUtilJvm::s_fullOutput;
std::string AnalysisUtilJvm::s_missingOutput;

TEST_F(AnalysisUtilJvm, ConfigurationAsksEveryQueryOfTheHostClassInStepOrder) {
    EXPECT_EQ(s_full->field("op config", "calls"), expectedCalls([](const std::string&) { return false; }));
    EXPECT_EQ(s_full->field("op config", "pending"), "0");
    // JNI misuse need not stop the JVM, so the output has to be searched for it.
    EXPECT_EQ(s_fullOutput.find("WARNING"), std::string::npos) << "-Xcheck:jni found nothing: " << s_fullOutput;
}

TEST_F(AnalysisUtilJvm, ProfileFieldsHoldTheHostAnswersAsUtf8) {
    // Isdebug, Idfv, Idfa and Sdk_version have no entry in kQueries: their values come from the
    // client, not from the host.
    const struct {
        const char* field;
        std::string value;
    } cases[] = {
        {"DeviceID", kDeviceId},
        {"OSversion", "13"},
        {"PhoneModel", "Pixel \xc3\xa9"},
        {"Operators", ""},  // the host answered null
        {"Access", ""},     // the host threw
        {"Country", "AT"},
        {"Time_zone", "Europe/Vienna"},
        {"Language", "de"},
        {"Isdebug", "NO"},
        {"Idfv", ""},
        {"Idfa", ""},
        {"Imsi", "232010000000001"},
        {"Device_id_type", "android_id"},
        {"AppPackageName", "com.korvane.orchardpop"},
        {"Version", "2.0.1"},
        {"Sdk_version", "5"},
        {"Resolution", "720x1280"},
        {"ChannelID", "c7"},
        {"ChannelType", "store"},
    };
    // Both sides are compared as hex of standard UTF-8. JNI's modified UTF-8 would turn the device
    // ID's four-byte character into two three-byte surrogates and fail here.
    for (const auto& c : cases) EXPECT_EQ(s_full->field("op config", c.field), hexBytes(c.value)) << c.field;
}

TEST_F(AnalysisUtilJvm, SingleQueriesReachOnlyExistingMethods) {
    EXPECT_EQ(s_full->field("op query-model", "result"), hexBytes("Pixel \xc3\xa9"));
    EXPECT_EQ(s_full->field("op query-model", "calls"), "getPhoneModel()Ljava/lang/String;");
    EXPECT_EQ(s_full->field("op query-unknown", "result"), "-");
    // An empty call list shows that the unknown name was not redirected to some other query.
    EXPECT_EQ(s_full->field("op query-unknown", "calls"), "");
    EXPECT_EQ(s_full->field("op query-unknown", "pending"), "0") << "the failed look-up leaves no exception";
}

TEST_F(AnalysisUtilJvm, StartReportHeaderCarriesTheHostProfile) {
    const std::string hex = s_full->field("op header", "header");
    std::string text;
    // Turns two hex digits into one byte, so "7b22" becomes the opening {" of the header. The
    // bound i + 1 keeps each substring two digits long.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    Json::CharReaderBuilder builder;
    // newCharReader() hands over ownership, so the unique_ptr has to delete the reader.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value header;
    std::string errors;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &header, &errors)) << errors << text;
    EXPECT_EQ(header["device_id"].asString(), kDeviceId);
    // The post ID joins the device ID and the start time, which the driver's native side fixes at
    // 1700000000.
    EXPECT_EQ(header["post_id"].asString(), kDeviceId + "_1700000000");
    EXPECT_EQ(header["appname"].asString(), "com.korvane.orchardpop");
    // Configuration alone leaves "NO" in this field; the start-up step sets "false" afterwards,
    // before the header is made.
    EXPECT_EQ(header["isdebug"].asString(), "false");
    EXPECT_EQ(header["operators"].asString(), "");
    EXPECT_EQ(header["os_type"].asString(), "android");
}

TEST_F(AnalysisUtilJvm, HostLackingQueriesLeavesTheirFieldsEmptyAndConfigurationGoesOn) {
    const auto lacking = [](const std::string& query) {
        return query == "getIMSI" || query == "getChannelType" || query == "getOperator";
    };
    // Twelve of the fifteen queries remain, in unchanged order, so a failed look-up skips its own
    // step only.
    EXPECT_EQ(s_missing->field("op config", "calls"), expectedCalls(lacking))
        << "a method with another signature is never called";
    // A failed method look-up raises NoSuchMethodError. It has to be cleared at once, because most
    // JNI calls are not allowed while an exception is pending.
    EXPECT_EQ(s_missing->field("op config", "pending"), "0");
    EXPECT_EQ(s_missingOutput.find("WARNING"), std::string::npos) << "-Xcheck:jni found nothing: " << s_missingOutput;
    // The three failed queries give empty fields, while the others still hold the host's answers.
    const struct {
        const char* field;
        std::string value;
    } cases[] = {
        {"Operators", ""},   {"Imsi", ""},
        {"ChannelType", ""}, {"Device_id_type", "android_id"},  // the step after the missing IMSI
        {"ChannelID", "c7"}, {"DeviceID", kDeviceId},
    };
    for (const auto& c : cases) EXPECT_EQ(s_missing->field("op config", c.field), hexBytes(c.value)) << c.field;
}

}  // namespace
