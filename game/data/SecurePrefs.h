#pragma once
// The game's preference store over the engine's key/value store. Each key
// is stored as the lowercase hex MD5 of its text, and each value as the
// Base64 of the Base64 of its text form, so saved values cannot be read or
// searched for at a glance. A missing key reads as the caller's default.
//
// Text forms: strings as they are; bools "true"/"false" (true exactly when
// the text is "true"); ints as "%d" (read as atoi does: the leading number,
// 0 when none); doubles as "%f" (read with strtod, 0.0 when none); floats
// are written and read as doubles.
//
// A stored text that cannot be read (either layer not whole Base64, an int
// beyond the int range) reads as the caller's default, with one log line
// naming the key, never the value.
//
// Writes are not flushed; call flush() where a value must reach the disk
// at once. Writes made while a Batch lives form one transaction of the
// store: a later start sees all of them or none. Game thread only.
#include <string>

#include "engine/storage/UserDefault.h"

class SecurePrefs {
public:
    // The single instance, created on first use.
    static SecurePrefs* sharedUserDefault();
    // Deletes the instance; the next sharedUserDefault() makes a new one.
    static void purgeSharedUserDefault();

    virtual ~SecurePrefs() = default;
    virtual bool init();

    std::string getStringForKey(const char* key, const std::string& defaultValue);
    std::string getStringForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    bool getBoolForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    int getIntegerForKey(const char* key);
    double getDoubleForKey(const char* key, double defaultValue);
    double getDoubleForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    float getFloatForKey(const char* key);

    void setStringForKey(const char* key, const std::string& value);
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setDoubleForKey(const char* key, double value);
    void setFloatForKey(const char* key, float value);

    void flush();
    struct Batch : engine::UserDefault::Batch {
        Batch() : engine::UserDefault::Batch(engine::UserDefault::getInstance()) {}
    };
    std::string getXMLFilePath();
    bool isXMLFileExist();

    // The engine-store key and text under which a logical entry is kept.
    static std::string storedKey(const char* key);
    static std::string storedText(const std::string& value);
    static std::string decodedText(const std::string& text);

private:
    SecurePrefs() = default;
    // The decoded text of an entry; false when it is missing or unreadable.
    bool readEntry(const char* key, std::string& text);
};
