#pragma once

#include <string>
#include <string_view>

namespace kz {

enum class SystemLanguage { English, Russian, Other };

// The application as a whole: frame pacing, the platform, the system
// language, quitting and opening web addresses. One per process.
class Application {
public:
    // Frames per second the game aims at; -1 (the default) leaves it to the platform.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // Waits for the display's refresh before showing a frame.
    static bool vSync();
    static void setVSync(bool on);

    // Running on a phone. On a desktop KZ_MOBILE=1 in the environment pretends to be one.
    static bool isMobilePlatform();

    // The user's language from the environment: LANGUAGE, LC_ALL, LC_MESSAGES
    // and LANG in that order, the first that is set and not empty.
    static SystemLanguage systemLanguage();
    // The language a locale name stands for: "ru", "ru_RU.UTF-8" are Russian,
    // "en_GB", "C", "POSIX" and empty are English.
    static SystemLanguage languageOf(std::string_view locale);

    // Asks the game to end after the current frame.
    static void Quit();
    static bool quitRequested();

    // Opens an http:// or https:// address in the system browser, started
    // without a shell. Anything else (file:, javascript:, addresses with spaces
    // or control characters) is refused with a warning; false when refused.
    // Until the window shell allows the browser (setOpensBrowser), and always
    // with KZ_HEADLESS=1 or no display, the address is only recorded.
    static bool OpenURL(std::string_view url);
    // The address accepted last; empty when none was.
    static const std::string& lastOpenedUrl();
    static void setOpensBrowser(bool opens);

    // Back to the state of a fresh start (tests).
    static void reset();
};

}  // namespace kz
