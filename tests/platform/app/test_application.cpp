/*
 * Exercises the application-wide settings and queries: frame pacing, the quit request, the mobile
 * flag, the system language and opening web addresses. These are static calls, so the fixture
 * resets the globals before each of its tests, while EnvVar objects set up the environment that
 * the language and headless checks read. Opening an address is judged by the return value, the
 * last recorded address and the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/application.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "tests/support/env_var.h"

namespace kz {
namespace {

using test::EnvVar;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
};

TEST_F(ApplicationTest, FramePacingKeepsWhatTheGameAsksFor) {
    EXPECT_EQ(Application::targetFrameRate(), -1) << "the platform's own rate by default";
    Application::setTargetFrameRate(120);
    Application::setVSync(false);
    EXPECT_EQ(Application::targetFrameRate(), 120);
    EXPECT_FALSE(Application::vSync());
    // Zero is not kept as a rate: it reads back as -1, the same as the default.
    Application::setTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, QuitIsARequestTheShellActsOn) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ApplicationTest, TheMobileFlagCanBePretendedOnADesktop) {
    {
        EnvVar mobile("KZ_MOBILE", "1");
        EXPECT_TRUE(Application::isMobilePlatform());
    }
    EnvVar desktop("KZ_MOBILE", nullptr);
    EXPECT_FALSE(Application::isMobilePlatform());
}

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

// The first entry of a colon-separated list decides, so ru:en_US is Russian and en:ru is English.
// Letter case and whatever follows the language code make no difference. A named language other
// than these two maps to Other, while C and POSIX count as English.
TEST(ApplicationLanguage, LocaleNamesMapToLanguages) {
    const LocaleCase cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian}, {"ru", SystemLanguage::Russian},
        {"RU_ru", SystemLanguage::Russian},       {"ru:en_US", SystemLanguage::Russian},
        {"en_GB.UTF-8", SystemLanguage::English}, {"en:ru", SystemLanguage::English},
        {"C", SystemLanguage::English},           {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},       {"", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::Other},   {"uk_UA", SystemLanguage::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::languageOf(c.locale), c.language) << c.locale;
}

TEST(ApplicationLanguage, TheFirstSetVariableDecidesInTheGettextOrder) {
    // The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. With the first unset and the second empty,
    // LC_MESSAGES gives Russian although LANG says English.
    EnvVar language("LANGUAGE", nullptr);
    EnvVar all("LC_ALL", "");
    EnvVar messages("LC_MESSAGES", "ru_RU.UTF-8");
    EnvVar lang("LANG", "en_US.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian) << "an empty LC_ALL is skipped";
    {
        EnvVar first("LANGUAGE", "en");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    }
    EnvVar noMessages("LC_MESSAGES", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    EnvVar noLang("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English) << "nothing set: English";
}

TEST_F(ApplicationTest, WebAddressesAreAcceptedAndRecordedWithoutABrowserInTests) {
    LogCapture log;
    for (const char* url :
         {"https://example.com/channel", "http://example.com", "HTTPS://Example.com/a?b=c&d=%20"}) {
        // True means that the address was accepted, not that a browser started; the log line
        // checked below tells the difference.
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_EQ(Application::lastOpenedUrl(), url);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_TRUE(log.contains("not opened"));
}

TEST_F(ApplicationTest, EverythingButWebAddressesIsRefusedWithAWarning) {
    {
        LogCapture quiet;
        // Leaves a known address on record, so the last check can show that the refusals did not
        // replace it.
        Application::OpenURL("https://example.com/first");
    }
    // Besides other schemes, the list covers a missing host, missing slashes, leading and inner
    // spaces, control characters and letters outside ASCII. Each address gets its own log capture,
    // so the count of one warning is per address.
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "ftp://example.com",
          "mailto:someone@example.com", "https://", "https:///etc/passwd", "http:example.com",
          "https://example.com/a b", "https://example.com/\n--new-window", "-https://x.y",
          " https://example.com", "https://example.com/\x7f", "https://пример.рф", ""}) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << url;
        EXPECT_TRUE(log.contains("OpenURL refused")) << url;
    }
    EXPECT_EQ(Application::lastOpenedUrl(), "https://example.com/first")
        << "a refused address is not recorded";
}

TEST_F(ApplicationTest, TheRefusalLineNeverCarriesControlCharacters) {
    LogCapture log;
    Application::OpenURL("javascript:x\nwarning app: forged line");
    // front() on an empty list is undefined, so the test must stop here if nothing was logged.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().message.find('\n'), std::string::npos);
}

TEST_F(ApplicationTest, HeadlessRunsNeverStartABrowserEvenWhenAllowed) {
    EnvVar headless("KZ_HEADLESS", "1");
    // Permission is given on purpose: the headless variable outranks it, and the address is still
    // accepted.
    Application::setOpensBrowser(true);
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.contains("not opened"));
}

}  // namespace
}  // namespace kz
