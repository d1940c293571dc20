/*
 * Feeds project texts to ProjectLoader and checks the model or the refusal that comes back. One
 * hand-written project exists both as XML and as JSON, and a single parameterised test compares
 * each with the same expected values. A second table holds broken texts that must fail, log once
 * and leave the caller's vector alone. The last test cuts real fixture files at each byte
 * position. Where log lines are counted, a LogCapture is created before the load so that it sees
 * only the lines of that load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LogCapture.h"
#include "engine/armature/ProjectLoader.h"

using engine::ArmatureData;
using engine::DisplayType;
using engine::Ease;
using engine::ProjectLoader;

namespace {

// This text and the JSON one below describe the same project, so a change to one needs the same
// change in the other and in the expectations of ReadTheSameModel. The gaps are deliberate test
// input: root has no scale or alpha, the keys name only some values, and the display of star has
// no type.
const char* const kXmlProject = R"(<?xml version="1.0"?>
<project version="1">
  <armature name="hud">
    <bone name="root" x="10" y="-20" rot="15" display="-1"/>
    <bone name="panel" parent="root" z="3" x="1.5" y="2" sx="0.5" sy="2" alpha="128" display="1">
      <display type="image" name="panel.png"/>
      <display type="armature" name="badge"/>
    </bone>
    <movement name="open" frames="30" fps="24" loop="1">
      <track bone="panel">
        <key f="0" x="0" tween="0"/>
        <key f="10" y="40" ease="3" display="0" z="7"/>
        <key f="29" rot="90"/>
      </track>
    </movement>
  </armature>
  <armature name="badge">
    <bone name="star"><display name="star.png"/></bone>
  </armature>
</project>)";

// The two encodings differ in how values are written: rot is the string "15" here and must still
// read as a number, and loop and tween are true or false where the XML has 1 or 0.
const char* const kJsonProject = R"({
  "version": 1,
  "armatures": [
    { "name": "hud",
      "bones": [
        { "name": "root", "x": 10, "y": -20, "rot": "15", "display": -1 },
        { "name": "panel", "parent": "root", "z": 3, "x": 1.5, "y": 2, "sx": 0.5, "sy": 2, "alpha": 128,
          "display": 1,
          "displays": [ { "type": "image", "name": "panel.png" }, { "type": "armature", "name": "badge" } ] }
      ],
      "movements": [
        { "name": "open", "frames": 30, "fps": 24, "loop": true,
          "tracks": [ { "bone": "panel", "keys": [
            { "f": 0, "x": 0, "tween": false },
            { "f": 10, "y": 40, "ease": 3, "display": 0, "z": 7 },
            { "f": 29, "rot": 90 } ] } ] }
      ] },
    { "name": "badge", "bones": [ { "name": "star", "displays": [ { "name": "star.png" } ] } ] }
  ]
})";

// A failed load is recorded with EXPECT_TRUE, because the ASSERT macros cannot be used in a
// function that returns a value. The test therefore goes on after a failure, and callers must
// check the size before they index the result.
std::vector<ArmatureData> load(const char* text) {
    std::vector<ArmatureData> armatures;
    EXPECT_TRUE(ProjectLoader::loadText(text, "inline", armatures));
    return armatures;
}

}  // namespace

class ProjectEncodings : public ::testing::TestWithParam<const char*> {};

// Both encodings must land on the same model, including defaults and key values
// filled from the setup pose.
TEST_P(ProjectEncodings, ReadTheSameModel) {
    const std::vector<ArmatureData> armatures = load(GetParam());
    // The size checks that guard indexing are ASSERTs, so a short list ends the test instead of
    // reading past its end.
    ASSERT_EQ(armatures.size(), 2u);
    const ArmatureData& hud = armatures[0];
    EXPECT_EQ(hud.name, "hud");
    ASSERT_EQ(hud.bones.size(), 2u);

    const auto& root = hud.bones[0];
    // A bone without a parent gets index -1; panel below gets 0, the position of root in the same
    // list.
    EXPECT_EQ(root.parentIndex, -1);
    EXPECT_FLOAT_EQ(root.setup.x, 10);
    EXPECT_FLOAT_EQ(root.setup.y, -20);
    EXPECT_FLOAT_EQ(root.setup.rot, 15);
    // Root names neither scale nor alpha, so these are the defaults: scale 1 and alpha 255 on a 0
    // to 255 range, not 0 to 1.
    EXPECT_FLOAT_EQ(root.setup.sx, 1);
    EXPECT_FLOAT_EQ(root.setup.alpha, 255);
    // A display of -1 is kept as written and is valid for a bone that has no displays.
    EXPECT_EQ(root.setup.display, -1);
    EXPECT_TRUE(root.displays.empty());

    const auto& panel = hud.bones[1];
    EXPECT_EQ(panel.parentIndex, 0);
    EXPECT_EQ(panel.setup.z, 3);
    EXPECT_FLOAT_EQ(panel.setup.x, 1.5f);
    EXPECT_FLOAT_EQ(panel.setup.sx, 0.5f);
    EXPECT_FLOAT_EQ(panel.setup.sy, 2);
    EXPECT_FLOAT_EQ(panel.setup.alpha, 128);
    // Display is an index into the list of displays, so 1 selects the second entry, badge.
    EXPECT_EQ(panel.setup.display, 1);
    ASSERT_EQ(panel.displays.size(), 2u);
    EXPECT_EQ(panel.displays[0].type, DisplayType::Image);
    EXPECT_EQ(panel.displays[0].name, "panel.png");
    EXPECT_EQ(panel.displays[1].type, DisplayType::Armature);
    EXPECT_EQ(panel.displays[1].name, "badge");

    ASSERT_EQ(hud.movements.size(), 1u);
    const auto& open = hud.movements[0];
    EXPECT_EQ(open.name, "open");
    EXPECT_EQ(open.frames, 30);
    EXPECT_FLOAT_EQ(open.fps, 24);
    EXPECT_TRUE(open.loop);
    // Duration is in seconds, frames divided by fps: 30 / 24 gives 1.25.
    EXPECT_FLOAT_EQ(open.duration(), 30.0f / 24.0f);
    ASSERT_EQ(open.tracks.size(), 1u);
    const auto& keys = open.tracks[0].keys;
    // The track names its bone as "panel"; loading resolves that to position 1 in hud.bones.
    EXPECT_EQ(open.tracks[0].boneIndex, 1);
    ASSERT_EQ(keys.size(), 3u);
    // The first key turns tween off, as 0 in XML and false in JSON.
    EXPECT_FALSE(keys[0].tween);
    EXPECT_FLOAT_EQ(keys[0].pose.x, 0);
    EXPECT_FLOAT_EQ(keys[0].pose.y, 2) << "omitted key values come from the setup pose";
    // The key has no display, so it takes 1 from the setup pose, not 0 or -1.
    EXPECT_EQ(keys[0].pose.display, 1);
    EXPECT_TRUE(keys[1].tween) << "tween defaults to 1";
    // The project stores the ease as a number, and 3 has to map to SineInOut. Renumbering the
    // eases would change how existing projects play.
    EXPECT_EQ(keys[1].ease, Ease::SineInOut);
    // Key 0 sets x to 0 and key 1 omits it. The result is 1.5 from the setup pose, so each key is
    // filled on its own and nothing carries over from the key before.
    EXPECT_FLOAT_EQ(keys[1].pose.x, 1.5f) << "not the previous key's value";
    EXPECT_EQ(keys[1].pose.display, 0);
    EXPECT_EQ(keys[1].pose.z, 7);
    // Frames count from 0, so 29 is the last frame a key can use in a movement of 30.
    EXPECT_EQ(keys[2].frame, 29);
    EXPECT_FLOAT_EQ(keys[2].pose.rot, 90);
    // Key 1 set z to 7, but this key omits it and goes back to the setup value 3.
    EXPECT_EQ(keys[2].pose.z, 3);

    EXPECT_EQ(armatures[1].bones[0].displays[0].type, DisplayType::Image) << "type defaults to image";
    EXPECT_TRUE(armatures[1].movements.empty());
}

// Runs ReadTheSameModel once per encoding, so a difference between the two readers fails only the
// run of that encoding.
INSTANTIATE_TEST_SUITE_P(XmlAndJson, ProjectEncodings, ::testing::Values(kXmlProject, kJsonProject));

// A track for a bone that does not exist is tolerated: the load succeeds and only that track is
// lost. A bone with an unknown parent, by contrast, rejects the whole project, as the table of
// broken projects shows.
TEST(ProjectLoader, TrackForUnknownBoneIsDroppedWithALogLine) {
    LogCapture logs;
    std::vector<ArmatureData> armatures;
    ASSERT_TRUE(ProjectLoader::loadText(R"(<project><armature name="a"><bone name="b"/>
      <movement name="m" frames="2"><track bone="ghost"><key f="0"/></track>
      <track bone="b"><key f="1"/></track></movement></armature></project>)",
                                        "p.xml", armatures));
    // The ghost track comes first in the text, so finding b at index 0 shows that the later track
    // moved up and no empty entry was left behind.
    ASSERT_EQ(armatures[0].movements[0].tracks.size(), 1u);
    EXPECT_EQ(armatures[0].movements[0].tracks[0].bone, "b");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("ghost"), std::string::npos);
}

// One row of the table. The label becomes part of the test name, so it must be unique and may hold
// only letters, digits and underscores.
struct BrokenProject {
    const char* label;
    const char* text;
};

class BrokenProjects : public ::testing::TestWithParam<BrokenProject> {};

TEST_P(BrokenProjects, AreRejectedWithOneLogLine) {
    LogCapture logs;
    // The vector starts with a marker entry. A loader that cleared or filled the output before it
    // had accepted the whole text would change the size or the name and fail below.
    std::vector<ArmatureData> armatures(1);
    armatures[0].name = "untouched";
    EXPECT_FALSE(ProjectLoader::loadText(GetParam().text, "broken.proj", armatures));
    ASSERT_EQ(armatures.size(), 1u);
    EXPECT_EQ(armatures[0].name, "untouched");
    // Exactly one line is expected, so an error must not be logged again on its way up, and the
    // line must name the source passed to loadText.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("broken.proj"), std::string::npos) << logs.lines[0];
}

// Joins the body with the surrounding tags as adjacent string literals, so the argument must
// itself be a literal. The macro is undefined after the table.
#define ARM(body) "<project><armature name=\"a\">" body "</armature></project>"

// Each row breaks one rule. Limits are tested just past the edge where possible: with frames 3 the
// valid keys are 0 to 2, so f 3 fails. Two keys at frame 4 fail, so frames must strictly rise. A
// parent must be listed before its child. The fps 5e55 parses as a double but exceeds the largest
// float, about 3.4e38, so it has to be refused before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenProjects,
    ::testing::Values(
        BrokenProject{"empty", ""}, BrokenProject{"blank", "  \n "}, BrokenProject{"binary", "\x89PNG\r\n"},
        BrokenProject{"truncated_xml", "<project><armature name=\"a\"><bone name="},
        BrokenProject{"wrong_root", "<scene><armature name=\"a\"/></scene>"},
        BrokenProject{"no_armature", "<project/>"},
        BrokenProject{"nameless_armature", "<project><armature/></project>"},
        BrokenProject{"duplicate_armature", "<project><armature name=\"a\"/><armature name=\"a\"/></project>"},
        BrokenProject{"nameless_bone", ARM("<bone x=\"1\"/>")},
        BrokenProject{"duplicate_bone", ARM("<bone name=\"b\"/><bone name=\"b\"/>")},
        BrokenProject{"unknown_parent", ARM("<bone name=\"b\" parent=\"nobody\"/>")},
        BrokenProject{"parent_listed_after", ARM("<bone name=\"c\" parent=\"b\"/><bone name=\"b\"/>")},
        BrokenProject{"bad_number", ARM("<bone name=\"b\" x=\"12px\"/>")},
        BrokenProject{"nan_number", ARM("<bone name=\"b\" x=\"nan\"/>")},
        BrokenProject{"fractional_display", ARM("<bone name=\"b\" display=\"0.5\"/>")},
        BrokenProject{"bad_display_type", ARM("<bone name=\"b\"><display type=\"mesh\" name=\"m\"/></bone>")},
        BrokenProject{"nameless_display", ARM("<bone name=\"b\"><display type=\"image\"/></bone>")},
        BrokenProject{"nameless_movement", ARM("<movement frames=\"3\"/>")},
        BrokenProject{"no_frames", ARM("<movement name=\"m\"/>")},
        BrokenProject{"zero_frames", ARM("<movement name=\"m\" frames=\"0\"/>")},
        BrokenProject{"zero_fps", ARM("<movement name=\"m\" frames=\"3\" fps=\"0\"/>")},
        BrokenProject{"fps_beyond_float", ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"3\" fps=\"5e55\"><track "
                                              "bone=\"b\"><key f=\"0\"/><key f=\"2\"/></track></movement>")},
        BrokenProject{"fps_too_high", ARM("<movement name=\"m\" frames=\"3\" fps=\"1001\"/>")},
        BrokenProject{"frames_too_many", ARM("<movement name=\"m\" frames=\"100001\"/>")},
        BrokenProject{"huge_position", ARM("<bone name=\"b\" x=\"1e300\"/>")},
        BrokenProject{"alpha_out_of_range", ARM("<bone name=\"b\" alpha=\"300\"/>")},
        BrokenProject{"json_fps_beyond_float",
                      "{\"armatures\": [ {\"name\": \"a\", \"movements\": [ {\"name\": \"m\", \"frames\": 3, "
                      "\"fps\": 5e55} ]} ]}"},
        BrokenProject{"loop_two", ARM("<movement name=\"m\" frames=\"3\" loop=\"2\"/>")},
        BrokenProject{"duplicate_movement",
                      ARM("<movement name=\"m\" frames=\"3\"/><movement name=\"m\" frames=\"3\"/>")},
        BrokenProject{"track_without_keys", ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"3\"><track "
                                                "bone=\"b\"/></movement>")},
        BrokenProject{"key_without_f", ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"3\"><track "
                                           "bone=\"b\"><key x=\"1\"/></track></movement>")},
        BrokenProject{"key_beyond_length", ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"3\"><track "
                                               "bone=\"b\"><key f=\"3\"/></track></movement>")},
        BrokenProject{"keys_out_of_order", ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"9\"><track "
                                               "bone=\"b\"><key f=\"4\"/><key f=\"4\"/></track></movement>")},
        BrokenProject{"two_tracks_one_bone",
                      ARM("<bone name=\"b\"/><movement name=\"m\" frames=\"9\"><track bone=\"b\"><key f=\"0\"/>"
                          "</track><track bone=\"b\"><key f=\"1\"/></track></movement>")},
        BrokenProject{"json_syntax", "{\"armatures\": [ {\"name\": \"a\" ]}"},
        BrokenProject{"json_not_object", "[1, 2]"},
        BrokenProject{"json_list_not_array", "{\"armatures\": {\"name\": \"a\"}}"},
        BrokenProject{"json_element_not_object", "{\"armatures\": [ 3 ]}"},
        BrokenProject{"json_object_as_number",
                      "{\"armatures\": [ {\"name\": \"a\", \"bones\": [ {\"name\": \"b\", \"x\": {}} ]} ]}"},
        BrokenProject{"json_too_deep",
                      "{\"armatures\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]}"}),
    [](const ::testing::TestParamInfo<BrokenProject>& info) { return std::string(info.param.label); });

#undef ARM

// Every prefix of a real project file is either read or rejected with exactly one
// log line; none may crash or leave a partial result (run under the sanitizers).
TEST(ProjectLoader, EveryTruncationOfAFixtureIsReadOrRejectedCleanly) {
    // One fixture per encoding, so the cuts go through both the XML and the JSON path.
    for (const char* name : {"widgets.xml", "fruitlike.ExportJson"}) {
        const std::string path = std::string(ORCHARDPOP_SOURCE_DIR) + "/tests/armature/fixtures/" + name;
        std::vector<ArmatureData> full;
        // The uncut file must load first, because its armature count is the yardstick for any
        // prefix that is accepted.
        ASSERT_TRUE(ProjectLoader::loadFile(path, full)) << name;
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t accepted = 0;
        // Lengths run from 0, the empty text, to one byte short of the file.
        for (size_t length = 0; length < text.size(); ++length) {
            // A new capture for each cut keeps the count of one log line per prefix from adding up
            // over the loop.
            LogCapture logs;
            std::vector<ArmatureData> armatures;
            const bool ok = ProjectLoader::loadText(text.substr(0, length), name, armatures);
            if (ok) {
                ++accepted;
                // An accepted prefix must hold as many armatures as the uncut file, so a reader
                // that stops early and returns what it has so far fails here.
                EXPECT_EQ(armatures.size(), full.size()) << name << " cut at " << length;
            } else {
                EXPECT_EQ(logs.lines.size(), 1u) << name << " cut at " << length;
                EXPECT_TRUE(armatures.empty());
            }
        }
        // Only cuts inside the trailing whitespace can still be complete documents.
        EXPECT_LE(accepted, 2u) << name;
    }
}
