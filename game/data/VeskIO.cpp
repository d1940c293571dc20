/*
 * Passes text through veskSaveData on its way into the engine store and through veskParseData on
 * its way out.
 */
#include "game/data/VeskIO.h"

#include "engine/storage/UserDefault.h"
#include "game/data/Base64.h"

void VeskIO::saveDataByKeyValue(std::string key, std::string value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(key.c_str(), veskSaveData(value));
    store->flush();
}

std::string VeskIO::loadDataByKey(std::string key) {
    return veskParseData(engine::UserDefault::getInstance()->getStringForKey(key.c_str(), std::string()));
}

// The answer rests on the marker alone, not on saved values. Asking sets it, so a caller must keep
// a false result.
bool VeskIO::isHaveSaveFile() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(kFirstRunMarker, false)) return true;
    store->setBoolForKey(kFirstRunMarker, true);
    store->flush();
    return false;
}
