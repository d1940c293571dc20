/*
 * Holds the settings and device profile in one shared client and turns game events into queued
 * records. The push methods convert numbers to decimal text and pass them to the shared
 * kvDataVector, which hands them back by category. The profile stays empty until kvConfig has run.
 * Profile getters and local storage all follow the protection flag as it stands at the call, so
 * changing it affects both at once. Purchase and share events also request an upload immediately;
 * the other events only queue their record.
 */
#include "game/analytics/kvAnalysis.h"

#include <climits>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/analytics/AnalyticsProtection.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "game/analytics/kvDataVector.h"

namespace {

kvAnalysis* s_sharedAnalysis = nullptr;

}  // namespace

kvAnalysis* kvAnalysis::sharedkvAnalysis() {
    // Neither init nor kvConfig runs here, so the caller has to configure a fresh client.
    if (!s_sharedAnalysis) s_sharedAnalysis = new kvAnalysis();
    return s_sharedAnalysis;
}

void kvAnalysis::purgesharedkvAnalysis() {
    // A report still in flight keeps the old client alive until it is answered.
    if (s_sharedAnalysis) s_sharedAnalysis->release();
    // Cleared even if the object outlives the release, so the next caller gets a new client while
    // the old one finishes.
    s_sharedAnalysis = nullptr;
}

kvAnalysis::kvAnalysis() = default;

kvAnalysis::~kvAnalysis() = default;

bool kvAnalysis::init() { return true; }

// Each call reads the settings and the host again and overwrites whatever the setters had stored,
// so custom values must be set afterwards.
void kvAnalysis::kvConfig() {
    const AnalyticsSettings settings = AnalyticsSettings::current();
    std::string url = settings.serverUrl;
    if (!AnalyticsSettings::isUsableUrl(url)) {
        engine::log("analytics: the data server address is not an http(s) address; no report will be sent");
        // Clearing the address also skips the key check below, so at most one of the two messages
        // is logged.
        url.clear();
    }
    // A report signed with a key or separator anyone could know would be
    // accepted from anyone: with an address but no proper key and separator
    // nothing is sent, and the records wait until both are set.
    if (!url.empty() && (settings.signingKey.size() != 8 || settings.separator.size() != 6)) {
        engine::log(
            "analytics: the signing key (8 characters) and the signature separator (6 characters) are not "
            "both set; no report will be sent");
        // The lengths are byte counts and must match exactly: a key of 7 or 9 bytes clears the
        // address just as a missing one does.
        url.clear();
    }

    setKvSeverURL(url);
    // Switches protection off, so a caller that wants it must set the flag after kvConfig, not
    // before.
    setKvFlag(false);
    // The key is stored as it is; no digest is taken here despite the setter's name.
    setKvPassWordMd5(settings.signingKey);
    // Queries are chosen by string, so a misspelt name still compiles.
    setKvDeviceID(kvAnalysisForAndroid::getJavaString("getDeviceID"));
    setKvOSversion(kvAnalysisForAndroid::getJavaString("getAndroidVersion"));
    setKvPhoneModel(kvAnalysisForAndroid::getJavaString("getPhoneModel"));
    setKvOperators(kvAnalysisForAndroid::getJavaString("getOperator"));
    setKvAccess(kvAnalysisForAndroid::getJavaString("getAccess"));
    setKvCountry(kvAnalysisForAndroid::getJavaString("getCountry"));
    setKvTime_zone(kvAnalysisForAndroid::getJavaString("getTimeZone"));
    setKvLanguage(kvAnalysisForAndroid::getJavaString("getLanguage"));
    // This and the next two fields are fixed here rather than asked of the host.
    setKvIsdebug("NO");
    setKvIdfv("");
    setKvIdfa("");
    setKvImsi(kvAnalysisForAndroid::getJavaString("getIMSI"));
    setKvDevice_id_type(kvAnalysisForAndroid::getJavaString("getDeviceIDType"));
    setKvAppPackageName(kvAnalysisForAndroid::getJavaString("getPackageName"));
    setKvVersion(kvAnalysisForAndroid::getJavaString("getVersion"));
    setKvSdk_version("5");
    setKvResolution(kvAnalysisForAndroid::getJavaString("getScreenResolution"));
    setKvChannelID(kvAnalysisForAndroid::getJavaString("getChannelID"));
    setKvChannelType(kvAnalysisForAndroid::getJavaString("getChannelType"));
}

// The fields stay plain and are encoded at each call, so a change of the flag shows in the next
// result without running kvConfig again.
std::string kvAnalysis::get_appname() { return kvToEncode(getKvAppPackageName()); }
// A constant with no field behind it, so no setter can change it.
std::string kvAnalysis::get_os_type() { return kvToEncode("android"); }
std::string kvAnalysis::get_os_version() { return kvToEncode(getKvOSversion()); }
std::string kvAnalysis::get_device_id() { return kvToEncode(getKvDeviceID()); }
std::string kvAnalysis::get_phone_model() { return kvToEncode(getKvPhoneModel()); }
std::string kvAnalysis::get_operators() { return kvToEncode(getKvOperators()); }
std::string kvAnalysis::get_channel_type() { return kvToEncode(getKvChannelType()); }
std::string kvAnalysis::get_channel_id() { return kvToEncode(getKvChannelID()); }
std::string kvAnalysis::get_version() { return kvToEncode(getKvVersion()); }
std::string kvAnalysis::get_sdk_version() { return kvToEncode(getKvSdk_version()); }
std::string kvAnalysis::get_imsi() { return kvToEncode(getKvImsi()); }
std::string kvAnalysis::get_device_id_type() { return kvToEncode(getKvDevice_id_type()); }
std::string kvAnalysis::get_access() { return kvToEncode(getKvAccess()); }
std::string kvAnalysis::get_idfv() { return kvToEncode(getKvIdfv()); }
std::string kvAnalysis::get_idfa() { return kvToEncode(getKvIdfa()); }
std::string kvAnalysis::get_country() { return kvToEncode(getKvCountry()); }
std::string kvAnalysis::get_language() { return kvToEncode(getKvLanguage()); }
std::string kvAnalysis::get_resolution() { return kvToEncode(getKvResolution()); }
std::string kvAnalysis::get_isdebug() { return kvToEncode(getKvIsdebug()); }
std::string kvAnalysis::get_time_zone() { return kvToEncode(getKvTime_zone()); }

unsigned long kvAnalysis::getTime_stamp() { return static_cast<unsigned long>(engine::Clock::now()); }

std::string kvAnalysis::kvToEncode(std::string text) { return AnalyticsProtection::encodeValue(text, getKvFlag()); }

// With the flag set this is one-way, unlike kvToEncode: a digest cannot be turned back into the
// text, so use it only where the original is not needed again.
std::string kvAnalysis::kvMD5Encode(std::string text) { return AnalyticsProtection::encodeKey(text, getKvFlag()); }

void kvAnalysis::savedataToLocal(std::string key, std::string value) {
    AnalyticsProtection::save(*this, key, value, getKvFlag());
}

// Finds a value only under the flag it was saved with: a protected one lies under the MD5 of the
// key, a plain one under the key itself.
std::string kvAnalysis::loadDataFromLocal(std::string key) {
    return AnalyticsProtection::load(*this, key, getKvFlag());
}

bool kvAnalysis::isHaveDataSaveFile() { return isHaveSaveFile(); }

void kvAnalysis::game_start_push(unsigned long start_time) {
    kvDataVector::sharedkvDataVector()->push_vector_game_start(std::to_string(start_time));
}

void kvAnalysis::levels_info_push(unsigned long start, unsigned long end, int flag, int level, unsigned long runtime) {
    kvDataVector::sharedkvDataVector()->push_vector_levels_info(std::to_string(start), std::to_string(end),
                                                                std::to_string(flag), std::to_string(level),
                                                                std::to_string(runtime));
}

void kvAnalysis::items_info_push(int id, int num, int usetype, int level, std::string scene, unsigned long time) {
    kvDataVector::sharedkvDataVector()->push_vector_items_info(std::to_string(id), std::to_string(num),
                                                               std::to_string(usetype), std::to_string(level), scene,
                                                               std::to_string(time));
}

void kvAnalysis::iap_info_push(int items, std::string order_id, std::string trade_id, std::string results,
                               std::string state, std::string rec, int money, std::string currency, int level,
                               std::string scene, unsigned long time, std::string type) {
    // The queue takes its arguments in another order: rec moves from sixth to second place, ahead
    // of order_id. Most are strings, so a swapped pair would compile and silently mislabel the
    // record.
    kvDataVector::sharedkvDataVector()->push_vector_iap_info(std::to_string(items), rec, order_id, trade_id, results,
                                                             state, std::to_string(money), currency,
                                                             std::to_string(level), scene, std::to_string(time), type);
    // Comes after the push, so that this purchase is already queued when the upload is requested.
    uploadRequest();
}

void kvAnalysis::share_info_push(std::string id, int level, std::string scene, unsigned long time) {
    kvDataVector::sharedkvDataVector()->push_vector_share_info(id, std::to_string(level), scene, std::to_string(time));
    // As with purchases, the share is queued before the upload is requested.
    uploadRequest();
}

void kvAnalysis::hero_info_push(std::string id, int level, std::string state, unsigned long time) {
    kvDataVector::sharedkvDataVector()->push_vector_hero_info(id, std::to_string(level), state, std::to_string(time));
}

Json::Value kvAnalysis::get_game_start() {
    return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::GameStart);
}
Json::Value kvAnalysis::get_levels_info() {
    return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Levels);
}
Json::Value kvAnalysis::get_items_info() {
    return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Items);
}
Json::Value kvAnalysis::get_coins_info() {
    return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Coins);
}
Json::Value kvAnalysis::get_iap_info() { return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Iap); }
Json::Value kvAnalysis::get_share_info() {
    return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Share);
}
Json::Value kvAnalysis::get_hero_info() { return kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Hero); }

void coins_info_push(int id, int num, float time) {
    // Truncation toward zero; a negative or non-numeric time has no
    // unsigned value and is recorded as 0.
    const float whole = std::trunc(time);
    // Stays 0 unless a branch below applies. Not-a-number fails both comparisons, and -0.5
    // truncates to negative zero, which is not above 0.
    unsigned long seconds = 0;
    // Where unsigned long has 64 bits, ULONG_MAX rounds up to 2^64 as a float. Testing with >=
    // therefore also catches 2^64 itself, whose conversion would be undefined; the next smaller
    // float still fits.
    if (whole >= static_cast<float>(ULONG_MAX)) {
        seconds = ULONG_MAX;
    } else if (whole > 0.0f) {
        // A time of 12.9 was cut to 12 above, so the conversion is exact.
        seconds = static_cast<unsigned long>(whole);
    }
    kvDataVector::sharedkvDataVector()->push_vector_coins_info(std::to_string(id), std::to_string(num),
                                                               std::to_string(seconds));
}
