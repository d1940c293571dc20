/*
 * Gathers the deployment settings afresh at each call, the environment taking precedence over the
 * build macros, and checks the form of a server address.
 */
#include "game/analytics/AnalyticsSettings.h"

#include <cstdlib>

#ifndef ORCHARDPOP_ANALYTICS_URL
#define ORCHARDPOP_ANALYTICS_URL ""
#endif
#ifndef ORCHARDPOP_ANALYTICS_KEY
#define ORCHARDPOP_ANALYTICS_KEY ""
#endif
#ifndef ORCHARDPOP_ANALYTICS_SEPARATOR
#define ORCHARDPOP_ANALYTICS_SEPARATOR ""
#endif

namespace {

std::string setting(const char* variable, const char* built) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty still overrides the build value.
    return value ? std::string(value) : std::string(built);
}

}  // namespace

AnalyticsSettings AnalyticsSettings::current() {
    AnalyticsSettings settings;
    settings.serverUrl = setting("ORCHARDPOP_ANALYTICS_URL", ORCHARDPOP_ANALYTICS_URL);
    settings.signingKey = setting("ORCHARDPOP_ANALYTICS_KEY", ORCHARDPOP_ANALYTICS_KEY);
    settings.separator = setting("ORCHARDPOP_ANALYTICS_SEPARATOR", ORCHARDPOP_ANALYTICS_SEPARATOR);
    return settings;
}

bool AnalyticsSettings::isUsableUrl(const std::string& url) {
    // Searching backwards from position 0 can match only at the start; the comparison is
    // case-sensitive.
    return url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
