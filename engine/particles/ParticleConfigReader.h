#pragma once

#include <string>

#include "engine/particles/ParticleConfig.h"
#include "engine/platform/PlistValue.h"

namespace engine {

// Reads the keys of a particle definition from its root dictionary. False with
// `error` set when the definition cannot be used.
bool readParticleConfig(const PlistValue& root, ParticleConfig& out, std::string& error);

}  // namespace engine
