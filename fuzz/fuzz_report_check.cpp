// The analytics receiver's check of a posted report.
#include "fuzz/FuzzInput.h"
#include "ReportVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ReportVerifier verifier("k3y5ecr7", "~sep~!");
    const ReportCheck check = verifier.check(fuzzing::text(data, size));
    if (check.accepted) fuzzing::require(!check.compact.empty());
    return 0;
}
