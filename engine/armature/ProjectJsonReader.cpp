/*
 * Parses JSON text with JsonCpp and copies the document recursively into the element tree. Members
 * with a known plural name become child lists under the singular name, which is what the builder
 * looks up, and scalar members become text attributes. Errors in syntax or list structure end the
 * read at once, while a member of unusable type is only noted for the builder to judge.
 */
#include "engine/armature/ProjectJsonReader.h"

#include <json/json.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {

const char* singularListName(const std::string& member) {
    static const char* const kLists[][2] = {{"armatures", "armature"}, {"bones", "bone"},   {"displays", "display"},
                                            {"movements", "movement"}, {"tracks", "track"}, {"keys", "key"}};
    for (const auto& entry : kLists) {
        if (member == entry[0]) return entry[1];
    }
    return nullptr;
}

// Whole numbers in the 64-bit range keep all their digits; others get nine significant digits,
// enough to restore a float exactly, so 0.1 becomes "0.1".
std::string numberText(const Json::Value& value) {
    if (value.isInt64()) return std::to_string(value.asInt64());
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", value.asDouble());
    return buffer;
}

bool convert(const Json::Value& object, ProjectElement& out, std::string& error) {
    for (const std::string& member : object.getMemberNames()) {
        const Json::Value& value = object[member];
        if (const char* listName = singularListName(member)) {
            if (!value.isArray()) {
                error = "member \"" + member + "\" is not an array";
                return false;
            }
            auto& list = out.children[listName];
            for (const Json::Value& item : value) {
                if (!item.isObject()) {
                    error = "an element of \"" + member + "\" is not an object";
                    return false;
                }
                list.emplace_back();
                if (!convert(item, list.back(), error)) return false;
            }
        } else if (value.isBool()) {
            out.attributes[member] = value.asBool() ? "1" : "0";
        } else if (value.isNumeric()) {
            out.attributes[member] = numberText(value);
        } else if (value.isString()) {
            out.attributes[member] = value.asString();
        } else if (!value.isNull()) {
            // A null member leaves no trace and so counts as omitted; an object or array under an
            // unlisted name lands here, which matters only if the builder reads that name as a
            // number.
            out.malformedAttributes.push_back(member);
        }
    }
    return true;
}

}  // namespace

bool readProjectJson(const std::string& text, ProjectElement& root, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string parseErrors;
    if (!reader->parse(text.data(), text.data() + text.size(), &document, &parseErrors)) {
        error = "JSON error: " + parseErrors;
        // The reader reports on several lines; a log line must stay one line.
        for (char& c : error) {
            if (c == '\n') c = ' ';
        }
        while (!error.empty() && error.back() == ' ') error.pop_back();
        return false;
    }
    if (!document.isObject()) {
        error = "the JSON document is not an object";
        return false;
    }
    // Reset only after a successful parse, so a syntax error leaves `root` as it was, while a
    // failed conversion can leave it partly filled.
    root = ProjectElement{};
    return convert(document, root, error);
}

}  // namespace engine
