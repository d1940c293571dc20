/*
 * Supplies the device answers from the build's version macro, the shared analytics id and the
 * system's list of network interfaces.
 */
#include "hosts/desktop/phone/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "hosts/desktop/phone/DesktopAnalysisQueries.h"

namespace desktop {

std::string DeviceInfo::deviceId() { return desktop_analysis::deviceId(kPackageName); }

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
        // An interface must be enabled, running and have an address entry; the first match settles
        // the answer.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && entry->ifa_addr != nullptr) {
            state = 1;
            break;
        }
    }
    // The early break also arrives here, so the list is freed whether or not an interface matched.
    freeifaddrs(list);
    return state;
}

}  // namespace desktop
