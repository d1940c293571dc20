#pragma once

#include <string>

#include "engine/armature/ProjectElement.h"

namespace engine {

// Reads the JSON encoding of an animation project into an element tree. The plural
// JSON arrays ("armatures", "bones", "displays", "movements", "tracks", "keys") are
// listed under the singular names the XML encoding uses as tags.
bool readProjectJson(const std::string& text, ProjectElement& root, std::string& error);

}  // namespace engine
