/*
 * Answers device queries straight from the operating system. The identifier runs from machineId
 * through a fixed prefix and fnv1a into hex text, while the network state comes from a walk over
 * the interface list. Nothing is kept between calls.
 */
#include "hosts/desktop/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace desktop {
namespace {

uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string machineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) return id;
  }
  // The zero fill and the spare last byte keep the name terminated even when it is cut.
  char host[256] = {};
  if (gethostname(host, sizeof(host) - 1) == 0) return host;
  return "unknown";
}

}  // namespace

std::string DeviceInfo::deviceId() {
  // Sixteen zero-padded hex digits for 64 bits, plus the terminating null.
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx",
                static_cast<unsigned long long>(fnv1a("orchardpop-device:" + machineId())));
  return text;
}

std::string DeviceInfo::version() {
#ifdef ORCHARDPOP_VERSION
  return ORCHARDPOP_VERSION;
#else
  return "0";
#endif
}

int DeviceInfo::networkState() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int state = 0;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && entry->ifa_addr != nullptr) {
      state = 1;
      // Breaks rather than returns, so that the list is still freed.
      break;
    }
  }
  freeifaddrs(list);
  return state;
}

}  // namespace desktop
