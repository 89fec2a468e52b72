/*
 * Compares the HUD's number and countdown texts with tables of expected strings. The fixture
 * creates a real LocalizationManager on a temporary preference store, and CheckAllLanguages
 * changes its language and runs a formatter over a table, once for German and once for each other
 * id. The formatters look the language up through the static instance, so a separate test without
 * the fixture covers the case where there is none. Much of the tables is about edges: the limits
 * of the types, negative values, NaN and infinity.
 */
#include "hud/HUDManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::PreferenceStore;
using engine::Scene;

namespace {

// Every id that is not German writes English separators, the display-only "automatic" one included.
constexpr int kNonGermanIds[] = {
    LocalizationManager::ENGLISH,
    LocalizationManager::RUSSIAN,
    LocalizationManager::AUTOMATIC,
    LocalizationManager::CHINESE_SIMPLIFIED,
    LocalizationManager::CHINESE_TRADITIONAL,
};

// A case and its text in German and in every other language.
template <typename T>
struct Case {
    T value;
    const char* german;
    const char* other;
};

// Owns the preference store and the localization object for one test. The static store pointer and
// the static instance are shared by the whole process, so both have to be put back.
class HUDManagerNumberTextTest : public engine::test::TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        Scene::Get().Clear();
        // Created after the base has set up the temporary folder, and handed over before the
        // manager exists, so the manager finds this store from its creation on.
        prefs = std::make_unique<PreferenceStore>("prefs.json");
        LocalizationManager::preferenceStore = prefs.get();
        Scene::Get().BeginCreationBatch();
        localization = Scene::Get().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        Scene::Get().EndCreationBatch();
        // Changing the language through localization affects the formatters only if it is the very
        // instance they ask.
        ASSERT_EQ(LocalizationManager::instance, localization);
    }
    void TearDown() override {
        // The manager goes first, while its store is still alive. The pointer is then cleared,
        // because the store itself dies with the fixture.
        Scene::Get().Clear();
        LocalizationManager::preferenceStore = nullptr;
        TempDataFolderTest::TearDown();
    }

    // Runs format over every case in German and in each other language.
    template <typename T, typename Format, size_t N>
    void CheckAllLanguages(const Case<T> (&cases)[N], Format format) {
        // Every case is formatted six times, once in German and once for each of the five other
        // ids. The language is set anew before the calls it applies to, so nothing depends on the
        // order of the cases.
        for (const Case<T>& c : cases) {
            localization->currentLanguageID = LocalizationManager::GERMAN;
            EXPECT_EQ(format(c.value), c.german) << "German, " << c.value;
            for (const int id : kNonGermanIds) {
                localization->currentLanguageID = id;
                EXPECT_EQ(format(c.value), c.other) << "language " << id << ", " << c.value;
            }
        }
    }

    std::unique_ptr<PreferenceStore> prefs;
    LocalizationManager* localization = nullptr;
};

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
// Its absolute value does not fit into int64_t, so a formatter that simply negated the number
// would overflow. kIntMin has the same property for int.
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// --- numbers ---

TEST_F(HUDManagerNumberTextTest, NumberTextGroupsInThreesUpToThreeSeparators) {
    // At most three separators are written: the last nine digits are split into threes, and what
    // is left stands in front. The largest value therefore keeps ten digits together, 9223372036.
    const Case<int64_t> cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1.000", "1,000"},
        {12345, "12.345", "12,345"},
        {999999, "999.999", "999,999"},
        {1000000, "1.000.000", "1,000,000"},
        {1234567, "1.234.567", "1,234,567"},
        {999999999, "999.999.999", "999,999,999"},
        {1000000000, "1.000.000.000", "1,000,000,000"},
        {999999999999, "999.999.999.999", "999,999,999,999"},
        // From 13 digits on the leading digits stay together in front of the first separator.
        {1000000000000, "1000.000.000.000", "1000,000,000,000"},
        {1234567890123, "1234.567.890.123", "1234,567,890,123"},
        {kInt64Max, "9223372036.854.775.807", "9223372036,854,775,807"},
        // Negative numbers are grouped like their absolute value.
        {-1, "-1", "-1"},
        {-123, "-123", "-123"},
        {-1234, "-1.234", "-1,234"},
        {-1000000, "-1.000.000", "-1,000,000"},
        {-1234567890123, "-1234.567.890.123", "-1234,567,890,123"},
        {kInt64Min, "-9223372036.854.775.808", "-9223372036,854,775,808"},
    };
    CheckAllLanguages(cases, HUDManager::GetNumberText);
}

TEST_F(HUDManagerNumberTextTest, OneDigitIsCutNotRounded) {
    // The value times ten loses its fraction: 2.56 gives 25.6, then 25, shown as 2.5. NaN and the
    // infinities are shown as zero.
    const Case<float> cases[] = {
        {0, "0,0", "0.0"},
        {3, "3,0", "3.0"},
        {2.56f, "2,5", "2.5"},
        {0.99f, "0,9", "0.9"},
        // 9.95 is just below 9.95 in single precision: cut to 9.9, not rounded to 10.0.
        {9.95f, "9,9", "9.9"},
        {1234.5f, "1234,5", "1234.5"},
        {1e10f, "10000000000,0", "10000000000.0"},
        // Negative values: the sign in front of the cut absolute value; no sign on a shown zero.
        {-2.56f, "-2,5", "-2.5"},
        {-3, "-3,0", "-3.0"},
        {-0.04f, "0,0", "0.0"},
        {-0.0f, "0,0", "0.0"},
        {kNaN, "0,0", "0.0"},
        {kInfinity, "0,0", "0.0"},
        {-kInfinity, "0,0", "0.0"},
    };
    CheckAllLanguages(cases, HUDManager::GetNumberText1Digit);
}

TEST_F(HUDManagerNumberTextTest, TwoDigitsAreCutNotRounded) {
    // The product with 100 has to be taken in single precision. 12345.67f is really
    // 12345.669921875; in float the product rounds to 1234567 and shows .67, while a double
    // product would be cut to .66. In 2.999 the cut does show: 299.9 becomes 299.
    const Case<float> cases[] = {
        {0, "0,00", "0.00"},
        {1.5f, "1,50", "1.50"},
        {0.07f, "0,07", "0.07"},
        {0.1f, "0,10", "0.10"},
        {2.999f, "2,99", "2.99"},
        {12345.67f, "12345,67", "12345.67"},
        // Far beyond 2^23 a float has no fraction, and × 100 overflows near the top of its range.
        {1e10f, "10000000000,00", "10000000000.00"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440,00",
         "340282346638528859811704183484516925440.00"},
        {-1.5f, "-1,50", "-1.50"},
        {-0.07f, "-0,07", "-0.07"},
        {-0.001f, "0,00", "0.00"},
        {kNaN, "0,00", "0.00"},
    };
    CheckAllLanguages(cases, HUDManager::GetNumberText2Digits);
}

TEST_F(HUDManagerNumberTextTest, HundredthsAreShownWithTwoDigits) {
    // The input is a whole number of hundredths, so 1234 splits into 12 and 34, and 5 needs a
    // leading zero in its fraction. For -5 the whole part is 0 and carries no sign, so the minus
    // has to be written separately.
    const Case<int> cases[] = {
        {0, "0,00", "0.00"},
        {5, "0,05", "0.05"},
        {50, "0,50", "0.50"},
        {100, "1,00", "1.00"},
        {1234, "12,34", "12.34"},
        {123456, "1234,56", "1234.56"},
        {kIntMax, "21474836,47", "21474836.47"},
        {-5, "-0,05", "-0.05"},
        {-1234, "-12,34", "-12.34"},
        {kIntMin, "-21474836,48", "-21474836.48"},
    };
    CheckAllLanguages(cases, HUDManager::GetNumberText2Digits100);
}

TEST_F(HUDManagerNumberTextTest, ALanguageChangeAppliesToTheNextCall) {
    // The same numbers are formatted before and after each change, so a separator kept from an
    // earlier call would show.
    localization->currentLanguageID = LocalizationManager::ENGLISH;
    EXPECT_EQ(HUDManager::GetNumberText(1234567), "1,234,567");
    EXPECT_EQ(HUDManager::GetNumberText2Digits(1.5f), "1.50");
    localization->currentLanguageID = LocalizationManager::GERMAN;
    EXPECT_EQ(HUDManager::GetNumberText(1234567), "1.234.567");
    EXPECT_EQ(HUDManager::GetNumberText1Digit(2.56f), "2,5");
    EXPECT_EQ(HUDManager::GetNumberText2Digits(1.5f), "1,50");
    EXPECT_EQ(HUDManager::GetNumberText2Digits100(1234), "12,34");
    localization->currentLanguageID = LocalizationManager::RUSSIAN;
    EXPECT_EQ(HUDManager::GetNumberText(1234567), "1,234,567");
    EXPECT_EQ(HUDManager::GetNumberText2Digits100(1234), "12.34");
}

// A plain TEST without the fixture, so that no manager is created.
TEST(HUDManagerNumberTextWithoutLocalization, EnglishSeparatorsApply) {
    // Clearing the scene removes a manager left by an earlier test; the check below makes sure of
    // it before the formatters are called.
    Scene::Get().Clear();
    ASSERT_EQ(LocalizationManager::instance, nullptr);
    EXPECT_EQ(HUDManager::GetNumberText(1234567), "1,234,567");
    EXPECT_EQ(HUDManager::GetNumberText1Digit(2.56f), "2.5");
    EXPECT_EQ(HUDManager::GetNumberText2Digits(0.07f), "0.07");
    EXPECT_EQ(HUDManager::GetNumberText2Digits100(1234), "12.34");
}

// --- countdowns ---

TEST_F(HUDManagerNumberTextTest, CountdownIsMinutesAndSecondsFloored) {
    // Fractions are dropped before the split: 119.99 becomes 119 seconds and shows 1:59, never
    // 2:00 or 1:60. Seconds are padded to two digits, minutes are not.
    const Case<float> cases[] = {
        {0, "0:00", "0:00"},
        {0.99f, "0:00", "0:00"},
        {9, "0:09", "0:09"},
        {10, "0:10", "0:10"},
        {59, "0:59", "0:59"},
        {59.9f, "0:59", "0:59"},
        {60, "1:00", "1:00"},
        {61, "1:01", "1:01"},
        {119.99f, "1:59", "1:59"},
        {3599, "59:59", "59:59"},
        // Minutes are not bounded.
        {3600, "60:00", "60:00"},
        {4500, "75:00", "75:00"},
        {86400, "1440:00", "1440:00"},
        // A countdown that has run past its end shows zero.
        {-0.5f, "0:00", "0:00"},
        {-61, "0:00", "0:00"},
        {kNaN, "0:00", "0:00"},
    };
    CheckAllLanguages(cases, HUDManager::CountdownToString);
}

TEST_F(HUDManagerNumberTextTest, LongCountdownAddsHoursFromOneHourOn) {
    // Minutes are padded once an hour stands in front of them: 3725 is 1 * 3600 + 2 * 60 + 5 and
    // shows 1:02:05, while 65 shows 1:05. 3599.99 stays below the hour because it is cut first.
    const Case<float> cases[] = {
        {0, "0:00", "0:00"},
        {5, "0:05", "0:05"},
        {59, "0:59", "0:59"},
        {60, "1:00", "1:00"},
        {65, "1:05", "1:05"},
        {119.99f, "1:59", "1:59"},
        {3599, "59:59", "59:59"},
        {3599.99f, "59:59", "59:59"},
        {3600, "1:00:00", "1:00:00"},
        {3725, "1:02:05", "1:02:05"},
        {4199, "1:09:59", "1:09:59"},
        {36000, "10:00:00", "10:00:00"},
        // Days stay hours.
        {86400, "24:00:00", "24:00:00"},
        {90000, "25:00:00", "25:00:00"},
        {176461, "49:01:01", "49:01:01"},
        {-1, "0:00", "0:00"},
        {kNaN, "0:00", "0:00"},
    };
    CheckAllLanguages(cases, HUDManager::CountdownToLongString);
}

TEST(HUDManagerCountdownRange, HugeTimesStillGiveAText) {
    // Both texts stand for the same 999999984306749440 seconds, which is 1e18 in single precision:
    // times beyond it are limited to that value before they become whole seconds. As minutes this
    // is 16666666405112490 * 60 + 40.
    EXPECT_EQ(HUDManager::CountdownToString(kInfinity), "16666666405112490:40");
    EXPECT_EQ(HUDManager::CountdownToLongString(std::numeric_limits<float>::max()), "277777773418541:30:40");
}

}  // namespace
