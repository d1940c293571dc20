/*
 * Looks up attributes and child lists by name, with absence reported as null or as an empty list.
 */
#include "engine/armature/ProjectElement.h"

namespace engine {

const std::string* ProjectElement::attribute(std::string_view name) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

const std::vector<ProjectElement>& ProjectElement::list(std::string_view name) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<ProjectElement> kEmpty;
    auto it = children.find(name);
    return it == children.end() ? kEmpty : it->second;
}

}  // namespace engine
