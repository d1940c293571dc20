/*
 * Decides whether a report is genuine by computing its signature again and comparing it with the
 * one it claims. check parses the body, gathers the seconds at which the report may have been
 * signed, and tries signature on each until one matches. A failed step ends the check with a
 * reason.
 */
#include "ReportVerifier.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/data/MD5.h"

namespace {

// The seconds part of "<device>_<seconds>", or "" when it is not one.
std::string secondsOfPostId(const std::string& postId, const std::string& deviceId) {
    // The size test guarantees at least one character after the underscore and keeps the index
    // below in range. With device "ab", "ab_100" gives "100", while "ab_" gives "".
    if (postId.size() <= deviceId.size() + 1 || postId.compare(0, deviceId.size(), deviceId) != 0 ||
        postId[deviceId.size()] != '_') {
        return std::string();
    }
    return postId.substr(deviceId.size() + 1);
}

// Nineteen digits at most fit an unsigned 64-bit number, even after nextSecond adds one.
bool isDecimal(const std::string& text) {
    if (text.empty() || text.size() > 19) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Expects text that passed isDecimal. Leading zeros are lost: "0099" becomes "100".
std::string nextSecond(const std::string& seconds) {
    return std::to_string(std::strtoull(seconds.c_str(), nullptr, 10) + 1);
}

}  // namespace

ReportVerifier::ReportVerifier(std::string signingKey, std::string separator)
    : m_key(std::move(signingKey)), m_separator(std::move(separator)) {}

std::string ReportVerifier::signature(const std::string& deviceId, const std::string& seconds,
                                      const std::string& packageName) const {
    // The order of the parts and both separators must match the sender's exactly, or no report
    // would verify.
    return MD5::hex(deviceId + "_" + seconds + m_separator + packageName + m_separator + m_key);
}

ReportCheck ReportVerifier::check(const std::string& body) const {
    ReportCheck result;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value report;
    std::string errors;
    if (!reader->parse(body.data(), body.data() + body.size(), &report, &errors) || !report.isObject()) {
        result.reason = "not a JSON object";
        return result;
    }
    const Json::Value& info = report["POST_INFO"];
    if (!info.isObject()) {
        result.reason = "no POST_INFO object";
        return result;
    }
    // A missing or non-string member becomes empty text, so bad input ends in a rejection instead
    // of a JsonCpp exception.
    const auto text = [&info](const char* name) {
        const Json::Value& member = info[name];
        return member.isString() ? member.asString() : std::string();
    };
    const std::string deviceId = text("device_id");
    const std::string packageName = text("appname");
    const std::string claimed = text("MD5");

    // The client reads the clock separately for the id, the device time and
    // the signature, so the signature's second may be one later.
    std::vector<std::string> candidates;
    // Each usable time adds itself and the next second: 100 gives 100 and 101. When both sources
    // agree the candidates repeat, which costs only extra hashing.
    for (const std::string& seconds : {secondsOfPostId(text("post_id"), deviceId), text("post_device_time")}) {
        if (!isDecimal(seconds)) continue;
        candidates.push_back(seconds);
        candidates.push_back(nextSecond(seconds));
    }
    if (candidates.empty()) {
        result.reason = "no report time";
        return result;
    }
    for (const std::string& seconds : candidates) {
        // The comparison is exact, including letter case. A report without an MD5 falls through to
        // the mismatch.
        if (!claimed.empty() && signature(deviceId, seconds, packageName) == claimed) {
            result.accepted = true;
            Json::StreamWriterBuilder writer;
            writer["indentation"] = "";
            // The receiver stores one report per line, so this text must not contain line breaks.
            result.compact = Json::writeString(writer, report);
            return result;
        }
    }
    result.reason = "signature mismatch";
    return result;
}
