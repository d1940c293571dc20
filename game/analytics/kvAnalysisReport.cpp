// The start report of the analytics client: building the signed JSON
// document, posting it and acting on the server's answer.
#include <string>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/UserDefault.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvDataVector.h"
#include "game/data/MD5.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// One clock reading serves both m_launchTime and the start record, so the two agree. The push
// comes before the upload because uploadRequest collects the queues as they stand at that moment.
void kvAnalysis::gameLanched() {
    const unsigned long now = getTime_stamp();
    m_launchTime = now;
    game_start_push(now);
    uploadRequest();
}

std::string kvAnalysis::get_post_id() { return kvToEncode(getKvDeviceID() + "_" + std::to_string(getTime_stamp())); }

std::string kvAnalysis::get_post_device_time() { return kvToEncode(std::to_string(getTime_stamp())); }

// Hashes device id, time, package name and password digest as one text. With device id "d1", time
// 100, separator "#", package "a.b" and digest "p", the input is "d1_100#a.b#p"; the order and the
// separators are part of the signature.
std::string kvAnalysis::get_md5() {
    const std::string separator = AnalyticsSettings::current().separator;
    return MD5::hex(getKvDeviceID() + "_" + std::to_string(getTime_stamp()) + separator + getKvAppPackageName() +
                    separator + getKvPassWordMd5());
}

// Only the member names are encoded here. Getters such as get_post_id apply kvToEncode to their
// own result, so wrapping the values again would encode them twice.
Json::Value kvAnalysis::get_post_info() {
    Json::Value info(Json::objectValue);
    info[kvMD5Encode("post_id")] = get_post_id();
    info[kvMD5Encode("post_device_time")] = get_post_device_time();
    info[kvMD5Encode("appname")] = get_appname();
    info[kvMD5Encode("MD5")] = get_md5();
    info[kvMD5Encode("os_type")] = get_os_type();
    info[kvMD5Encode("os_version")] = get_os_version();
    info[kvMD5Encode("device_id")] = get_device_id();
    info[kvMD5Encode("phone_model")] = get_phone_model();
    info[kvMD5Encode("operators")] = get_operators();
    info[kvMD5Encode("channel_type")] = get_channel_type();
    info[kvMD5Encode("channel_id")] = get_channel_id();
    info[kvMD5Encode("version")] = get_version();
    info[kvMD5Encode("sdk_version")] = get_sdk_version();
    info[kvMD5Encode("imsi")] = get_imsi();
    info[kvMD5Encode("device_id_type")] = get_device_id_type();
    info[kvMD5Encode("access")] = get_access();
    info[kvMD5Encode("idfv")] = get_idfv();
    info[kvMD5Encode("idfa")] = get_idfa();
    info[kvMD5Encode("country")] = get_country();
    info[kvMD5Encode("language")] = get_language();
    info[kvMD5Encode("resolution")] = get_resolution();
    info[kvMD5Encode("isdebug")] = get_isdebug();
    info[kvMD5Encode("time_zone")] = get_time_zone();
    return info;
}

Json::Value kvAnalysis::get_post_data() {
    // Starts as JSON null and becomes an object with the first category assigned. With nothing
    // unsent it stays null, and POST_DATA then goes out as null.
    Json::Value data;
    const kvDataVector* queue = kvDataVector::sharedkvDataVector();
    // The category members carry the category's own name; only the
    // report's two members and the header's names are key-protected.
    // Records another report is carrying stay out: they go again only if
    // that report fails.
    for (AnalyticsCategory category : kAnalyticsCategories) {
        Json::Value records = queue->unsentRecords(category);
        if (!records.isNull()) data[analyticsCategoryName(category)] = records;
    }
    return data;
}

void kvAnalysis::uploadRequest() {
    Json::Value report(Json::objectValue);
    report[kvMD5Encode("POST_INFO")] = get_post_info();
    report[kvMD5Encode("POST_DATA")] = get_post_data();
    const std::string text = AnalyticsJson::compact(report);
    if (getKvLogFlag()) engine::log("jsonData:%s", text.c_str());

    // With no data server configured the records simply stay queued.
    const std::string url = getKvSeverURL();
    // Leaving before markSent matters: records marked for a report that never goes out would get
    // no completion to release them.
    if (url.empty()) return;

    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setRequestData(text.data(), text.size());
    request->setTag("answer");
    request->setResponseCallback(
        this, [this](HttpClient* sender, HttpResponse* response) { uploadRequest_Finished(sender, response); });
    // Counting up before use turns a counter of 0 into report 1. The value 0 is reserved for
    // completions that match no report.
    const unsigned number = ++m_lastReport;
    // The text must already be built here, since marked records no longer show up in
    // unsentRecords.
    kvDataVector::sharedkvDataVector()->markSent(number);
    // The entry has to exist before send, because the completion finds its report number by the
    // request pointer.
    m_inFlight[request] = number;
    HttpClient::getInstance()->send(request);
    // Gives up this function's own reference. The pointer left in m_inFlight is a lookup key and
    // is not dereferenced through the map.
    request->release();
}

// Settles one report: finds its number, decides whether the server accepted it, then removes its
// records or releases them for the next report. A null response returns at once and settles
// nothing.
void kvAnalysis::uploadRequest_Finished(HttpClient* sender, HttpResponse* data) {
    if (!data) return;
    const HttpRequest* request = data->getHttpRequest();
    const auto inFlight = m_inFlight.find(request);
    unsigned report = 0;
    if (inFlight != m_inFlight.end()) {
        report = inFlight->second;
        // Erasing the entry before the outcome is known makes a report settle once; a repeated
        // completion for the same request would count as report 0.
        m_inFlight.erase(inFlight);
    }

    const bool logging = getKvLogFlag();
    if (logging && request) engine::log("request type %d", static_cast<int>(request->getRequestType()));
    if (logging && request && !request->getTag().empty()) engine::log("%s ------>oked", request->getTag().c_str());
    if (logging) engine::log("response code: %d", static_cast<int>(data->getResponseCode()));

    bool accepted = false;
    if (!data->isSucceed()) {
        if (logging) engine::log("error");
    } else {
        const std::string body = data->getResponseDataString();
        if (logging) engine::log("the str is %s", body.c_str());
        // Acceptance needs a successful transfer and a body of exactly "0". A body of "0" followed
        // by a line break, or an empty one, counts as a failure.
        accepted = body == "0";
    }
    kvDataVector* queue = kvDataVector::sharedkvDataVector();
    if (report == 0) {
        // A completion for no report of ours (handed over directly).
        if (accepted) uploadSucc();
    } else if (accepted) {
        // Only what this report carried: records pushed since it left stay.
        queue->reportAccepted(report);
    } else {
        queue->reportFailed(report);
    }
}

// Empties every category, including records pushed after the request left, so it fits only a
// completion without a report number. The batch must outlive the loop so that all the clearing
// writes fall inside it.
void kvAnalysis::uploadSucc() {
    kvDataVector* queue = kvDataVector::sharedkvDataVector();
    engine::UserDefault::Batch batch(engine::UserDefault::getInstance());
    for (AnalyticsCategory category : kAnalyticsCategories) queue->clearCategory(category);
}
