/*
 * Answers the analytics queries with strings read from environment variables, system files and
 * system calls. Registration binds each answer to a method name in HostBridge, either as a value
 * fixed at that moment or as a function run anew for each query. A reading that fails yields an
 * empty string, which also tells the lookups with several sources to try the next one.
 */
#include "hosts/desktop/phone/DesktopAnalysisQueries.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

#include "engine/platform/HostBridge.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "game/data/MD5.h"

namespace desktop_analysis {

namespace {

// A missing file, an unreadable one and a blank first line all give "", so callers need only one
// test before falling back.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::string();
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
}

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

}  // namespace

LocaleParts splitLocaleName(const std::string& locale) {
    LocaleParts parts;
    // The encoding and modifier go first: "pt_BR.UTF-8" becomes "pt_BR", and "C.UTF-8" becomes
    // "C", which then counts as no locale. Without either mark the whole name is kept.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return parts;
    const size_t underscore = name.find('_');
    parts.language = name.substr(0, underscore);
    // A name without an underscore, such as "eo", sets the language and leaves the country empty.
    if (underscore != std::string::npos) parts.country = name.substr(underscore + 1);
    return parts;
}

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over like an unset one.
        if (const char* value = nonEmptyEnv(name)) return value;
    }
    return std::string();
}

std::string timeZoneName() {
    if (const char* tz = nonEmptyEnv("TZ")) return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
    std::string zone = firstLine("/etc/timezone");
    if (!zone.empty()) return zone;
    char target[PATH_MAX] = {};
    // readlink adds no terminator, so the string below is built from the returned length. It
    // returns -1 when the path is missing or is not a symbolic link.
    const ssize_t length = readlink("/etc/localtime", target, sizeof(target) - 1);
    if (length <= 0) return std::string();
    const std::string path(target, static_cast<size_t>(length));
    const std::string marker = "zoneinfo/";
    const size_t at = path.rfind(marker);
    // A target of "../usr/share/zoneinfo/Europe/Vienna" gives "Europe/Vienna".
    return at == std::string::npos ? std::string() : path.substr(at + marker.size());
}

std::string deviceId(const std::string& packageName) {
    std::string machine = firstLine("/etc/machine-id");
    if (machine.empty()) machine = firstLine("/var/lib/dbus/machine-id");
    if (machine.empty()) {
        char host[256] = {};
        // The host name is the last resort; an id built from it changes when the machine is
        // renamed.
        if (gethostname(host, sizeof(host) - 1) == 0) machine = host;
    }
    return MD5::hex(machine + ":" + packageName);
}

std::string osVersion() {
    utsname name{};
    if (uname(&name) != 0) return std::string();
    return std::string(name.sysname) + " " + name.release;
}

std::string phoneModel() { return firstLine("/sys/class/dmi/id/product_name"); }

std::string resolution(int width, int height) {
    if (width <= 0 || height <= 0) return std::string();
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace desktop_analysis

void registerDesktopAnalysisQueries(const DesktopAnalysisInfo& info) {
    using namespace desktop_analysis;
    const std::string className = kvAnalysisForAndroid::hostClassName();
    // className is borrowed only while registering. The stored function owns its copy of reading,
    // so it stays valid after this function returns.
    const auto answer = [&className](const char* method, std::function<std::string()> reading) {
        engine::HostBridge::registerNative(
            className, method, "()Ljava/lang/String;",
            [reading](const std::vector<engine::HostValue>&) { return engine::HostValue::fromString(reading()); });
    };
    const auto fixed = [&answer](const char* method, std::string value) { answer(method, [value] { return value; }); };

    // A supplied id is used as it is, which spares reading the machine id again.
    const std::string id = info.deviceId.empty() ? deviceId(info.packageName) : info.deviceId;
    fixed("getDeviceID", id);
    fixed("getDeviceIDType", "desktop");
    fixed("getPackageName", info.packageName);
    fixed("getVersion", info.version);
    fixed("getScreenResolution", resolution(info.screenWidth, info.screenHeight));
    answer("getAndroidVersion", osVersion);
    answer("getPhoneModel", phoneModel);
    // The environment is read again at each query, unlike the fixed answers above.
    answer("getCountry", [] { return splitLocaleName(localeFromEnvironment()).country; });
    answer("getLanguage", [] { return splitLocaleName(localeFromEnvironment()).language; });
    answer("getTimeZone", timeZoneName);
    for (const char* none : {"getOperator", "getAccess", "getIMSI", "getChannelID", "getChannelType"}) fixed(none, "");
}
