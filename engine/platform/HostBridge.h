#pragma once
// The game's road to its host: static methods named by class, method and
// JNI signature. With a Java VM (a phone, the JVM integration test) the
// calls go through JNI; without one they go to native implementations that
// the desktop program registers. Either way a method the host lacks makes
// the call return false and leaves the result untouched.
//
// Calls are recorded (on by default, the latest kRecordCapacity) so tests
// can see what reached the host.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/HostBackend.h"
#include "engine/platform/NativeHostRegistry.h"

namespace engine {

struct HostCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<HostValue> args;
    bool found = false;
    HostValue result;
};

class HostBridge {
public:
    static constexpr std::size_t kRecordCapacity = 4096;

    static bool callStaticVoid(const char* className, const char* method, const char* signature);
    static bool callStaticVoidWithString(const char* className, const char* method, const char* signature,
                                         const std::string& argument);
    // A null Java string comes back as "".
    static bool callStaticString(const char* className, const char* method, const char* signature, std::string& result);
    static bool callStaticInt(const char* className, const char* method, const char* signature, int& result);
    // The general form behind the four above.
    static bool call(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                     HostValue& result);

    // True when calls go to the Java VM (JniHelper has one).
    static bool isUsingJni();

    // Native host methods (used while there is no Java VM).
    static void registerNative(const std::string& className, const std::string& method, const std::string& signature,
                               HostMethod function);
    static void unregisterNative(const std::string& className, const std::string& method, const std::string& signature);
    static void clearNatives();

    static void setRecording(bool enabled);
    static bool isRecording();
    static std::vector<HostCall> recordedCalls();
    static void clearRecordedCalls();
};

}  // namespace engine
