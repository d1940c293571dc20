/*
 * Turns the text of an animation project into armature data. The first meaningful byte picks the
 * XML or the JSON reader, both fill the same ProjectElement tree, and ProjectBuilder makes
 * armatures from that tree. Reading and building report failure through one error string, which
 * loadText logs.
 */
#include "engine/armature/ProjectLoader.h"

#include <cstdint>

#include "engine/armature/ProjectBuilder.h"
#include "engine/armature/ProjectJsonReader.h"
#include "engine/armature/ProjectXmlReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Far deeper than any project needs; keeps a hostile file from exhausting the
// JSON reader's recursion.
constexpr int kMaxJsonNesting = 64;

// Counts open braces and brackets in one pass without recursing itself, so it has to run before
// readProjectJson. The 64th open level passes and the 65th fails. It does not check that closers
// match their openers.
bool jsonNestingWithinLimit(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. Brackets inside strings
            // are not counted: {"a":"[["} has depth 1.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonNesting) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

bool readTree(const std::string& text, ProjectElement& root, std::string& error) {
    // The three bytes of a UTF-8 byte order mark are skipped like blanks; with a mark, a newline
    // and then '<', first is 4. The readers still get the whole text.
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string::npos) {
        error = "the file is empty";
        return false;
    }
    if (text[first] == '<') return readProjectXml(text, root, error);
    if (text[first] == '{') {
        if (!jsonNestingWithinLimit(text)) {
            error = "JSON nested too deeply";
            return false;
        }
        return readProjectJson(text, root, error);
    }
    error = "neither XML nor JSON";
    return false;
}

}  // namespace

bool ProjectLoader::loadText(const std::string& text, const std::string& sourceName,
                             std::vector<ArmatureData>& armatures) {
    ProjectElement root;
    std::string error;
    std::vector<std::string> warnings;
    ProjectBuilder builder;
    // A failed read short-circuits the build, so error then holds the reader's reason. Warnings
    // are logged even when the build fails, ahead of the rejection.
    const bool ok = readTree(text, root, error) && builder.build(root, armatures, error, warnings);
    for (const std::string& warning : warnings) log("animation project %s: %s", sourceName.c_str(), warning.c_str());
    if (!ok) log("animation project %s rejected: %s", sourceName.c_str(), error.c_str());
    return ok;
}

bool ProjectLoader::loadFile(const std::string& filename, std::vector<ArmatureData>& armatures) {
    std::vector<uint8_t> bytes;
    // FileUtils logs the reason when the file cannot be read.
    if (!FileUtils::getInstance()->readFile(filename, bytes)) return false;
    return loadText(std::string(bytes.begin(), bytes.end()), filename, armatures);
}

}  // namespace engine
