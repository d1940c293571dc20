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

void AnalyticsProtection::save(VeskIO&, const std::string& key, const std::string& value, bool protect) {
    // Written through like every other value, without a sync of its own: a
    // disk sync per record cost the game thread milliseconds a frame. The
    // store's write-through already survives a crash of the process; the
    // next flush (a best score, going to the background) makes it durable.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (protect) {
        // The form VeskIO::saveDataByKeyValue stores, without its flush.
        store->setStringForKey(MD5::hex(key), veskSaveData(simple_encode(value)));
    } else {
        store->setStringForKey(key, value);
    }
}

std::string AnalyticsProtection::load(VeskIO& io, const std::string& key, bool protect) {
    if (protect) return simple_decode(io.loadDataByKey(MD5::hex(key)));
    return engine::UserDefault::getInstance()->getStringForKey(key.c_str(), "");
}
