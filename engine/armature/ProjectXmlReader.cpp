/*
 * Parses XML with pugixml and copies the document into the format-neutral ProjectElement tree.
 * readProjectXml checks syntax and the root tag first, then convert walks the nodes recursively.
 */
#include "engine/armature/ProjectXmlReader.h"

#include <pugixml.hpp>

namespace engine {
namespace {

void convert(const pugi::xml_node& node, ProjectElement& out) {
    for (const pugi::xml_attribute& attr : node.attributes()) {
        out.attributes[attr.name()] = attr.value();
    }
    for (const pugi::xml_node& child : node.children()) {
        // Text, comments and other non-element nodes are dropped; only attributes and child
        // elements carry data.
        if (child.type() != pugi::node_element) continue;
        auto& list = out.children[child.name()];
        list.emplace_back();
        // The recursion adds only to the new child's own lists, so the reference from back() stays
        // valid.
        convert(child, list.back());
    }
}

}  // namespace

bool readProjectXml(const std::string& text, ProjectElement& root, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = std::string("XML error at offset ") + std::to_string(result.offset) + ": " + result.description();
        return false;
    }
    const pugi::xml_node project = doc.document_element();
    if (std::string(project.name()) != "project") {
        error = std::string("root element is <") + project.name() + ">, expected <project>";
        return false;
    }
    // Cleared because convert adds to what is there. Both error returns come earlier and leave the
    // caller's root untouched.
    root = ProjectElement{};
    convert(project, root);
    return true;
}

}  // namespace engine
