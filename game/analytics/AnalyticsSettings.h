#pragma once
// The analytics deployment settings: the data server's base address, the
// signing key shared with it and the signature separator. They come from
// the build (CMake cache variables ORCHARDPOP_ANALYTICS_URL, _KEY and
// _SEPARATOR); environment variables of the same names override them, which
// is how the desktop program and the tests point the client elsewhere.
// None of these values is ever logged, shown or stored.
#include <string>

struct AnalyticsSettings {
    std::string serverUrl;
    std::string signingKey;
    std::string separator;

    // Build values with the environment's overrides, read at each call.
    static AnalyticsSettings current();

    // An address the client may post to: empty (nothing is sent) or
    // starting with http:// or https://.
    static bool isUsableUrl(const std::string& url);
};
