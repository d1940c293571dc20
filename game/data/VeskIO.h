#pragma once
// Save base of the analytics classes: values are stored Base64-encoded under
// their plain keys in the engine store, and every save is flushed. The
// codec it uses (veskSaveData / veskParseData) comes with this header.
#include <string>

#include "game/data/Base64.h"

class VeskIO {
public:
    void saveDataByKeyValue(std::string key, std::string value);
    // The decoded value, or an empty string when the key is missing.
    std::string loadDataByKey(std::string key);
    // False exactly once per installation (the first call ever), true after.
    bool isHaveSaveFile();

    // The engine store's own boolean that marks a first run.
    static constexpr const char* kFirstRunMarker = "icon@2x";
};
