// HostBridge without a Java VM: the calls go to the natively registered
// host methods, and a method nobody registered behaves as JNI's "not found".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

using engine::HostBridge;
using engine::HostValue;

namespace {

// JNI form of the class name, with slashes instead of dots; it is one part of the key that
// registration and calls share.
const char* const kHost = "com/korvane/orchardpop/MyOrchardPop";

// HostBridge keeps its registered methods, its record and the recording switch in static state, so
// they outlive a test. The fixture clears them on both sides of each test, and no test can see
// what another one registered or called.
class HostBridgeRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        HostBridge::clearNatives();
        HostBridge::clearRecordedCalls();
        HostBridge::setRecording(true);
    }
    void TearDown() override {
        HostBridge::setRecording(false);
        HostBridge::clearRecordedCalls();
        HostBridge::clearNatives();
    }
};

TEST_F(HostBridgeRegistry, RegisteredMethodsAnswerByClassMethodAndSignature) {
    // The openUrl method below captures this vector by reference and stays registered until
    // TearDown, so nothing may call it once the test body has ended.
    std::vector<HostValue> seenArgs;
    HostBridge::registerNative(kHost, "getDeviceID", "()Ljava/lang/String;",
                               [](const std::vector<HostValue>&) { return HostValue::fromString("dev-7"); });
    HostBridge::registerNative(kHost, "getNetworkState", "()I",
                               [](const std::vector<HostValue>&) { return HostValue::fromInt(2); });
    HostBridge::registerNative(kHost, "openUrl", "(Ljava/lang/String;)V", [&](const std::vector<HostValue>& args) {
        seenArgs = args;
        return HostValue::none();
    });

    // Both start with values that no registered method returns, so a call that reports success
    // without writing its result would be noticed.
    std::string text = "untouched";
    int number = -5;
    EXPECT_TRUE(HostBridge::callStaticString(kHost, "getDeviceID", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "dev-7");
    EXPECT_TRUE(HostBridge::callStaticInt(kHost, "getNetworkState", "()I", number));
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(HostBridge::callStaticVoidWithString(kHost, "openUrl", "(Ljava/lang/String;)V", "http://x/\xc3\xa9"));
    ASSERT_EQ(seenArgs.size(), 1u);
    EXPECT_EQ(seenArgs[0], HostValue::fromString("http://x/\xc3\xa9"));
}

TEST_F(HostBridgeRegistry, UnknownClassMethodOrSignatureIsNotFoundAndLeavesTheResult) {
    HostBridge::registerNative(kHost, "getChannel", "()Ljava/lang/String;",
                               [](const std::vector<HostValue>&) { return HostValue::fromString("c"); });
    // The first three rows each change one part of the key: the class, the case of a letter in the
    // method name, the return type in the signature. The last row passes a null method name, which
    // has to count as not found as well.
    const struct {
        const char* className;
        const char* method;
        const char* signature;
    } misses[] = {
        {"com/korvane/orchardpop/Other", "getChannel", "()Ljava/lang/String;"},
        {kHost, "getchannel", "()Ljava/lang/String;"},
        {kHost, "getChannel", "()I"},
        {kHost, nullptr, "()V"},
    };
    for (const auto& m : misses) {
        std::string text = "untouched";
        EXPECT_FALSE(HostBridge::callStaticString(m.className, m.method, m.signature, text));
        EXPECT_EQ(text, "untouched");
    }
    // The method exists under this name but is registered with a string signature, so asking for
    // an int finds nothing and 42 stays in place.
    int number = 42;
    EXPECT_FALSE(HostBridge::callStaticInt(kHost, "getChannel", "()I", number));
    EXPECT_EQ(number, 42);
    EXPECT_FALSE(HostBridge::callStaticVoid(kHost, "showAd", "()V"));

    // Removal takes the same three parts as registration. The call after it uses the key that was
    // registered above, so it can fail only because the entry is gone.
    HostBridge::unregisterNative(kHost, "getChannel", "()Ljava/lang/String;");
    std::string text;
    EXPECT_FALSE(HostBridge::callStaticString(kHost, "getChannel", "()Ljava/lang/String;", text));
}

// Whether a call succeeds depends on the key alone. A method that is found but answers with the
// wrong type still gives true, and the caller gets the empty value of the type it asked for: "" or
// 0.
TEST_F(HostBridgeRegistry, ResultsAreShapedByTheSignature) {
    HostBridge::registerNative(kHost, "getVersion", "()Ljava/lang/String;",
                               [](const std::vector<HostValue>&) { return HostValue::nullString(); });
    HostBridge::registerNative(kHost, "wrongString", "()Ljava/lang/String;",
                               [](const std::vector<HostValue>&) { return HostValue::fromInt(3); });
    HostBridge::registerNative(kHost, "wrongInt", "()I",
                               [](const std::vector<HostValue>&) { return HostValue::fromString("3"); });
    std::vector<std::string> logLines;
    // The sink writes into a local vector by reference, so the previous sink has to be put back
    // before this function returns.
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { logLines.push_back(line); });

    std::string text = "untouched";
    EXPECT_TRUE(HostBridge::callStaticString(kHost, "getVersion", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "") << "a null string reads as empty";
    text = "untouched";
    EXPECT_TRUE(HostBridge::callStaticString(kHost, "wrongString", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "");
    int number = 9;
    EXPECT_TRUE(HostBridge::callStaticInt(kHost, "wrongInt", "()I", number));
    EXPECT_EQ(number, 0);
    engine::setLogSink(previous);
    // The null string from getVersion is a valid result and logs nothing; wrongString and wrongInt
    // add one line each, which makes 2.
    EXPECT_EQ(logLines.size(), 2u) << "each mismatched result is logged once";
}

TEST_F(HostBridgeRegistry, RecordsEveryCallFoundOrNot) {
    HostBridge::registerNative(kHost, "askAd", "()V", [](const std::vector<HostValue>&) { return HostValue::none(); });
    // The return values are ignored on purpose, since the outcome is read from the found flag in
    // the record.
    HostBridge::callStaticVoid(kHost, "askAd", "()V");
    HostBridge::callStaticVoid(kHost, "showAd", "()V");
    HostBridge::callStaticVoidWithString(kHost, "openUrl", "(Ljava/lang/String;)V", "u");

    const std::vector<engine::HostCall> calls = HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "askAd");
    EXPECT_EQ(calls[0].className, kHost);
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[1].method, "showAd");
    EXPECT_FALSE(calls[1].found);
    ASSERT_EQ(calls[2].args.size(), 1u);
    EXPECT_EQ(calls[2].args[0], HostValue::fromString("u"));

    // Switching off keeps what is already recorded: the size stays 3 although a fourth call
    // follows.
    HostBridge::setRecording(false);
    HostBridge::callStaticVoid(kHost, "askAd", "()V");
    EXPECT_EQ(HostBridge::recordedCalls().size(), 3u) << "nothing is recorded while recording is off";
}

TEST_F(HostBridgeRegistry, TheRecordKeepsOnlyTheLatestCalls) {
    // The calls are named m0, m1 and so on. With five more than fit, m0 to m4 drop out, m5 becomes
    // the oldest entry, and the list runs from oldest to newest.
    const size_t extra = 5;
    for (size_t i = 0; i < HostBridge::kRecordCapacity + extra; ++i) {
        HostBridge::callStaticVoid(kHost, ("m" + std::to_string(i)).c_str(), "()V");
    }
    const std::vector<engine::HostCall> calls = HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), HostBridge::kRecordCapacity);
    EXPECT_EQ(calls.front().method, "m" + std::to_string(extra));
    EXPECT_EQ(calls.back().method, "m" + std::to_string(HostBridge::kRecordCapacity + extra - 1));
}

TEST_F(HostBridgeRegistry, AHostMethodMayCallTheBridgeAgain) {
    // The outer method registers and calls another one while its own call is still running. The
    // bridge must therefore not hold a plain lock during a host method, nor depend on a place in
    // the registry that an insertion can move.
    HostBridge::registerNative(kHost, "outer", "()I", [](const std::vector<HostValue>&) {
        HostBridge::registerNative(kHost, "inner", "()I",
                                   [](const std::vector<HostValue>&) { return HostValue::fromInt(5); });
        int inner = 0;
        HostBridge::callStaticInt(kHost, "inner", "()I", inner);
        return HostValue::fromInt(inner + 1);
    });
    int result = 0;
    EXPECT_TRUE(HostBridge::callStaticInt(kHost, "outer", "()I", result));
    // The inner method gives 5 and the outer one adds 1.
    EXPECT_EQ(result, 6);
}

}  // namespace
