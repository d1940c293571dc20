#include "game/analytics/AnalyticsProtection.h"

#include "engine/storage/UserDefault.h"
#include "game/data/Base64.h"
#include "game/data/MD5.h"
#include "game/data/VeskIO.h"
#include "game/data/simpleEncode.h"

std::string AnalyticsProtection::encodeValue(const std::string& text, bool protect) {
    return protect ? Base64Encode(simple_encode(text)) : text;
}

std::string AnalyticsProtection::encodeKey(const std::string& text, bool protect) {
    return protect ? Base64Encode(MD5::hex(simple_encode(text))) : text;
}

void AnalyticsProtection::save(VeskIO& io, const std::string& key, const std::string& value, bool protect) {
    if (protect) {
        io.saveDataByKeyValue(MD5::hex(key), simple_encode(value));
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(key.c_str(), value);
    store->flush();
}

std::string AnalyticsProtection::load(VeskIO& io, const std::string& key, bool protect) {
    if (protect) return simple_decode(io.loadDataByKey(MD5::hex(key)));
    return engine::UserDefault::getInstance()->getStringForKey(key.c_str(), "");
}
