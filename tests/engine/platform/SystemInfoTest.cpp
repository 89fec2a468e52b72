/*
 * Checks the static answers of SystemInfo: parsing of locale names, language and region, the
 * internet and store delay settings, URL opening and the quit flag. Several answers come from an
 * environment variable until a setter is called; from then on the set value hides the variable.
 * These settings are shared by the whole process, so a test that reads the environment must do so
 * before it calls a setter, or clear the setting first.
 */
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Log.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::SystemInfo;
using engine::test::ScopedEnv;

namespace {

TEST(SystemInfo, LanguageAndRegionFromLocaleNames) {
    // Each row is locale, language, region. Both separators work, letter case is normalised, and
    // an encoding or @ modifier is cut off. A region may be two letters or three digits; a broken
    // one, as in de_D, leaves the language alone, while a broken language, as in d3_DE, takes the
    // region down with it.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"de_DE.UTF-8", "de", "DE"},
        {"ru_RU", "ru", "RU"},
        {"zh_TW.UTF-8", "zh", "TW"},
        {"zh-CN", "zh", "CN"},
        {"EN_us", "en", "US"},
        {"fil_PH.UTF-8", "fil", "PH"},
        {"es_419", "es", "419"},
        {"sr_RS@latin", "sr", "RS"},
        {"de", "de", ""},
        {"fr.UTF-8", "fr", ""},
        {"ca@valencia", "ca", ""},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"d3_DE", "", ""},
        {"_DE", "", ""},
        {"de_D", "de", ""},
    };
    for (const auto& [locale, language, region] : cases) {
        EXPECT_EQ(SystemInfo::LanguageFromLocale(locale), language) << locale;
        EXPECT_EQ(SystemInfo::RegionFromLocale(locale), region) << locale;
    }
}

TEST(SystemInfo, LanguageFollowsTheEnvironmentUnlessSet) {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    SystemInfo::SetLanguage("");
    EXPECT_EQ(SystemInfo::Language(), "en") << "nothing set";

    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemInfo::Language(), "ru");
    setenv("LC_MESSAGES", "de_AT.UTF-8", 1);
    EXPECT_EQ(SystemInfo::Language(), "de");
    EXPECT_EQ(SystemInfo::Region(), "AT");
    // C.UTF-8 yields no language, yet the search ends here: the answer is the default en, not the
    // de still held by LC_MESSAGES.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(SystemInfo::Language(), "en") << "LC_ALL wins, and C means the default";
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(SystemInfo::Language(), "de") << "an empty variable counts as unset";

    // The setter takes a whole locale name, so one call replaces both language and region.
    SystemInfo::SetLanguage("zh_TW");
    EXPECT_EQ(SystemInfo::Language(), "zh");
    EXPECT_EQ(SystemInfo::Region(), "TW");
    SystemInfo::SetLanguage("");
    EXPECT_EQ(SystemInfo::Language(), "de");
}

TEST(SystemInfo, InternetOnlyWhenAllowed) {
    {
        ScopedEnv env("QUORBEL_INTERNET", nullptr);
        EXPECT_FALSE(SystemInfo::InternetReachable());
    }
    {
        ScopedEnv env("QUORBEL_INTERNET", "0");
        EXPECT_FALSE(SystemInfo::InternetReachable());
    }
    {
        ScopedEnv env("QUORBEL_INTERNET", "1");
        EXPECT_TRUE(SystemInfo::InternetReachable());
        SystemInfo::SetInternetReachable(false);
        EXPECT_FALSE(SystemInfo::InternetReachable()) << "the setting wins";
        SystemInfo::SetInternetReachable(true);
        EXPECT_TRUE(SystemInfo::InternetReachable());
    }
}

TEST(SystemInfo, TheStandInStoreAnswersAtOnceUnlessToldHowManySecondsToWait) {
    const struct {
        const char* env;
        // Bad input gives 0: a negative number, text, a trailing unit as in 2s, and 99999, which
        // is dropped rather than cut down to a limit.
        double seconds;
    } cases[] = {{nullptr, 0}, {"2", 2}, {"0.5", 0.5}, {"-1", 0}, {"soon", 0}, {"2s", 0}, {"99999", 0}};
    for (const auto& c : cases) {
        ScopedEnv env("QUORBEL_STORE_DELAY", c.env);
        EXPECT_DOUBLE_EQ(SystemInfo::StoreAnswerDelay(), c.seconds) << (c.env ? c.env : "unset");
    }
    ScopedEnv env("QUORBEL_STORE_DELAY", "2");
    // An explicit 0 is a real setting and does not mean unset, so going back to the variable takes
    // ResetStoreAnswerDelay.
    SystemInfo::SetStoreAnswerDelay(0);
    EXPECT_DOUBLE_EQ(SystemInfo::StoreAnswerDelay(), 0) << "the setting wins";
    SystemInfo::ResetStoreAnswerDelay();
    EXPECT_DOUBLE_EQ(SystemInfo::StoreAnswerDelay(), 2);
}

TEST(SystemInfo, OpenURLInAHeadlessRunOnlyLogs) {
    SystemInfo::SetHeadless(true);
    ASSERT_TRUE(SystemInfo::IsHeadless());
    for (const char* url : {"https://quorbel.example/privacy", "HTTP://quorbel.example/a?b=c&d=e"}) {
        Log::Capture capture;
        EXPECT_TRUE(SystemInfo::OpenURL(url));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, std::string("Open URL : ") + url);
        EXPECT_TRUE(capture.Errors().empty());
    }
}

TEST(SystemInfo, OpenURLRefusesAnythingButWebAddresses) {
    // Refused before the headless check, so a windowed run would refuse them just the same.
    SystemInfo::SetHeadless(true);
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://host/x",
        "--help",
        "https://",
        "http:/host",
        "https://a b",
        "https://host/\nrm",
        "",
        "mailto:me@here",
        std::string("https://h\0x", 11),
    };
    for (const std::string& url : refused) {
        Log::Capture capture;
        EXPECT_FALSE(SystemInfo::OpenURL(url)) << url;
        EXPECT_EQ(capture.Errors().size(), 1u) << url;
        EXPECT_FALSE(capture.Contains("Open URL : ")) << url;
    }
}

TEST(SystemInfo, QuitRequestIsAFlag) {
    SystemInfo::ClearQuitRequest();
    EXPECT_FALSE(SystemInfo::QuitRequested());
    SystemInfo::RequestQuit();
    EXPECT_TRUE(SystemInfo::QuitRequested());
    // Asked twice because reading must not clear the flag.
    EXPECT_TRUE(SystemInfo::QuitRequested());
    SystemInfo::ClearQuitRequest();
    EXPECT_FALSE(SystemInfo::QuitRequested());
}

TEST(SystemInfo, FixedFacts) {
    EXPECT_EQ(SystemInfo::PlatformName(), "Linux");
    EXPECT_STREQ(SystemInfo::APPLICATION_IDENTIFIER, "com.quorbel.game");
}

} // namespace
