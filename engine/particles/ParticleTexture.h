#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

// Finds a particle definition's texture: a file next to the definition, then a sprite
// frame of that name, then a file under the resources root. False with one log line
// when none is usable.
bool findParticleTexture(const std::string& plistFile, const std::string& textureName, RefPtr<Texture2D>& texture,
                         TexturedQuadSource& source);

}  // namespace engine
