/*
 * Asks one fixed Java class for string values through the host bridge; the caller supplies just
 * the method name, and a failed call reads as an empty answer.
 */
#include "game/analytics/kvAnalysisForAndroid.h"

#include "engine/platform/HostBridge.h"

std::string kvAnalysisForAndroid::hostClassName() {
    return std::string("com/korvane/DeviceUtil") + "/" + "AnalysisUtil";
}

std::string kvAnalysisForAndroid::getJavaString(std::string methodName) {
    const std::string className = hostClassName();
    std::string result;
    if (!engine::HostBridge::callStaticString(className.c_str(), methodName.c_str(), "()Ljava/lang/String;", result)) {
        return std::string();
    }
    return result;
}
