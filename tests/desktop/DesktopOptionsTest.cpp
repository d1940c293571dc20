/*
 * Feeds command lines to the desktop option parser and checks the resulting settings. The result
 * carries a success flag, an error text and the options, and the tests look at the flag before
 * relying on parsed values where input could fail. Much of what is checked is how options affect
 * one another: some switch others on, and several decide together when a run ends. A run length of
 * 0 means that no time limit applies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/window/DesktopOptions.h"

using desktop::parseDesktopOptions;

namespace {

// Puts a program name in front, as in a real argv. The pointers refer to the local strings, so
// args must not change once they are taken, and they end with this call, so the result must not
// keep them. Unlike main's argv, the array has no closing null pointer, so the parser has to go by
// the count.
desktop::ParseResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "orchardpop");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseDesktopOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(DesktopOptions, DefaultsArePortrait720x1280Windowed) {
    const auto r = parse({});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.frameWidth, 720);
    EXPECT_EQ(r.options.frameHeight, 1280);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.fixedStep);
    EXPECT_TRUE(r.options.rewardedFill);
    EXPECT_TRUE(r.options.screenshots.empty());
}

TEST(DesktopOptions, ParsesEveryOption) {
    // The position of --after matters: it belongs to the screenshot before it, so a.png is taken
    // at 2.5 s, while b.png has none and keeps 0.
    const auto r =
        parse({"--frame", "540x960", "--data-dir", "saves", "--demo", "--headless", "--screenshot", "a.png", "--after",
               "2.5", "--screenshot", "b.png", "--run-for", "9", "--exit-after-first-frame", "--no-rewarded-fill"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.frameWidth, 540);
    EXPECT_EQ(o.frameHeight, 960);
    EXPECT_TRUE(o.frameGiven);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fixedStep) << "a headless run steps the clock by fixed frames";
    EXPECT_TRUE(o.exitAfterFirstFrame);
    EXPECT_FALSE(o.rewardedFill);
    EXPECT_DOUBLE_EQ(o.runForSeconds, 9);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshots[0].afterSeconds, 2.5);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_DOUBLE_EQ(o.screenshots[1].afterSeconds, 0);
}

TEST(DesktopOptions, TheTourIsADemoWithAnEnd) {
    // Neither --demo nor --run-for is given, so both the demo flag and the time limit checked
    // below must come from --tour.
    const auto r = parse({"--headless", "--tour", "shots", "--leave-every", "4.5", "--report-saves"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.tourDir, "shots");
    EXPECT_TRUE(r.options.demo);
    EXPECT_DOUBLE_EQ(r.options.leaveEverySeconds, 4.5);
    EXPECT_TRUE(r.options.reportSaves);
    EXPECT_DOUBLE_EQ(r.options.runForSeconds, desktop::kLongestTourSeconds)
        << "ends with the round or at the latest then";
    // An explicit --run-for takes precedence over the limit that the tour would set.
    EXPECT_DOUBLE_EQ(parse({"--tour", "shots", "--run-for", "30"}).options.runForSeconds, 30);
}

TEST(DesktopOptions, HeadlessRunsAlwaysEnd) {
    // Nobody can close a headless run, so without other options it gets a default limit. An
    // explicit length replaces that default, and a screenshot removes it because the last picture
    // ends the run.
    EXPECT_DOUBLE_EQ(parse({"--headless"}).options.runForSeconds, desktop::kDefaultHeadlessSeconds);
    EXPECT_DOUBLE_EQ(parse({"--headless", "--run-for", "3"}).options.runForSeconds, 3);
    EXPECT_DOUBLE_EQ(parse({"--headless", "--screenshot", "a.png"}).options.runForSeconds, 0)
        << "ends after its last screenshot";
    EXPECT_DOUBLE_EQ(parse({}).options.runForSeconds, 0) << "a window runs until closed";
}

TEST(DesktopOptions, RejectsMalformedInput) {
    // Each entry breaks one rule: a missing or empty value, a frame size with a side missing,
    // zero, negative, too large or followed by stray letters, or a time that is no usable number.
    // "--after" fails alone because no screenshot precedes it. "nan" needs its own check, since
    // the standard number parsers accept it and comparisons with it are false.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame"},
        {"--frame", "720"},
        {"--frame", "x1280"},
        {"--frame", "720x"},
        {"--frame", "0x100"},
        {"--frame", "720x12a"},
        {"--frame", "-720x1280"},
        {"--frame", "99999x100"},
        {"--after", "1"},
        {"--screenshot"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--screenshot", "a.png", "--after", "soon"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--run-for", "nan"},
        {"--tour"},
        {"--tour", ""},
        {"--leave-every", "0"},
        {"--leave-every", "often"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const auto r = parse(args);
        EXPECT_FALSE(r.ok) << joined;
        // A refusal must also carry a message, so that the user learns why the program did not
        // start.
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(DesktopOptions, HelpIsRecognisedAndUsageNamesEveryOption) {
    EXPECT_TRUE(parse({"--help"}).options.showHelp);
    const std::string usage = desktop::desktopUsage("orchardpop");
    // This list is kept by hand and not taken from the parser, so a new option is checked against
    // the usage text only once it is added here.
    for (const char* option : {"--help", "--frame", "--data-dir", "--screenshot", "--after", "--demo", "--headless",
                               "--no-rewarded-fill", "--tour", "--leave-every", "--report-saves"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
