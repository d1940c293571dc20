/*
 * Connects the method names the game calls to AdHost, DeviceInfo and the exit action by
 * registering small adapter functions with HostBridge. Each registration made through add is also
 * recorded in a list, which unregisterHostMethods walks to remove the same entries. The analytics
 * queries are registered by a separate function and are not in that list.
 */
#include "hosts/desktop/phone/HostMethods.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/DesktopAnalysisQueries.h"
#include "hosts/desktop/phone/DeviceInfo.h"

namespace desktop {

const char* const kHostClassName = "com/korvane/orchardpop/MyOrchardPop";

namespace {

using engine::HostValue;
using Args = std::vector<HostValue>;

constexpr const char* kVoid = "()V";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kInt = "()I";

struct Registered {
    std::string method;
    std::string signature;
};

// A static inside the function is built on first use, so it is ready whenever the first
// registration happens.
std::vector<Registered>& registered() {
    static std::vector<Registered> list;
    return list;
}

// The method and signature are recorded exactly as registered, because removal looks them up by
// the same pair.
void add(const char* method, const char* signature, engine::HostMethod function) {
    engine::HostBridge::registerNative(kHostClassName, method, signature, std::move(function));
    registered().push_back({method, signature});
}

// Adapts an action without arguments or result to the bridge's form; the arguments are ignored and
// an empty value is returned.
engine::HostMethod voidCall(std::function<void()> action) {
    return [action = std::move(action)](const Args&) {
        action();
        return HostValue::none();
    };
}

}  // namespace

// The adapters hold ads by reference, so it must outlive them: call unregisterHostMethods before
// destroying it.
void registerHostMethods(AdHost& ads, std::function<void()> exitGame) {
    add("askAd", kVoid, voidCall([&ads] { ads.askAd(); }));
    add("showAd", kVoid, voidCall([&ads] { ads.showAd(); }));
    add("showBannerAd", kVoid, voidCall([&ads] { ads.showBannerAd(); }));
    add("hideBannerAd", kVoid, voidCall([&ads] { ads.hideBannerAd(); }));
    add("loadAwardAd", kVoid, voidCall([&ads] { ads.loadAwardAd(); }));
    add("showAwardAd", kVoid, voidCall([&ads] { ads.showAwardAd(); }));
    add("mobileexitgame", kString, [exitGame = std::move(exitGame)](const Args&) {
        // An empty exitGame is allowed; the caller still receives "exit".
        if (exitGame) exitGame();
        return HostValue::fromString("exit");
    });
    add("getDeviceID", kString, [](const Args&) { return HostValue::fromString(DeviceInfo::deviceId()); });
    add("getChannel", kString, [](const Args&) { return HostValue::fromString(DeviceInfo::channel()); });
    add("getVersion", kString, [](const Args&) { return HostValue::fromString(DeviceInfo::version()); });
    add("getNetworkState", kInt, [](const Args&) { return HostValue::fromInt(DeviceInfo::networkState()); });
}

// The frame size is captured as a fixed answer, so a resize shows up only after another call.
void registerAnalysisQueries(int frameWidth, int frameHeight) {
    DesktopAnalysisInfo info;
    info.packageName = DeviceInfo::kPackageName;
    info.version = DeviceInfo::version();
    info.deviceId = DeviceInfo::deviceId();
    info.screenWidth = frameWidth;
    info.screenHeight = frameHeight;
    registerDesktopAnalysisQueries(info);
}

void unregisterHostMethods() {
    for (const Registered& entry : registered()) {
        engine::HostBridge::unregisterNative(kHostClassName, entry.method, entry.signature);
    }
    // Clearing the list lets a later registration start afresh and makes a second unregister do
    // nothing.
    registered().clear();
}

}  // namespace desktop
