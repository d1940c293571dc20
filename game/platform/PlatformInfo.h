#pragma once
// The game's only road to the Java host activity: each operation calls one
// static method of the host's main activity class, answers a small question
// from the engine, or applies the result of a rewarded advert to the game
// data. Stateless; every call is made on the game thread.
#include <string>

class PlatformInfo {
public:
    // Adverts: interstitial, banner and rewarded video.
    static void askAd();
    static void showAd();
    static void showBannerAd();
    static void hideBannerAd();
    static void loadAwardAd();
    static void showAwardAd();

    // Asks the host to leave the game; returns the host's answer.
    static std::string mobileexitgame();

    // Device queries. A method the host lacks gives "" (or -1).
    static std::string getDeviceID();
    static std::string getChannel();
    static std::string getVersion();
    static std::string getJavaString(const std::string& methodName);
    static int getNetworkState();

    // Opens `url` in the host; a null address opens the maker's web page.
    static void jump2Url(const char* url);

    // "zh" when the device language is Chinese, otherwise "en".
    static std::string getLanguage();

    // The new-player gift: 5 diamonds and the gift marked as taken.
    static void get10stars();
    static void buy10stars();

    // Results of a rewarded advert, reported by the host.
    static void successAwardAd();
    static void failureAwardAd();

    // The host class in JNI form, built afresh for each call.
    static std::string hostClassName();
    // The maker's web page (a build setting).
    static const char* makerPageUrl();

    static constexpr int kGiftDiamonds = 5;
    static constexpr int kAwardDiamonds = 50;
};
