#pragma once

#include <string>

namespace engine {

// Whether a resource name taken from a data file (an animation project's image
// display, a particle definition's texture) stays inside the resources folder:
// relative, non-empty, and without ".." components. Data files never get to name
// other files on the machine.
bool isContainedResourceName(const std::string& name);

}  // namespace engine
