#pragma once

#include <string>

#include "engine/armature/ProjectElement.h"

namespace engine {

// Reads the XML encoding of an animation project (<project> root) into an element
// tree; child elements are listed under their tag name.
bool readProjectXml(const std::string& text, ProjectElement& root, std::string& error);

}  // namespace engine
