#include "game/data/SecurePrefs.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "game/data/Base64.h"
#include "game/data/MD5.h"

namespace {

SecurePrefs* g_shared = nullptr;

// Keys already reported by this instance: one line per key, as getters
// that re-read the store on every call would otherwise repeat it each frame.
std::set<std::string> g_reported;

// The value is never logged.
void reportUnreadable(const char* key, const char* why) {
    const std::string name = key != nullptr ? key : "";
    if (!g_reported.insert(name).second) return;
    engine::log("SecurePrefs: the stored value of \"%s\" %s; it reads as the default", name.c_str(), why);
}

// Both layers of a stored text, each of them whole Base64.
bool decodeStored(const std::string& text, std::string& decoded) {
    std::string inner;
    return engine::base64::decodeStrict(text, inner) && engine::base64::decodeStrict(inner, decoded);
}

// The game uses a fixed set of keys, and a save digests 103 of them: the
// digests are kept rather than made again on every access. The reference
// holds until the next call.
const std::string& digestOf(const char* key) {
    static std::unordered_map<std::string, std::string> digests;
    const std::string name = key != nullptr ? key : "";
    auto found = digests.find(name);
    if (found != digests.end()) return found->second;
    if (digests.size() >= 4096) digests.clear();  // only a caller making up keys gets here
    return digests.emplace(name, MD5::hex(name)).first->second;
}

enum class IntText { Number, NoNumber, OutOfRange };

// The leading decimal number of `text`, as atoi reads it, without atoi's
// undefined result for a number beyond the int range.
IntText parseLeadingInt(const std::string& text, int& value) {
    const char* start = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    const char* digits = start + (*start == '+' || *start == '-' ? 1 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return IntText::NoNumber;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(start, &end, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return IntText::OutOfRange;
    value = static_cast<int>(parsed);
    return IntText::Number;
}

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
    g_reported.clear();
}

bool SecurePrefs::init() { return true; }

std::string SecurePrefs::storedKey(const char* key) { return digestOf(key); }

std::string SecurePrefs::storedText(const std::string& value) { return Base64Encode(Base64Encode(value)); }

std::string SecurePrefs::decodedText(const std::string& text) { return Base64Decode(Base64Decode(text)); }

bool SecurePrefs::readEntry(const char* key, std::string& text) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string stored = storedKey(key);
    if (!store->hasKey(stored.c_str())) return false;
    if (decodeStored(store->getStringForKey(stored.c_str()), text)) return true;
    reportUnreadable(key, "is not Base64");
    return false;
}

std::string SecurePrefs::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string text;
    return readEntry(key, text) ? text : defaultValue;
}

std::string SecurePrefs::getStringForKey(const char* key) { return getStringForKey(key, std::string()); }

bool SecurePrefs::getBoolForKey(const char* key, bool defaultValue) {
    std::string text;
    return readEntry(key, text) ? text == "true" : defaultValue;
}

bool SecurePrefs::getBoolForKey(const char* key) { return getBoolForKey(key, false); }

int SecurePrefs::getIntegerForKey(const char* key, int defaultValue) {
    std::string text;
    if (!readEntry(key, text)) return defaultValue;
    int value = 0;
    switch (parseLeadingInt(text, value)) {
        case IntText::Number:
            return value;
        case IntText::NoNumber:
            return 0;  // as atoi reads a text without a number
        case IntText::OutOfRange:
            break;
    }
    reportUnreadable(key, "is a number outside the int range");
    return defaultValue;
}

int SecurePrefs::getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }

double SecurePrefs::getDoubleForKey(const char* key, double defaultValue) {
    // Returning the default directly keeps every digit (the "%f" form has
    // six decimals).
    std::string text;
    if (!readEntry(key, text)) return defaultValue;
    return std::strtod(text.c_str(), nullptr);
}

double SecurePrefs::getDoubleForKey(const char* key) { return getDoubleForKey(key, 0.0); }

float SecurePrefs::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

float SecurePrefs::getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }

void SecurePrefs::setStringForKey(const char* key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(digestOf(key), storedText(value));
}

void SecurePrefs::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void SecurePrefs::setIntegerForKey(const char* key, int value) { setStringForKey(key, textOfInt(value)); }

void SecurePrefs::setDoubleForKey(const char* key, double value) { setStringForKey(key, textOfDouble(value)); }

void SecurePrefs::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }

void SecurePrefs::flush() { engine::UserDefault::getInstance()->flush(); }

std::string SecurePrefs::getXMLFilePath() { return engine::UserDefault::getInstance()->getXMLFilePath(); }

bool SecurePrefs::isXMLFileExist() { return engine::UserDefault::getInstance()->isXMLFileExist(); }
