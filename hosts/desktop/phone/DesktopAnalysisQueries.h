#pragma once
// The desktop program's answers to the host's analytics queries (the static
// String methods of com/korvane/DeviceUtil/AnalysisUtil), taken from the
// operating system. What a desktop has no notion of (operator, IMSI,
// distribution channel, network access type) is answered with "".
#include <string>

struct DesktopAnalysisInfo {
    std::string packageName = "com.korvane.orchardpop";
    std::string version;   // the program's version, e.g. "1.0.0"
    std::string deviceId;  // "" = desktop_analysis::deviceId(packageName)
    int screenWidth = 0;   // pixels of the window's frame buffer; 0 = unknown
    int screenHeight = 0;
};

// Registers every query with engine::HostBridge's native registry. Calling
// it again replaces the earlier answers (after a window resize, say).
void registerDesktopAnalysisQueries(const DesktopAnalysisInfo& info);

// The OS readings behind the queries, exposed for tests. Each takes the
// environment as it is at the call.
namespace desktop_analysis {

// Language and country of a POSIX locale name such as "de_AT.UTF-8@euro":
// {"de", "AT"}; "C", "POSIX" and "" give {"", ""}.
struct LocaleParts {
    std::string language;
    std::string country;
};
LocaleParts splitLocaleName(const std::string& locale);
// The locale of messages: LC_ALL, then LC_MESSAGES, then LANG.
std::string localeFromEnvironment();

// An IANA zone name: $TZ (without a leading ':'), then /etc/timezone, then
// the target of /etc/localtime below a "zoneinfo/" folder; "" when unknown.
std::string timeZoneName();

// A stable identifier of this installation that does not disclose the
// machine's own id: the MD5 of the machine id joined with the package name.
std::string deviceId(const std::string& packageName);

std::string osVersion();                        // e.g. "Linux 6.1.0-18-amd64"
std::string phoneModel();                       // the DMI product name, "" when unreadable
std::string resolution(int width, int height);  // "720x1280", "" when unknown

}  // namespace desktop_analysis
