/*
 * Checks the application object's launch result, its global instance and its choice of language. A
 * small subclass supplies a fixed launch result and counts launches, so run can be exercised
 * without a real game. Language is tested in two stages: first the mapping from code to language
 * alone, then where the current code is taken from. The last test changes the process environment
 * and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"

using engine::Application;
using engine::LanguageType;

namespace {

class CountingApp : public Application {
public:
    explicit CountingApp(bool launchResult) : _launchResult(launchResult) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        return _launchResult;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;

private:
    bool _launchResult;
};

TEST(ApplicationTest, RunLaunchesOnceAndReportsTheOutcome) {
    CountingApp ok(true);
    EXPECT_EQ(Application::getInstance(), &ok);
    EXPECT_EQ(ok.run(), 0);
    EXPECT_EQ(ok.launches, 1);
    {
        // Creating a second application replaces the global instance, and destroying it leaves
        // null instead of going back to the first, which is still alive.
        CountingApp failing(false);
        EXPECT_EQ(failing.run(), 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);  // the last one created was destroyed
}

TEST(ApplicationTest, LanguageCodesMapToLanguagesWithChineseAsOne) {
    struct Case {
        const char* code;
        LanguageType expected;
    };
    // Case and whatever follows the language part do not matter, so "ZH-tw" and "zh_CN.UTF-8" both
    // give Chinese. Unknown and empty codes fall back to English.
    const Case cases[] = {
        {"zh", LanguageType::CHINESE},     {"zh_CN.UTF-8", LanguageType::CHINESE},
        {"ZH-tw", LanguageType::CHINESE},  {"en_US.UTF-8", LanguageType::ENGLISH},
        {"fr_FR", LanguageType::FRENCH},   {"de", LanguageType::GERMAN},
        {"ja_JP", LanguageType::JAPANESE}, {"C", LanguageType::ENGLISH},
        {"POSIX", LanguageType::ENGLISH},  {"", LanguageType::ENGLISH},
        {"zzz", LanguageType::ENGLISH},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::languageFromCode(c.code), c.expected) << c.code;
    EXPECT_EQ(static_cast<int>(LanguageType::CHINESE), 1);
}

TEST(ApplicationTest, CurrentLanguageComesFromTheHostElseTheEnvironment) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The values are copied because changing the environment may invalidate the pointers from
    // getenv. Afterwards those pointers only tell whether a variable was set.
    const std::string savedValues[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    CountingApp app(true);

    // Cleared so that settings of the machine running the test cannot override LANG.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::CHINESE);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);  // LC_ALL wins over LANG
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::FRENCH);
    app.setCurrentLanguageCode("zh");  // what a phone host reports wins over the environment
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::CHINESE);

    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that was not set is removed again, not left as an empty string. The checks
        // above use EXPECT, so a failed one still reaches this loop.
        if (saved[i])
            setenv(names[i], savedValues[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
