#pragma once

#include <string>

namespace desktop {

// What the desktop host answers for the phone's device queries.
class DeviceInfo {
public:
  // A stable per-machine identifier: a hash of the OS machine id (the raw
  // id is never handed out), or of the host name when there is none.
  static std::string deviceId();
  static std::string channel() { return "desktop"; }
  static std::string version();
  // 1 when a network interface other than loopback is up, else 0.
  static int networkState();
};

}  // namespace desktop
