// Base64 in both modes and the scrambler: decoding never crashes, strict
// decoding agrees with lenient decoding on what it accepts, and encoding
// round-trips.
#include "engine/base/Base64.h"
#include "fuzz/FuzzInput.h"
#include "game/data/SecurePrefs.h"
#include "game/data/simpleEncode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzing::text(data, size);
    const std::string lenient = engine::base64::decodeLenient(input);
    std::string strict;
    if (engine::base64::decodeStrict(input, strict)) fuzzing::require(strict == lenient);
    fuzzing::require(engine::base64::decodeLenient(engine::base64::encode(input)) == input);
    std::string back;
    fuzzing::require(engine::base64::decodeStrict(engine::base64::encode(input), back) && back == input);
    SecurePrefs::decodedText(input);
    fuzzing::require(simple_decode(simple_encode(input)) == input);
    return 0;
}
