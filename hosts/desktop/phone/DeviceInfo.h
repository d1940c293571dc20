#pragma once

#include <string>

namespace desktop {

// What the desktop host answers for the phone's device queries.
class DeviceInfo {
public:
    static constexpr const char* kPackageName = "com.korvane.orchardpop";

    // A stable per-installation identifier that does not disclose the OS
    // machine id (the same one the analytics queries report).
    static std::string deviceId();
    static std::string channel() { return "desktop"; }
    static std::string version();
    // 1 when a network interface other than loopback is up, else 0.
    static int networkState();
};

}  // namespace desktop
