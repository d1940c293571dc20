/*
 * Reads both figures from the kernel's status text, with getrusage as the fallback for the peak.
 */
#include "ProcessMemory.h"

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

namespace soak {

ProcessMemory ProcessMemory::now() {
    ProcessMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        long kib = 0;
        // A line such as "VmRSS: 5120 kB" gives the name with its colon and 5120; the unit is left
        // unread.
        fields >> name >> kib;
        if (name == "VmRSS:") memory.residentKiB = kib;
        if (name == "VmHWM:") memory.peakResidentKiB = kib;
    }
    if (memory.peakResidentKiB == 0) {
        // Without /proc the peak still comes from the kernel's accounting.
        struct rusage usage {};
        // Only the peak is filled in here; residentKiB keeps what the scan found.
        if (getrusage(RUSAGE_SELF, &usage) == 0) memory.peakResidentKiB = usage.ru_maxrss;
    }
    return memory;
}

}  // namespace soak
