// BMFont files (text form).
#include "engine/ui/BMFontConfiguration.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::silenceLogs();
    // The result is dropped, since refusing the text is as good an outcome as accepting it.
    engine::BMFontConfiguration::parse(fuzzing::text(data, size), "", "fuzz.fnt");
    return 0;
}
