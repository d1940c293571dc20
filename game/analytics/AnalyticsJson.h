#pragma once
// JSON text of the analytics subsystem: the compact form that is stored and
// posted (one line, no spaces, object members in ascending byte order of
// their names, non-ASCII escaped as \uXXXX, a newline at the end), and the
// reading of a stored record list.
#include <json/json.h>

#include <string>

class AnalyticsJson {
public:
    static std::string compact(const Json::Value& value);

    // Parses stored text into `records`. Empty text gives null; text that is
    // not a JSON array also gives null and returns false.
    static bool parseRecordList(const std::string& text, Json::Value& records);
};
