/*
 * Checks the parser that turns plist XML into a tree of typed values: every element type,
 * conversions between types, malformed input and reading from a file. Most tests pass text
 * straight to readText, together with a name that log lines must mention. Failure takes one form
 * throughout: a null result and exactly one log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlistReader.h"
#include "platform/TempResources.h"

using engine::PlistReader;
using engine::PlistValue;
using testsupport::LogCapture;

namespace {

// Supplies the XML declaration, document type and plist element around a body, so each test spells
// out only the values it is about. The document type line also makes every such test check that
// the reader accepts one.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist SYSTEM \"plist.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

}  // namespace

TEST(PlistReader, ReadsEveryValueType) {
    // Includes the awkward forms: escaped characters, an element closed in place, outer spaces
    // that must survive, an integer beyond 32 bits, and base64 broken by a line feed and a space.
    const std::string text = wrap(
        "<dict>"
        "  <key>name</key><string>Tom &amp; Jerry &lt;3</string>"
        "  <key>empty</key><string/>"
        "  <key>spaces</key><string>  two  </string>"
        "  <key>count</key><integer>-42</integer>"
        "  <key>big</key><integer>9000000000</integer>"
        "  <key>ratio</key><real>0.25</real>"
        "  <key>yes</key><true/>"
        "  <key>no</key><false/>"
        "  <key>when</key><date>2026-12-23T10:00:00Z</date>"
        "  <key>blob</key><data>SGVs\n bG8=</data>"
        "  <key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict><array/></array>"
        "</dict>");
    LogCapture logs;
    auto root = PlistReader::readText(text, "types.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.lines().empty());
    ASSERT_TRUE(root->isDict());
    EXPECT_EQ(root->dict().size(), 11u);
    EXPECT_EQ(root->find("name")->asString(), "Tom & Jerry <3");
    EXPECT_EQ(root->find("empty")->asString(), "");
    EXPECT_EQ(root->find("spaces")->asString(), "  two  ");
    EXPECT_EQ(root->find("count")->asInteger(), -42);
    EXPECT_EQ(root->find("big")->asInteger(), 9000000000LL);
    EXPECT_DOUBLE_EQ(root->find("ratio")->asReal(), 0.25);
    EXPECT_EQ(root->find("ratio")->getType(), PlistValue::Type::Real);
    EXPECT_TRUE(root->find("yes")->asBool());
    // The fallback is true, so a false result proves that the stored value was read.
    EXPECT_FALSE(root->find("no")->asBool(true));
    EXPECT_EQ(root->find("when")->getType(), PlistValue::Type::Date);
    EXPECT_EQ(root->find("when")->asString(), "2026-12-23T10:00:00Z");
    const std::vector<uint8_t>& blob = root->find("blob")->asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "Hello");
    // A reference into the tree, valid only while root is alive.
    const PlistValue& list = *root->find("list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.array().size(), 3u);
    EXPECT_EQ(list.array()[0].asInteger(), 1);
    EXPECT_EQ(list.array()[1].find("deep")->asString(), "x");
    EXPECT_TRUE(list.array()[2].array().empty());
    EXPECT_EQ(root->find("missing"), nullptr);
    EXPECT_EQ(list.find("deep"), nullptr);  // arrays have no keys
    // Cross-type reads fall back instead of inventing values.
    EXPECT_EQ(root->find("name")->asInteger(-1), -1);
    EXPECT_TRUE(root->find("name")->asBool(true));
}

TEST(PlistReader, BrokenInputsGiveNullAndOneLogLine) {
    std::string deep;
    // 300 arrays, all closed again, so the text is well formed and only its depth can be the
    // reason for the refusal.
    for (int i = 0; i < 300; ++i) deep += "<array>";
    for (int i = 0; i < 300; ++i) deep += "</array>";
    // A valid document that two of the cases cut short: one in the middle, one just before the
    // closing plist tag, where the dictionary is already complete.
    const std::string good = wrap("<dict><key>a</key><string>b</string><key>n</key><integer>3</integer></dict>");

    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"not XML", "frames = {}"},
        {"truncated in the middle", good.substr(0, good.size() / 2)},
        {"truncated before </plist>", good.substr(0, good.find("</plist>"))},
        {"root is not plist", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", wrap("")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>b</string></dict>")},
        {"bad integer", wrap("<dict><key>n</key><integer>12a</integer></dict>")},
        {"empty integer", wrap("<dict><key>n</key><integer></integer></dict>")},
        {"integer overflow", wrap("<dict><key>n</key><integer>99999999999999999999999</integer></dict>")},
        {"bad real", wrap("<dict><key>r</key><real>1.5.5</real></dict>")},
        {"unknown element", wrap("<dict><key>x</key><colour>red</colour></dict>")},
        {"bad base64", wrap("<dict><key>d</key><data>@@@</data></dict>")},
        {"mismatched tags", wrap("<dict><key>a</key><string>b</integer></dict>")},
        {"nested far too deep", wrap(deep)},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the expected count at one.
        LogCapture logs;
        EXPECT_EQ(PlistReader::readText(c.text, "broken.plist"), nullptr) << c.what;
        // Fatal on purpose, since the next check reads the first line and needs it to exist.
        ASSERT_EQ(logs.lines().size(), 1u) << c.what;
        EXPECT_NE(logs.lines()[0].find("broken.plist"), std::string::npos) << c.what;
    }
}

// The nested name is resolved against the temporary root. The capture starts only after the
// successful read, so the single line counted is the one for the missing file.
TEST(PlistReader, ReadsFilesUnderTheResourcesRoot) {
    testsupport::TempResources res;
    res.write("particle/boom.plist", wrap("<dict><key>maxParticles</key><integer>40</integer></dict>"));
    auto value = PlistReader::readFile("particle/boom.plist");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->find("maxParticles")->asInteger(), 40);

    LogCapture logs;
    EXPECT_EQ(PlistReader::readFile("particle/none.plist"), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(PlistReader, RealsKeepTheirValueAndAShortText) {
    struct Case {
        const char* real;
        double value;
        int64_t integer;  // the integer read, saturated when out of range
        const char* text;
    };
    // Reading a real as an integer drops the fraction towards zero, so -2.75 gives -2. Values
    // outside the 64-bit range stop at its ends, so 1e300 gives INT64_MAX. The text form is the
    // short one: 0.1 stays 0.1 rather than showing its binary expansion, and 1e-7 gets a two-digit
    // exponent.
    const std::vector<Case> cases = {
        {"0.5", 0.5, 0, "0.5"},
        {"-2.75", -2.75, -2, "-2.75"},
        {"1e-7", 1e-7, 0, "1e-07"},
        {"1e300", 1e300, INT64_MAX, "1e+300"},
        {"-1e300", -1e300, INT64_MIN, "-1e+300"},
        {"0.1", 0.1, 0, "0.1"},
    };
    for (const Case& c : cases) {
        // The value is the root itself here, with no dictionary around it.
        auto root = PlistReader::readText(wrap(std::string("<real>") + c.real + "</real>"), "real.plist");
        ASSERT_NE(root, nullptr) << c.real;
        EXPECT_DOUBLE_EQ(root->asReal(), c.value) << c.real;
        EXPECT_EQ(root->asInteger(), c.integer) << c.real;
        EXPECT_EQ(root->asString(), c.text) << c.real;
    }
    // Not a number: reads as 0 rather than as a random integer.
    auto nan = PlistReader::readText(wrap("<real>nan</real>"), "real.plist");
    ASSERT_NE(nan, nullptr);
    // The fallback of -1 is not used, because the value does have a numeric type.
    EXPECT_EQ(nan->asInteger(-1), 0);
}
