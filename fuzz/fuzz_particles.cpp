// Particle definitions: a property list read as one.
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleConfigReader.h"
#include "engine/platform/PlistReader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::silenceLogs();
    std::unique_ptr<engine::PlistValue> root = engine::PlistReader::readText(fuzzing::text(data, size), "fuzz.plist");
    // Refused text gives no root, and dereferencing it below would crash the harness itself.
    if (!root) return 0;
    engine::ParticleConfig config;
    std::string error;
    // Both the outcome and the error text are ignored: a definition may be refused, but reading it
    // must not crash.
    engine::readParticleConfig(*root, config, error);
    return 0;
}
