/*
 * Sends a host call to the Java VM or to the registered native functions and keeps a log of what
 * was sent. The typed forms wrap their arguments and go through call(), which chooses the backend
 * afresh on each call, so a VM set later takes over from the natives without another step. The
 * registry, the JNI backend and the recorder are function-local statics built on first use, so it
 * does not matter which part of the program touches them first.
 */
#include "engine/platform/HostBridge.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/platform/JniHelper.h"
#include "engine/platform/JniHostBackend.h"

namespace engine {
namespace {

NativeHostRegistry& registry() {
    static NativeHostRegistry instance;
    return instance;
}

JniHostBackend& jniBackend() {
    static JniHostBackend instance;
    return instance;
}

struct CallRecorder {
    // Atomic, so the check for disabled recording needs no lock; the mutex guards only the deque.
    std::atomic<bool> enabled{true};
    std::mutex mutex;
    std::deque<HostCall> calls;
};

CallRecorder& recorder() {
    static CallRecorder instance;
    return instance;
}

void record(const HostMethodKey& key, const std::vector<HostValue>& args, bool found, const HostValue& result) {
    CallRecorder& rec = recorder();
    if (!rec.enabled.load()) {
        return;
    }
    // Null names become "", since a std::string cannot be built from a null pointer. The copying
    // is done before the lock is taken, to keep the locked part short.
    HostCall call{key.className ? key.className : "",
                  key.method ? key.method : "",
                  key.signature ? key.signature : "",
                  args,
                  found,
                  found ? result : HostValue{}};
    std::lock_guard<std::mutex> lock(rec.mutex);
    // Each push passes this check under the lock, so the size cannot exceed the capacity: call
    // 4097 drops call 1.
    if (rec.calls.size() == HostBridge::kRecordCapacity) {
        rec.calls.pop_front();
    }
    rec.calls.push_back(std::move(call));
}

}  // namespace

bool HostBridge::isUsingJni() { return JniHelper::getJavaVM() != nullptr; }

bool HostBridge::call(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                      HostValue& result) {
    // The two backends are unrelated types to the conditional operator, so one is cast to the
    // shared base to give it a common type.
    HostBackend& backend = isUsingJni() ? static_cast<HostBackend&>(jniBackend()) : registry();
    // A scratch value keeps the caller's result untouched when the method is missing.
    HostValue value;
    const bool found = backend.invoke(key, args, resultKind, value);
    record(key, args, found, value);
    if (found) {
        result = std::move(value);
    }
    return found;
}

bool HostBridge::callStaticVoid(const char* className, const char* method, const char* signature) {
    HostValue ignored;
    return call({className, method, signature}, {}, HostValue::Kind::Void, ignored);
}

bool HostBridge::callStaticVoidWithString(const char* className, const char* method, const char* signature,
                                          const std::string& argument) {
    HostValue ignored;
    return call({className, method, signature}, {HostValue::fromString(argument)}, HostValue::Kind::Void, ignored);
}

bool HostBridge::callStaticString(const char* className, const char* method, const char* signature,
                                  std::string& result) {
    HostValue value;
    if (!call({className, method, signature}, {}, HostValue::Kind::String, value)) {
        return false;
    }
    // A Java method that threw also arrives as Null, so true with "" means the method was found,
    // not that it succeeded.
    result = value.kind == HostValue::Kind::String ? value.text : std::string();
    return true;
}

bool HostBridge::callStaticInt(const char* className, const char* method, const char* signature, int& result) {
    HostValue value;
    if (!call({className, method, signature}, {}, HostValue::Kind::Int, value)) {
        return false;
    }
    result = value.intValue;
    return true;
}

void HostBridge::registerNative(const std::string& className, const std::string& method, const std::string& signature,
                                HostMethod function) {
    registry().add(className, method, signature, std::move(function));
}

void HostBridge::unregisterNative(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    registry().remove(className, method, signature);
}

void HostBridge::clearNatives() { registry().clear(); }

void HostBridge::setRecording(bool enabled) { recorder().enabled.store(enabled); }

bool HostBridge::isRecording() { return recorder().enabled.load(); }

std::vector<HostCall> HostBridge::recordedCalls() {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    // Copied under the lock, so the caller's list stays as it is while other threads go on
    // recording.
    return std::vector<HostCall>(recorder().calls.begin(), recorder().calls.end());
}

void HostBridge::clearRecordedCalls() {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().calls.clear();
}

}  // namespace engine
