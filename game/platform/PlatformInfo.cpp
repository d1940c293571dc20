#include "game/platform/PlatformInfo.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

#ifndef ORCHARDPOP_MAKER_URL
#define ORCHARDPOP_MAKER_URL ""
#endif

namespace {

const char* const kHostPackage = "com/korvane/orchardpop";
const char* const kHostClass = "MyOrchardPop";
const char* const kVoidSignature = "()V";
const char* const kStringSignature = "()Ljava/lang/String;";
const char* const kIntSignature = "()I";
const char* const kStringArgumentSignature = "(Ljava/lang/String;)V";

void callVoid(const char* method) {
    engine::HostBridge::callStaticVoid(PlatformInfo::hostClassName().c_str(), method, kVoidSignature);
}

// "" when the host lacks the method or returns null.
std::string callString(const char* method) {
    std::string result;
    engine::HostBridge::callStaticString(PlatformInfo::hostClassName().c_str(), method, kStringSignature, result);
    return result;
}

// The encrypted store is null only when it could not start; the result is
// then lost for this run, which is logged.
void setStoredBool(const char* key, bool value) {
    if (SecurePrefs* prefs = SecurePrefs::sharedUserDefault()) {
        prefs->setBoolForKey(key, value);
    } else {
        engine::log("PlatformInfo: no store, \"%s\" not written", key);
    }
}

}  // namespace

std::string PlatformInfo::hostClassName() { return std::string(kHostPackage) + "/" + kHostClass; }

const char* PlatformInfo::makerPageUrl() { return ORCHARDPOP_MAKER_URL; }

void PlatformInfo::askAd() { callVoid("askAd"); }

void PlatformInfo::showAd() { callVoid("showAd"); }

void PlatformInfo::showBannerAd() { callVoid("showBannerAd"); }

void PlatformInfo::hideBannerAd() { callVoid("hideBannerAd"); }

void PlatformInfo::loadAwardAd() { callVoid("loadAwardAd"); }

void PlatformInfo::showAwardAd() { callVoid("showAwardAd"); }

std::string PlatformInfo::mobileexitgame() { return callString("mobileexitgame"); }

std::string PlatformInfo::getDeviceID() {
    const std::string value = callString("getDeviceID");
    engine::log("DeviceID:%s", value.c_str());
    return value;
}

std::string PlatformInfo::getChannel() {
    const std::string value = callString("getChannel");
    engine::log("Channel:%s", value.c_str());
    return value;
}

std::string PlatformInfo::getVersion() {
    const std::string value = callString("getVersion");
    engine::log("Version:%s", value.c_str());
    return value;
}

std::string PlatformInfo::getJavaString(const std::string& methodName) { return callString(methodName.c_str()); }

int PlatformInfo::getNetworkState() {
    int state = -1;
    if (!engine::HostBridge::callStaticInt(hostClassName().c_str(), "getNetworkState", kIntSignature, state)) {
        return -1;
    }
    return state;
}

void PlatformInfo::jump2Url(const char* url) {
    // The bridge makes the Java string from the UTF-8 text and deletes its
    // local reference after the call.
    engine::HostBridge::callStaticVoidWithString(hostClassName().c_str(), "openUrl", kStringArgumentSignature,
                                                 url ? url : makerPageUrl());
}

std::string PlatformInfo::getLanguage() {
    std::string language = "zh";
    // Before the application object exists there is no language to ask for.
    const engine::Application* application = engine::Application::getInstance();
    if (!application || application->getCurrentLanguage() != engine::LanguageType::CHINESE) {
        language = "en";
    }
    return language;
}

void PlatformInfo::get10stars() {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setNumBombs(manager->getNumBombs() + kGiftDiamonds);
    setStoredBool("isNewGiftHave", true);
}

void PlatformInfo::buy10stars() { get10stars(); }

void PlatformInfo::successAwardAd() {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setNumBombs(manager->getNumBombs() + kAwardDiamonds);
    setStoredBool("isBuyOver", false);
    manager->setAwardWatched(1);
    manager->setisAdFinished(1);
}

void PlatformInfo::failureAwardAd() {
    setStoredBool("isBuyOver", false);
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setAwardWatched(1);
    manager->setisAdFinished(0);
}
