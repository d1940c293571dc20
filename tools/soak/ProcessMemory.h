#pragma once
// This process's memory as the kernel counts it: resident now (VmRSS) and
// the peak resident so far (VmHWM), in KiB; 0 when not readable.
namespace soak {

struct ProcessMemory {
    long residentKiB = 0;
    long peakResidentKiB = 0;

    static ProcessMemory now();
};

}  // namespace soak
