/*
 * Checks the answers the desktop host gives to the analytics client's profile queries. Two tests
 * call the helpers for locale names and screen sizes directly; the one between them registers the
 * queries and reads them back by name through getJavaString. That test changes LC_ALL and TZ for
 * the whole process and registers natives, so it has to undo both before other tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/HostBridge.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "hosts/desktop/phone/DesktopAnalysisQueries.h"

namespace {

TEST(DesktopAnalysisQueries, LocaleNamesSplitIntoLanguageAndCountry) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The encoding and the modifier are cut off, so "de_AT.UTF-8@euro" leaves "de" and "AT". C and
    // POSIX name no language, so both parts come back empty.
    const Case cases[] = {{"de_AT.UTF-8@euro", "de", "AT"},
                          {"en_US.UTF-8", "en", "US"},
                          {"fr", "fr", ""},
                          {"pt_BR", "pt", "BR"},
                          {"C.UTF-8", "", ""},
                          {"POSIX", "", ""},
                          {"", "", ""}};
    for (const Case& c : cases) {
        const desktop_analysis::LocaleParts parts = desktop_analysis::splitLocaleName(c.locale);
        EXPECT_EQ(parts.language, c.language) << c.locale;
        EXPECT_EQ(parts.country, c.country) << c.locale;
    }
}

TEST(DesktopAnalysisQueries, RegisteredQueriesAnswerFromTheEnvironment) {
    ::setenv("LC_ALL", "de_AT.UTF-8", 1);
    ::setenv("TZ", ":Europe/Vienna", 1);
    DesktopAnalysisInfo info;
    info.version = "1.2.3";
    info.screenWidth = 720;
    info.screenHeight = 1280;
    registerDesktopAnalysisQueries(info);

    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getLanguage"), "de");
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getCountry"), "AT");
    // The colon that starts the TZ value is not part of the answer.
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getTimeZone"), "Europe/Vienna");
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getPackageName"), "com.korvane.orchardpop");
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getVersion"), "1.2.3");
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getScreenResolution"), "720x1280");
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getIMSI"), "");
    // rfind with position 0 can only match at the start, so this is a prefix test; the rest
    // depends on the machine.
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getAndroidVersion").rfind("Linux ", 0), 0u);
    const std::string id = kvAnalysisForAndroid::getJavaString("getDeviceID");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, desktop_analysis::deviceId("com.korvane.orchardpop")) << "stable across calls";
    // Language changes are seen at the next query.
    ::setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(kvAnalysisForAndroid::getJavaString("getCountry"), "CA");

    ::unsetenv("LC_ALL");
    ::unsetenv("TZ");
    engine::HostBridge::clearNatives();
}

TEST(DesktopAnalysisQueries, UnknownScreenSizeGivesAnEmptyResolution) {
    // One unknown side is enough to empty the whole text, so "0x1280" is never reported.
    EXPECT_EQ(desktop_analysis::resolution(0, 1280), "");
    EXPECT_EQ(desktop_analysis::resolution(1080, 1920), "1080x1920");
}

}  // namespace
