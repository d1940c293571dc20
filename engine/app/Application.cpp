/*
 * Keeps the most recently constructed application object as the process-wide instance and turns
 * its launch callback into an exit code. The device language comes from the code the host has set,
 * or else from the environment, and both go through the same two-letter lookup.
 */
#include "engine/app/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* s_instance = nullptr;

struct LanguageCode {
    const char* code;
    LanguageType language;
};

constexpr LanguageCode kLanguages[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},
    {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},     {"ja", LanguageType::JAPANESE},
    {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
};
}  // namespace

Application* Application::getInstance() { return s_instance; }

Application::Application() {
    if (s_instance) log("Application: a second application object replaces the first");
    s_instance = this;
}

// An object that has been replaced leaves the pointer alone, so destroying it does not unregister
// its successor.
Application::~Application() {
    if (s_instance == this) s_instance = nullptr;
}

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

// Compares at most two leading letters, lower-cased: "zh_CN.UTF-8" stops at the underscore and
// gives "zh", while "C" gives "c", matches no entry and falls back to English.
LanguageType Application::languageFromCode(const std::string& code) {
    std::string prefix;
    for (char ch : code) {
        if (!std::isalpha(static_cast<unsigned char>(ch)) || prefix.size() == 2) break;
        prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const LanguageCode& entry : kLanguages)
        if (prefix == entry.code) return entry.language;
    return LanguageType::ENGLISH;
}

LanguageType Application::getCurrentLanguage() const {
    if (!languageCode_.empty()) return languageFromCode(languageCode_);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even if its language is unknown: LC_ALL=C gives
        // English although LANG may be fr_FR.
        if (value && *value) return languageFromCode(value);
    }
    return LanguageType::ENGLISH;
}

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

}  // namespace engine
