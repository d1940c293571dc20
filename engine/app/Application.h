#pragma once
// The application object the host creates and drives. The game derives from
// it and fills in the three lifecycle callbacks.
#include <string>

namespace engine {

// Device language codes (Chinese = 1).
enum class LanguageType {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    RUSSIAN = 6,
    KOREAN = 7,
    JAPANESE = 8,
    HUNGARIAN = 9,
    PORTUGUESE = 10,
    ARABIC = 11,
};

class Application {
public:
    // The single live instance (set by the constructor), or nullptr.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once by run(); false means the start failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: 0 when applicationDidFinishLaunching
    // succeeded, 1 otherwise. The host then drives Director::mainLoop.
    virtual int run();

    // The device language. The host may set it (a phone reports its locale);
    // otherwise LC_ALL, LC_MESSAGES or LANG of the environment, English if
    // none is set or known.
    virtual LanguageType getCurrentLanguage() const;
    void setCurrentLanguageCode(const std::string& isoCode) { languageCode_ = isoCode; }
    // Maps an ISO 639-1 code or a locale name ("zh_CN.UTF-8") to a language.
    static LanguageType languageFromCode(const std::string& code);

    void setAnimationInterval(double seconds);

private:
    std::string languageCode_;
};

}  // namespace engine
