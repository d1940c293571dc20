/*
 * Turns an XML property list into a tree of PlistValue. readFile() loads the bytes and passes them
 * to readText(), which parses the XML, checks the root and gives the first element below it to a
 * TreeBuilder. The builder picks a conversion by tag name and recurses through dictionaries and
 * arrays. One bad value gives up the whole document: the reason travels up to a single log line
 * and the caller gets null, not a partial tree.
 */
#include "engine/platform/PlistReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Deeper documents are refused rather than recursed into.
constexpr int kMaxDepth = 128;

// True for "" as well, which lets a number end right at the end of its text.
bool isBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') {
            return false;
        }
    }
    return true;
}

// The end pointer shows how much was read: " 42\n" gives 42, while "", "42px" and "4 2" are
// refused and leave out untouched.
bool parseInteger(const char* text, int64_t& out) {
    // strtoll does not reset errno, so an old ERANGE would make a good number fail. The check is
    // needed because an overflowing number comes back clamped to the type's limit.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || !isBlank(end)) {
        return false;
    }
    out = value;
    return true;
}

// Uses the same end check as parseInteger(): "1.5\n" and "1e3" pass, "1.5x" does not.
bool parseReal(const char* text, double& out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || !isBlank(end)) {
        return false;
    }
    out = value;
    return true;
}

// Property lists wrap their data in lines; the Base64 itself must be whole.
bool decodeData(const char* text, std::vector<uint8_t>& out) {
    std::string digits;
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') digits += *text;
    }
    std::string bytes;
    if (!base64::decodeStrict(digits, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Builds one document. error_ is not cleared between builds, so a second document needs a new
// builder.
class TreeBuilder {
public:
    bool build(const pugi::xml_node& node, PlistValue& out, int depth) {
        // The top value has depth 0 and each level adds one, so depth 128 is still accepted and
        // 129 is refused.
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        const std::string name = node.name();
        if (name == "dict") return buildDict(node, out, depth);
        if (name == "array") return buildArray(node, out, depth);
        if (name == "string") {
            // child_value() gives the text of the first text child, or "" when there is none, so
            // an empty <string/> is a valid empty string, whereas an empty <integer/> or <real/>
            // fails below.
            out = PlistValue::makeString(node.child_value());
            return true;
        }
        if (name == "date") {
            out = PlistValue::makeDate(node.child_value());
            return true;
        }
        if (name == "integer") {
            int64_t number = 0;
            if (!parseInteger(node.child_value(), number)) {
                return fail("bad <integer> \"" + std::string(node.child_value()) + "\"");
            }
            out = PlistValue::makeInteger(number);
            return true;
        }
        if (name == "real") {
            double number = 0;
            if (!parseReal(node.child_value(), number)) {
                return fail("bad <real> \"" + std::string(node.child_value()) + "\"");
            }
            out = PlistValue::makeReal(number);
            return true;
        }
        if (name == "true" || name == "false") {
            out = PlistValue::makeBoolean(name == "true");
            return true;
        }
        if (name == "data") {
            std::vector<uint8_t> bytes;
            if (!decodeData(node.child_value(), bytes)) {
                return fail("bad base64 in <data>");
            }
            out = PlistValue::makeData(std::move(bytes));
            return true;
        }
        return fail("unknown element <" + name + ">");
    }

    const std::string& error() const { return error_; }

private:
    bool buildDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        pugi::xml_node child = node.first_child();
        while (child) {
            // Text between the elements is passed over; a <dict> holding just a line break has one
            // such node and comes out empty.
            if (child.type() != pugi::node_element) {
                child = child.next_sibling();
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                return fail("<dict> holds <" + std::string(child.name()) + "> where a <key> belongs");
            }
            std::string key = child.child_value();
            pugi::xml_node value = child.next_sibling();
            // The next element counts as the value whatever its name. In <key>a</key><key>b</key>
            // the second key is taken as the value of a, and build() refuses it as an unknown
            // element.
            while (value && value.type() != pugi::node_element) {
                value = value.next_sibling();
            }
            if (!value) {
                return fail("key \"" + key + "\" has no value");
            }
            PlistValue item;
            // The reason is already stored at the point of failure, so the levels above just pass
            // false on.
            if (!build(value, item, depth + 1)) {
                return false;
            }
            // A repeated key replaces the earlier value.
            out.dict()[key] = std::move(item);
            // Goes on after the value, so each round uses up one whole pair.
            child = value.next_sibling();
        }
        return true;
    }

    bool buildArray(const pugi::xml_node& node, PlistValue& out, int depth) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            PlistValue item;
            if (!build(child, item, depth + 1)) {
                return false;
            }
            // Added after its build has succeeded, in document order.
            out.array().push_back(std::move(item));
        }
        return true;
    }

    // Keeps the first reason and returns false, so a caller can report and leave in one statement.
    bool fail(const std::string& reason) {
        if (error_.empty()) {
            error_ = reason;
        }
        return false;
    }

    std::string error_;
};

}  // namespace

std::unique_ptr<PlistValue> PlistReader::readFile(const std::string& filename) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->readFile(filename, bytes)) {
        return nullptr;
    }
    // The name serves just to label the log lines.
    return readText(std::string(bytes.begin(), bytes.end()), filename);
}

std::unique_ptr<PlistValue> PlistReader::readText(const std::string& text, const std::string& sourceName) {
    pugi::xml_document document;
    // By default pugixml drops text made up of whitespace alone. The extra flag keeps it where it
    // is an element's sole content, so <string> </string> stays a single space and does not become
    // "".
    pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        log("Plist: %s: not well-formed XML (%s at byte %ld)", sourceName.c_str(), parsed.description(),
            static_cast<long>(parsed.offset));
        return nullptr;
    }
    pugi::xml_node root = document.document_element();
    // name() of a missing node is "", not null, so the comparison works without a root too.
    if (std::strcmp(root.name(), "plist") != 0) {
        log("Plist: %s: the root element is <%s>, not <plist>", sourceName.c_str(), root.name());
        return nullptr;
    }
    // Takes the first element and skips text before it; further elements beside it are ignored.
    pugi::xml_node top = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!top) {
        log("Plist: %s: <plist> is empty", sourceName.c_str());
        return nullptr;
    }
    auto value = std::make_unique<PlistValue>();
    TreeBuilder builder;
    if (!builder.build(top, *value, 0)) {
        log("Plist: %s: %s", sourceName.c_str(), builder.error().c_str());
        return nullptr;
    }
    return value;
}

}  // namespace engine
