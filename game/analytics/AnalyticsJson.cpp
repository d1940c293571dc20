#include "game/analytics/AnalyticsJson.h"

#include <memory>

std::string AnalyticsJson::compact(const Json::Value& value) {
    // With no indentation the stream writer emits exactly the classic
    // one-line form; only the trailing newline has to be added.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = false;
    // A comment read from a stored list must not be written back: the
    // stored text stays plain JSON.
    builder["commentStyle"] = "None";
    return Json::writeString(builder, value) + "\n";
}

bool AnalyticsJson::parseRecordList(const std::string& text, Json::Value& records) {
    records = Json::Value();
    if (text.empty()) return true;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) || !parsed.isArray()) return false;
    records = std::move(parsed);
    return true;
}
