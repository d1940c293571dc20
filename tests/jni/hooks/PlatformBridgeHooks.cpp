// Test-only native methods of PlatformBridgeDriver. They run inside the JVM
// next to the real liborchardpop.so and call into it (this library links
// against it, so both share one game and one engine).
#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <thread>

#include "../HexText.h"
#include "engine/app/Application.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"

namespace {

using engine::JniHelper;

// The language comes from the application object, as in the game; this one
// has no lifecycle of its own.
class DriverApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The static initialiser runs once, on the first call, and creates an object only if no
// application exists by then. The object is never deleted and lasts as long as the process.
void ensureApplication() {
    static DriverApplication* application = engine::Application::getInstance() ? nullptr : new DriverApplication();
    (void)application;
}

// Runs one PlatformInfo operation; `argument` is null when Java passed null.
std::string runOperation(const std::string& name, const std::string* argument) {
    using Operation = std::function<std::string()>;
    // Wraps a function without a result so that it returns "", which lets it share one map with
    // the operations that return text. The pointer is captured by value because fn is gone once
    // the lambda returns.
    const auto voidOp = [](void (*fn)()) {
        return Operation([fn] {
            fn();
            return std::string();
        });
    };
    // Built anew on each call, because two of the entries capture this call's argument.
    const std::map<std::string, Operation> operations = {
        {"askAd", voidOp(&PlatformInfo::askAd)},
        {"showAd", voidOp(&PlatformInfo::showAd)},
        {"showBannerAd", voidOp(&PlatformInfo::showBannerAd)},
        {"hideBannerAd", voidOp(&PlatformInfo::hideBannerAd)},
        {"loadAwardAd", voidOp(&PlatformInfo::loadAwardAd)},
        {"showAwardAd", voidOp(&PlatformInfo::showAwardAd)},
        {"buy10stars", voidOp(&PlatformInfo::buy10stars)},
        {"mobileexitgame", &PlatformInfo::mobileexitgame},
        {"getDeviceID", &PlatformInfo::getDeviceID},
        {"getChannel", &PlatformInfo::getChannel},
        {"getVersion", &PlatformInfo::getVersion},
        {"getLanguage", &PlatformInfo::getLanguage},
        {"getNetworkState", [] { return std::to_string(PlatformInfo::getNetworkState()); }},
        {"getJavaString", [argument] { return PlatformInfo::getJavaString(argument ? *argument : ""); }},
        {"jump2Url",
         [argument] {
             // Null is passed on here as null, while getJavaString above gets "" instead, since a
             // std::string cannot be made from a null pointer.
             PlatformInfo::jump2Url(argument ? argument->c_str() : nullptr);
             return std::string();
         }},
    };
    auto it = operations.find(name);
    // A misspelt name gets its own answer; an empty one would look like a void operation that
    // worked.
    return it == operations.end() ? std::string("unknown-operation") : it->second();
}

// ExceptionCheck() is one of the few JNI calls allowed while an exception is pending. It sees only
// the thread that env belongs to.
std::string pendingField(JNIEnv* env) { return env->ExceptionCheck() ? "pending=1" : "pending=0"; }

jstring answer(JNIEnv* env, const std::string& text) {
    // Pending exceptions were reported in the text; clear them so the
    // answer can be made.
    env->ExceptionClear();
    return env->NewStringUTF(text.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_PlatformBridgeDriver_call(JNIEnv* env, jclass, jstring operation, jstring argument) {
    ensureApplication();
    const std::string name = JniHelper::jstring2string(operation);
    const std::string text = JniHelper::jstring2string(argument);
    // Whether Java passed null is read from the reference itself, as the converted text alone need
    // not tell null from an empty string.
    const std::string result = runOperation(name, argument ? &text : nullptr);
    // The whole text is built before answer() starts, so the pending field is read before the
    // exception is cleared. The result goes in as hex because NewStringUTF() expects modified
    // UTF-8, not arbitrary bytes.
    return answer(env, "result=" + hexBytes(result) + " " + pendingField(env));
}

// Runs the operation `count` times within this one native call, so that
// -Xcheck:jni sees every local reference it leaves behind.
JNIEXPORT jstring JNICALL Java_PlatformBridgeDriver_callRepeatedly(JNIEnv* env, jclass, jstring operation,
                                                                   jstring argument, jint count) {
    const std::string name = JniHelper::jstring2string(operation);
    const std::string text = JniHelper::jstring2string(argument);
    std::string result;
    // Only the last result is kept, and a count of 0 or less gives an empty one. Exceptions are
    // not cleared between rounds, so one left by an early round is still pending in the next.
    for (jint i = 0; i < count; ++i) {
        result = runOperation(name, argument ? &text : nullptr);
    }
    return answer(env, "result=" + hexBytes(result) + " " + pendingField(env));
}

JNIEXPORT jstring JNICALL Java_PlatformBridgeDriver_callFromNativeThread(JNIEnv* env, jclass, jstring operation) {
    const std::string name = JniHelper::jstring2string(operation);
    std::string result;
    // The worker starts as a plain C++ thread unknown to the JVM. It must not touch env or the
    // jstring, which are valid only on the calling thread, so the name is converted beforehand.
    std::thread worker([&] { result = runOperation(name, nullptr); });
    // Joining before result is read avoids a race and keeps the captured references alive. The
    // pending field then describes the calling thread, not the worker.
    worker.join();
    return answer(env, "result=" + hexBytes(result) + " " + pendingField(env));
}

JNIEXPORT jstring JNICALL Java_PlatformBridgeDriver_lookup(JNIEnv* env, jclass, jstring className, jstring method,
                                                           jstring signature) {
    engine::JniMethodInfo info;
    // The temporary strings live until the end of this full expression, so the c_str() pointers
    // stay valid during the lookup.
    const bool found = JniHelper::getStaticMethodInfo(info, JniHelper::jstring2string(className).c_str(),
                                                      JniHelper::jstring2string(method).c_str(),
                                                      JniHelper::jstring2string(signature).c_str());
    // Taken straight after the lookup, so it shows whether a failed search left its Java exception
    // behind.
    const std::string pending = pendingField(env);
    if (found) {
        // A successful lookup hands over a local reference to the class, which the caller has to
        // give back.
        env->DeleteLocalRef(info.classID);
    }
    return answer(env, std::string(found ? "found=1 " : "found=0 ") + pending);
}

JNIEXPORT void JNICALL Java_PlatformBridgeDriver_stepFrame(JNIEnv*, jclass) {
    // Time advances by a fixed step instead of the real clock, so a test controls it by the number
    // of calls: 60 of them pass one second.
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

JNIEXPORT jstring JNICALL Java_PlatformBridgeDriver_state(JNIEnv* env, jclass) {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    SecurePrefs* prefs = SecurePrefs::sharedUserDefault();
    // The flags print as 0 or 1, and an absent preference reads 0. Values come from both the
    // manager and the preferences.
    const std::string text = "diamonds=" + std::to_string(manager->getNumBombs()) +
                             " isBuyOver=" + std::to_string(prefs->getBoolForKey("isBuyOver", false)) +
                             " AwardWatched=" + std::to_string(manager->getAwardWatched()) +
                             " isAdFinished=" + std::to_string(manager->getisAdFinished()) +
                             " isNewGiftHave=" + std::to_string(prefs->getBoolForKey("isNewGiftHave", false));
    return answer(env, text);
}

// What an opened reward-advert offer leaves before the advert ends.
JNIEXPORT void JNICALL Java_PlatformBridgeDriver_resetAdvertState(JNIEnv*, jclass) {
    // Sets three of the five fields that state() reports; diamonds and isNewGiftHave are not set
    // here.
    SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);
    OrchardPopManager::sharedDataSave()->setAwardWatched(0);
    OrchardPopManager::sharedDataSave()->setisAdFinished(0);
}

}  // extern "C"
