#pragma once
// A retained key -> value dictionary read from a property-list file whose
// root is a <dict>, e.g. the game's table of tip texts.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/PlistValue.h"

namespace engine {

class Dictionary : public Ref {
public:
    // Autoreleased; null (with one log line) when the file is missing,
    // malformed or its root is not a dictionary.
    static Dictionary* createWithContentsOfFile(const std::string& filename);
    static Dictionary* create();

    size_t count() const { return root_.dict().size(); }
    bool hasKey(const std::string& key) const { return root_.find(key) != nullptr; }
    std::vector<std::string> allKeys() const;
    // The text of a string (or number) value; "" for a missing key or a
    // container, so a missing tip shows as an empty line.
    std::string valueForKey(const std::string& key) const;
    // Any value, or null.
    const PlistValue* objectForKey(const std::string& key) const { return root_.find(key); }
    void setObject(const std::string& key, PlistValue value);

private:
    Dictionary() : root_(PlistValue::makeDict()) {}

    PlistValue root_;
};

}  // namespace engine
