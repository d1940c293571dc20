#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Encoding-neutral tree of an animation project: each element has named scalar
// attributes (kept as text) and named lists of child elements. The XML and JSON
// readers both produce it, so a single builder turns either encoding into the model.
struct ProjectElement {
  std::map<std::string, std::string> attributes;
  // Attributes whose JSON value was neither a number, a string nor a boolean.
  std::vector<std::string> malformedAttributes;
  std::map<std::string, std::vector<ProjectElement>> children;

  const std::string* attribute(const std::string& name) const;
  const std::vector<ProjectElement>& list(const std::string& name) const;
};

}  // namespace engine
