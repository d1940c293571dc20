#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Encoding-neutral tree of an animation project: each element has named scalar
// attributes (kept as text) and named lists of child elements. The XML and JSON
// readers both produce it, so a single builder turns either encoding into the model.
struct ProjectElement {
    // Transparent comparison: lookups by a literal name make no string.
    std::map<std::string, std::string, std::less<>> attributes;
    // Attributes whose JSON value was neither a number, a string nor a boolean.
    std::vector<std::string> malformedAttributes;
    std::map<std::string, std::vector<ProjectElement>, std::less<>> children;

    const std::string* attribute(std::string_view name) const;
    const std::vector<ProjectElement>& list(std::string_view name) const;
};

}  // namespace engine
