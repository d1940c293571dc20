/*
 * Hands each input to the shared load-and-play routine as fuzz.xml.
 */
#include "fuzz/ProjectFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadAndPlay(data, size, "fuzz.xml");
    return 0;
}
