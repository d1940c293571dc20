/*
 * Wraps a property-list dictionary in a reference-counted object with lookups by key. Loading
 * reads the file, insists on a dictionary at the top and moves the parsed tree into a new object,
 * so nothing is copied.
 */
#include "engine/platform/Dictionary.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"

namespace engine {

Dictionary* Dictionary::create() { return initAndAutorelease(new Dictionary(), nothingToInit); }

Dictionary* Dictionary::createWithContentsOfFile(const std::string& filename) {
    std::unique_ptr<PlistValue> root = PlistReader::readFile(filename);
    if (!root) {
        return nullptr;
    }
    if (!root->isDict()) {
        // Only the wrong root type is logged here; a failed read returns null above without a
        // second line.
        log("Dictionary: %s: the top value is not a <dict>", filename.c_str());
        return nullptr;
    }
    Dictionary* dictionary = create();
    dictionary->root_ = std::move(*root);
    return dictionary;
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : root_.dict()) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string Dictionary::valueForKey(const std::string& key) const {
    const PlistValue* value = root_.find(key);
    if (value == nullptr || value->isDict() || value->isArray()) {
        return std::string();
    }
    return value->asString();
}

// Replaces the value if the key is already present.
void Dictionary::setObject(const std::string& key, PlistValue value) { root_.dict()[key] = std::move(value); }

}  // namespace engine
