// The stored and posted text is jsoncpp's classic compact form. The stream
// writer that produces it must agree with that writer byte for byte, also
// for the values where the two could part: escapes, text outside ASCII,
// bytes that are not UTF-8, empty containers and nulls.
#include <gtest/gtest.h>
#include <json/json.h>

#include "game/analytics/AnalyticsJson.h"

namespace {

std::string classicCompact(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    return writer.write(value);
#pragma GCC diagnostic pop
}

TEST(AnalyticsCompactJson, MatchesTheClassicCompactWriterByteForByte) {
    Json::Value nested(Json::objectValue);
    nested["z"] = "last";
    nested["A"] = "upper case sorts first";
    nested["a"] = Json::Value(Json::arrayValue);
    nested["n"] = Json::Value();
    nested[""] = "empty name";
    Json::Value records(Json::arrayValue);
    records.append(nested);
    records.append(Json::Value(Json::objectValue));

    const Json::Value cases[] = {
        Json::Value(),
        Json::Value(Json::arrayValue),
        Json::Value("quote \" backslash \\ slash / newline \n tab \t control \x01"),
        Json::Value("Pixel \xc3\x9c, \xe8\xae\xbe, \xf0\x9f\x8d\x8e"),
        Json::Value(std::string("broken \xff\xfe and NUL \0 inside", 26)),
        records,
    };
    for (const Json::Value& value : cases) {
        const std::string expected = classicCompact(value);
        EXPECT_EQ(AnalyticsJson::compact(value), expected);
        EXPECT_EQ(expected.back(), '\n');
    }
    EXPECT_EQ(AnalyticsJson::compact(records),
              "[{\"\":\"empty name\",\"A\":\"upper case sorts first\",\"a\":[],\"n\":null,\"z\":\"last\"},{}]\n");
}

}  // namespace
