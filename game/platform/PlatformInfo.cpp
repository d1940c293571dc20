#include "game/platform/PlatformInfo.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/app/Application.h"
#include "engine/platform/HostBridge.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/AwardAdRelay.h"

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

// False when the host lacks the method; `result` stays "" then, and is ""
// too when the host returned null.
bool callString(const char* method, std::string& result) {
    return engine::HostBridge::callStaticString(PlatformInfo::hostClassName().c_str(), method, kStringSignature,
                                                result);
}

std::string callString(const char* method) {
    std::string result;
    callString(method, result);
    return result;
}

// A device query whose answer goes to the debug log as "<label>:<value>"
// ("DeviceID:%s"), but only when the host has the method: a missing one is
// skipped without a message.
std::string callLoggedString(const char* method, const char* label) {
    std::string value;
    if (callString(method, value)) {
        engine::log("%s:%s", label, value.c_str());
    }
    return value;
}

// The application object reports the device language; a process without
// one (a tool, a test) goes by its locale, read as the engine reads it.
engine::LanguageType deviceLanguage() {
    if (const engine::Application* application = engine::Application::getInstance()) {
        return application->getCurrentLanguage();
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return engine::Application::languageFromCode(value);
        }
    }
    return engine::LanguageType::ENGLISH;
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

// The thread that asks for rewarded adverts is the one their results must
// come back to.
void PlatformInfo::loadAwardAd() {
    AwardAdRelay::markGameThread();
    callVoid("loadAwardAd");
}

void PlatformInfo::showAwardAd() {
    AwardAdRelay::markGameThread();
    callVoid("showAwardAd");
}

std::string PlatformInfo::mobileexitgame() { return callString("mobileexitgame"); }

std::string PlatformInfo::getDeviceID() { return callLoggedString("getDeviceID", "DeviceID"); }

std::string PlatformInfo::getChannel() { return callLoggedString("getChannel", "Channel"); }

std::string PlatformInfo::getVersion() { return callLoggedString("getVersion", "Version"); }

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
    if (deviceLanguage() != engine::LanguageType::CHINESE) {
        language = "en";
    }
    return language;
}

void PlatformInfo::get10stars() {
    // The diamonds and the gift's flag together: a kill between them must
    // not leave the gift to be taken twice.
    SecurePrefs::Batch batch;
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setNumBombs(manager->getNumBombs() + kGiftDiamonds);
    setStoredBool("isNewGiftHave", true);
}

void PlatformInfo::buy10stars() { get10stars(); }

void PlatformInfo::successAwardAd() {
    SecurePrefs::Batch batch;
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
