#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game asks of the operating system: language, platform, network, the browser and
// the request to quit. Any thread may call.
class SystemInfo {
public:
    // Identifier of the application (bundle id).
    static constexpr const char* APPLICATION_IDENTIFIER = "com.quorbel.game";

    // Lowercase ISO 639 language code ("de"): the --lang setting if given, else the first
    // set of LC_ALL, LC_MESSAGES and LANG. "en" for the C/POSIX locale or when nothing is set.
    static std::string Language();
    // Uppercase region code of the same locale ("TW" for zh_TW.UTF-8), empty if none.
    static std::string Region();
    // Overrides the system locale (--lang): a code such as "ru" or a locale such as
    // "zh_TW.UTF-8". Empty goes back to the environment.
    static void SetLanguage(const std::string& locale);
    // The language code of a locale name ("de_DE.UTF-8" -> "de"); empty if it has none.
    static std::string LanguageFromLocale(std::string_view locale);
    // The region code of a locale name ("pt_BR" -> "BR"); empty if it has none.
    static std::string RegionFromLocale(std::string_view locale);

    // Name of the operating system family: "Linux".
    static std::string PlatformName();

    // Whether the game may treat the internet as reachable. False unless set here or the
    // environment has QUORBEL_INTERNET=1; the setter wins over the environment.
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);

    // Whether the desktop's stand-in store completes the purchases it is asked for. True unless
    // set here or the environment has QUORBEL_STORE_PURCHASES=fail; the setter wins over the
    // environment.
    static bool StorePurchasesComplete();
    static void SetStorePurchasesComplete(bool complete);
    // Back to the environment's choice.
    static void ResetStorePurchasesComplete();
    // Seconds of the clock (Clock) that the desktop's stand-in store takes to answer a purchase, as
    // a slow store does: 0 (at once) unless set here or the environment has QUORBEL_STORE_DELAY=S
    // with S a number of seconds from 0 to 3600; the setter wins over the environment.
    static double StoreAnswerDelay();
    static void SetStoreAnswerDelay(double seconds);
    static void ResetStoreAnswerDelay();

    // Headless runs open no windows and launch no programs.
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // Opens an http or https address in the desktop's browser (xdg-open, started without a
    // shell) and logs "Open URL : <url>"; a headless run only logs. Other addresses are
    // refused with one error line. True if the address was accepted.
    static bool OpenURL(std::string_view url);

    // Asks the main loop to end after the current frame.
    static void RequestQuit();
    // True once RequestQuit was called (until ClearQuitRequest).
    static bool QuitRequested();
    // Forgets a quit request (tests, restarting the loop).
    static void ClearQuitRequest();
};

}  // namespace engine
