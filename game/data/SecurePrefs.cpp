#include "game/data/SecurePrefs.h"

#include <cstdio>
#include <cstdlib>

#include "engine/storage/UserDefault.h"
#include "game/data/Base64.h"
#include "game/data/MD5.h"

namespace {

SecurePrefs* g_shared = nullptr;

std::string textOfInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string textOfDouble(double value) {
    // "%f" of a huge double runs to over 300 digits.
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

}  // namespace

SecurePrefs* SecurePrefs::sharedUserDefault() {
    if (g_shared == nullptr) {
        SecurePrefs* created = new SecurePrefs();
        if (!created->init()) {
            delete created;
            return nullptr;
        }
        g_shared = created;
    }
    return g_shared;
}

void SecurePrefs::purgeSharedUserDefault() {
    delete g_shared;
    g_shared = nullptr;
}

bool SecurePrefs::init() { return true; }

std::string SecurePrefs::storedKey(const char* key) { return MD5::hex(key != nullptr ? key : ""); }

std::string SecurePrefs::storedText(const std::string& value) { return Base64Encode(Base64Encode(value)); }

std::string SecurePrefs::decodedText(const std::string& text) { return Base64Decode(Base64Decode(text)); }

std::string SecurePrefs::getStringForKey(const char* key, const std::string& defaultValue) {
    return decodedText(
        engine::UserDefault::getInstance()->getStringForKey(storedKey(key).c_str(), storedText(defaultValue)));
}

std::string SecurePrefs::getStringForKey(const char* key) { return getStringForKey(key, std::string()); }

bool SecurePrefs::getBoolForKey(const char* key, bool defaultValue) {
    return getStringForKey(key, defaultValue ? "true" : "false") == "true";
}

bool SecurePrefs::getBoolForKey(const char* key) { return getBoolForKey(key, false); }

int SecurePrefs::getIntegerForKey(const char* key, int defaultValue) {
    return std::atoi(getStringForKey(key, textOfInt(defaultValue)).c_str());
}

int SecurePrefs::getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }

double SecurePrefs::getDoubleForKey(const char* key, double defaultValue) {
    // The default goes through the stored form only when the key is missing;
    // returning it directly keeps every digit (the "%f" form has six decimals).
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::string stored = storedKey(key);
    if (!store->hasKey(stored.c_str())) return defaultValue;
    return std::strtod(decodedText(store->getStringForKey(stored.c_str())).c_str(), nullptr);
}

double SecurePrefs::getDoubleForKey(const char* key) { return getDoubleForKey(key, 0.0); }

float SecurePrefs::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

float SecurePrefs::getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }

void SecurePrefs::setStringForKey(const char* key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(storedKey(key).c_str(), storedText(value));
}

void SecurePrefs::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void SecurePrefs::setIntegerForKey(const char* key, int value) { setStringForKey(key, textOfInt(value)); }

void SecurePrefs::setDoubleForKey(const char* key, double value) { setStringForKey(key, textOfDouble(value)); }

void SecurePrefs::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }

void SecurePrefs::flush() { engine::UserDefault::getInstance()->flush(); }

std::string SecurePrefs::getXMLFilePath() { return engine::UserDefault::getInstance()->getXMLFilePath(); }

bool SecurePrefs::isXMLFileExist() { return engine::UserDefault::getInstance()->isXMLFileExist(); }
