// Property lists: any text is read or refused, never crashes.
#include "engine/platform/PlistReader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::silenceLogs();
    engine::PlistReader::readText(fuzzing::text(data, size), "fuzz.plist");
    return 0;
}
