/*
 * Keeps the process-wide settings in one State object that the accessors read and write and
 * reset() replaces whole. Outside Android, the platform and the language come from environment
 * variables, read afresh at each call. An address given to OpenURL is checked, then recorded, and
 * reaches a spawned xdg-open only when the browser is allowed, the run is not headless and a
 * display is named in the environment.
 */
#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/globals.h"
#include "platform/core/log.h"

extern char** environ;

namespace kz {

namespace {

// The initial values here are also what reset() restores, so a new setting needs its fresh-start
// value as its initializer.
struct State {
    int targetFrameRate = -1;
    bool vSync = true;
    bool quitRequested = false;
    bool opensBrowser = false;
    std::string lastOpenedUrl;
};
State gState;
// The constant exists only to make the registration run during static initialization.
const bool kStateReset = registerGlobalReset(&Application::reset);

// Longer addresses are not links anyone meant to open.
constexpr size_t kMaxUrlLength = 8192;

// Unset and empty variables both give an empty view. The view points into the environment itself,
// so it must not be kept across a change to that variable.
std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               // tolower is defined only for unsigned char values and EOF, so a negative char has
               // to be cast first.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Only web pages: another scheme could open a local file or run script.
bool isWebAddress(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    // Index of the first character after the scheme, where the host begins.
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Printable ASCII only (non-ASCII must be percent-encoded), and a host.
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
    return printable && rest < url.size() && url[rest] != '/';
}

bool hasDisplay() {
    return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
}

// Openers started so far and not yet collected. They usually exit at once;
// collecting them at the next call keeps none lingering, and only our own are waited for.
std::vector<pid_t> gOpeners;

void reapOpeners() {
    // With WNOHANG, waitpid gives 0 while the child still runs. The pid (now collected) and -1
    // (nothing to wait for) both drop the entry.
    std::erase_if(gOpeners, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool spawnOpener(const std::string& url) {
    reapOpeners();
    // An argument list, never a shell: nothing in the address is interpreted.
    std::string program = "xdg-open";
    // argv wants writable characters, so the address is copied; both strings must outlive the
    // spawn call.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc) below.
    // Zero means only that the process was created, not that a page opened.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::warning("app", "OpenURL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    gOpeners.push_back(pid);
    return true;
}

}  // namespace

int Application::targetFrameRate() {
    return gState.targetFrameRate;
}

void Application::setTargetFrameRate(int framesPerSecond) {
    gState.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool Application::vSync() {
    return gState.vSync;
}

void Application::setVSync(bool on) {
    gState.vSync = on;
}

bool Application::isMobilePlatform() {
#if defined(__ANDROID__)
    return true;
#else
    return env("KZ_MOBILE") == "1";
#endif
}

SystemLanguage Application::languageOf(std::string_view locale) {
    // LANGUAGE lists preferences, "ru:en": the first one counts.
    locale = locale.substr(0, locale.find(':'));
    if (startsWithNoCase(locale, "ru")) return SystemLanguage::Russian;
    // "C" is compared whole and "C." as a prefix, so "C.UTF-8" is English while "cs_CZ" falls
    // through to Other.
    if (locale.empty() || locale == "C" || locale == "POSIX" || startsWithNoCase(locale, "en") ||
        startsWithNoCase(locale, "C."))
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage Application::systemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string_view v = env(name); !v.empty()) return languageOf(v);
    return SystemLanguage::English;
}

void Application::Quit() {
    gState.quitRequested = true;
}

bool Application::quitRequested() {
    return gState.quitRequested;
}

bool Application::OpenURL(std::string_view url) {
    if (!isWebAddress(url)) {
        std::string shown(url.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::warning("app", "OpenURL refused \"" + shown + "\": only http:// and https:// addresses open");
        return false;
    }
    // Recorded before the browser is considered, so lastOpenedUrl() also reports addresses that
    // were accepted but not opened.
    gState.lastOpenedUrl = std::string(url);
    if (!gState.opensBrowser || env("KZ_HEADLESS") == "1" || !hasDisplay()) {
        Log::info("app", "OpenURL " + gState.lastOpenedUrl + " (not opened: no browser in this run)");
        return true;
    }
    Log::info("app", "OpenURL " + gState.lastOpenedUrl);
    // False here means that xdg-open could not be started; the address stays recorded.
    return spawnOpener(gState.lastOpenedUrl);
}

const std::string& Application::lastOpenedUrl() {
    return gState.lastOpenedUrl;
}

void Application::setOpensBrowser(bool opens) {
    gState.opensBrowser = opens;
}

void Application::reset() {
    // gOpeners lies outside State, so openers still running remain listed and are collected at a
    // later spawn.
    gState = State{};
}

}  // namespace kz
