// Test-only native methods of AnalyticsDriver. They run inside the JVM next
// to the real liborchardpop.so and call into it (this library links against
// it, so both share one game and one engine).
#include <jni.h>

#include <string>

#include "engine/base/Clock.h"
#include "engine/platform/JniHelper.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "jni/HexText.h"

namespace {

std::string pendingField(JNIEnv* env) { return env->ExceptionCheck() ? "pending=1" : "pending=0"; }

jstring answer(JNIEnv* env, const std::string& text) {
    // A pending exception was reported in the text; clear it so the answer
    // can be made.
    env->ExceptionClear();
    return env->NewStringUTF(text.c_str());
}

std::string profileFields(const kvAnalysis& client) {
    using Getter = std::string (kvAnalysis::*)() const;
    const struct {
        const char* name;
        Getter getter;
    } fields[] = {
        {"DeviceID", &kvAnalysis::getKvDeviceID},
        {"OSversion", &kvAnalysis::getKvOSversion},
        {"PhoneModel", &kvAnalysis::getKvPhoneModel},
        {"Operators", &kvAnalysis::getKvOperators},
        {"Access", &kvAnalysis::getKvAccess},
        {"Country", &kvAnalysis::getKvCountry},
        {"Time_zone", &kvAnalysis::getKvTime_zone},
        {"Language", &kvAnalysis::getKvLanguage},
        {"Isdebug", &kvAnalysis::getKvIsdebug},
        {"Idfv", &kvAnalysis::getKvIdfv},
        {"Idfa", &kvAnalysis::getKvIdfa},
        {"Imsi", &kvAnalysis::getKvImsi},
        {"Device_id_type", &kvAnalysis::getKvDevice_id_type},
        {"AppPackageName", &kvAnalysis::getKvAppPackageName},
        {"Version", &kvAnalysis::getKvVersion},
        {"Sdk_version", &kvAnalysis::getKvSdk_version},
        {"Resolution", &kvAnalysis::getKvResolution},
        {"ChannelID", &kvAnalysis::getKvChannelID},
        {"ChannelType", &kvAnalysis::getKvChannelType},
    };
    std::string text;
    for (const auto& field : fields) text += std::string(field.name) + "=" + hexBytes((client.*field.getter)()) + " ";
    return text;
}

}  // namespace

extern "C" {

// Configures the client as start-up does and reports every profile field.
JNIEXPORT jstring JNICALL Java_AnalyticsDriver_configure(JNIEnv* env, jclass) {
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    const std::string pending = pendingField(env);
    return answer(env, profileFields(*client) + pending);
}

JNIEXPORT jstring JNICALL Java_AnalyticsDriver_query(JNIEnv* env, jclass, jstring method) {
    const std::string result = kvAnalysisForAndroid::getJavaString(engine::JniHelper::jstring2string(method));
    const std::string pending = pendingField(env);
    return answer(env, "result=" + hexBytes(result) + " " + pending);
}

// The rest of start-up with a fixed clock; with no data server configured
// nothing is posted, and the report's header is handed back.
JNIEXPORT jstring JNICALL Java_AnalyticsDriver_startUpHeader(JNIEnv* env, jclass) {
    engine::Clock::setFixed(1700000000);
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->setKvIsdebug("false");
    client->setKvLogFlag(false);
    client->gameLanched();
    const std::string header = AnalyticsJson::compact(client->get_post_info());
    const std::string pending = pendingField(env);
    return answer(env, "header=" + hexBytes(header) + " " + pending);
}

}  // extern "C"
