/*
 * Tests how the localization manager picks a language, looks up texts, survives broken documents
 * and stays a single instance. Each fixture test starts from an empty scene, a temporary
 * preference file, a test asset root and an English system locale, then builds a manager through
 * Make, whose Awake reads the documents and chooses the language. Locale, stored choice and file
 * list therefore have to be set before Make is called. Scene, system language, asset root and the
 * manager's static pointers are shared by the whole process, so tests that build several managers
 * in turn clear the scene between them.
 */
#include "core/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::Log;
using engine::PreferenceStore;
using engine::Scene;
using engine::SystemInfo;

namespace {

// Used for the fixture's store and again for the second stores that reread the saved file, so both
// must name the same file.
constexpr const char* kPrefsFile = "prefs.json";

// The usual set: one document per language id, English first.
const std::vector<std::string> kAllLanguages = {
    "EnglishA", "German", "Russian", "ChineseSimplified", "ChineseTraditional",
};

class LocalizationManagerTest : public engine::test::TempDataFolderTest {
protected:
    // The base class goes first because it prepares the data folder that the preference file
    // belongs to. The store has to be in place before any manager wakes, since the stored language
    // is read at that point.
    void SetUp() override {
        TempDataFolderTest::SetUp();
        Scene::Get().Clear();
        // Remembered before it is replaced, both for TearDown and for the test that reads the
        // shipped language files.
        previousAssetRoot = engine::Assets::Root();
        engine::Assets::SetRoot(QUORBEL_TEST_DATA_DIR "/localization");
        prefs = std::make_unique<PreferenceStore>(kPrefsFile);
        // The manager gets a plain pointer and the fixture keeps ownership, so the pointer must be
        // reset before the store dies.
        LocalizationManager::preferenceStore = prefs.get();
        // A fixed locale keeps the results independent of the machine: a test that sets no locale
        // of its own gets English as the automatic choice.
        SystemInfo::SetLanguage("en_US.UTF-8");
    }
    // Managers go first, while the store they point to still exists. The static pointer is then
    // cleared, because the fixture destroys the store after this method and the pointer would
    // otherwise dangle into the next test.
    void TearDown() override {
        Scene::Get().Clear();
        LocalizationManager::preferenceStore = nullptr;
        SystemInfo::SetLanguage("");
        engine::Assets::SetRoot(previousAssetRoot);
        TempDataFolderTest::TearDown();
    }

    // Makes a manager object the way a template does: settings first, then Awake.
    LocalizationManager* Make(const std::vector<std::string>& files = kAllLanguages) {
        // The batch holds Awake back until EndCreationBatch. Without it the component would wake
        // as soon as it was added, with languageFiles still empty, and would read no documents.
        Scene::Get().BeginCreationBatch();
        auto* lm = Scene::Get().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        lm->ApplySettings(engine::ComponentSettings{{"languageFiles", files}});
        Scene::Get().EndCreationBatch();
        // The scene owns the object, so this pointer is good only until the scene is cleared or
        // the object is destroyed.
        return lm;
    }
    // One call is enough to carry out a pending destroy, which the singleton test relies on.
    void Frame() {
        Scene::Get().Update(1.0f / 60.0f);
        Scene::Get().EndFrame();
    }

    std::string previousAssetRoot;
    // Owns the store that LocalizationManager::preferenceStore points to during a test.
    std::unique_ptr<PreferenceStore> prefs;
};

// --- language choice ---

struct AutoCase {
    bool chineseVersion;
    const char* language;
    // May be empty, as when a locale names a language without a country.
    const char* region;
    int expected;
};

// The main edition knows German and Russian and answers English for the rest, Chinese included.
// The regional edition keeps English for "en", takes simplified Chinese for "zh" with CN or SG,
// and traditional Chinese for everything else. The region counts only together with "zh": an empty
// language with region CN still gives traditional.
TEST(LocalizationManagerRules, AutoSelectByEditionAndSystemLanguage) {
    const AutoCase cases[] = {
        // main edition
        {false, "de", "DE", LocalizationManager::GERMAN},
        {false, "de", "AT", LocalizationManager::GERMAN},
        {false, "en", "US", LocalizationManager::ENGLISH},
        {false, "ru", "", LocalizationManager::RUSSIAN},
        {false, "zh", "CN", LocalizationManager::ENGLISH},
        {false, "zh", "TW", LocalizationManager::ENGLISH},
        {false, "fr", "FR", LocalizationManager::ENGLISH},
        {false, "ja", "", LocalizationManager::ENGLISH},
        {false, "", "", LocalizationManager::ENGLISH},
        // regional edition
        {true, "en", "GB", LocalizationManager::ENGLISH},
        {true, "zh", "CN", LocalizationManager::CHINESE_SIMPLIFIED},
        {true, "zh", "SG", LocalizationManager::CHINESE_SIMPLIFIED},
        {true, "zh", "TW", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "zh", "HK", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "zh", "", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "de", "DE", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "ru", "", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "fr", "", LocalizationManager::CHINESE_TRADITIONAL},
        {true, "", "CN", LocalizationManager::CHINESE_TRADITIONAL},
    };
    for (const AutoCase& c : cases)
        EXPECT_EQ(LocalizationManager::AutoSelectID(c.chineseVersion, c.language, c.region), c.expected)
            << (c.chineseVersion ? "regional " : "main ") << c.language << "_" << c.region;
}

// The loop runs one step past the known ids on both sides, -1 and 6, and includes 3, which has a
// display name but is not a language. In the main edition even ids 4 and 5 do not count as
// Chinese.
TEST(LocalizationManagerRules, IsChineseOnlyInTheRegionalEditionWithAChineseLanguage) {
    for (int id = -1; id <= 6; ++id) {
        EXPECT_FALSE(LocalizationManager::IsChineseFor(false, id)) << id;
        EXPECT_EQ(LocalizationManager::IsChineseFor(true, id), id == 4 || id == 5) << id;
    }
}

TEST_F(LocalizationManagerTest, WithoutAStoredChoiceTheSystemLocalePicksTheLanguage) {
    // The table below holds for the main edition. In a regional build the French row, for example,
    // would give traditional Chinese, so the test stops here instead of failing row by row.
    ASSERT_FALSE(LocalizationManager::IsChineseVersion());
    const struct {
        const char* locale;
        int expected;
        const char* hello;
    } cases[] = {
        {"de_DE.UTF-8", 0, "Hallo"}, {"en_GB.UTF-8", 1, "Hello"}, {"ru_RU.UTF-8", 2, "Привет"},
        {"fr_FR.UTF-8", 1, "Hello"}, {"zh_CN.UTF-8", 1, "Hello"}, {"C", 1, "Hello"},
    };
    for (const auto& c : cases) {
        // Has to come before Make, because the locale is looked at while the manager wakes.
        SystemInfo::SetLanguage(c.locale);
        LocalizationManager* lm = Make();
        EXPECT_EQ(lm->currentLanguageID, c.expected) << c.locale;
        EXPECT_EQ(lm->GetText("HELLO"), c.hello) << c.locale;
        EXPECT_FALSE(lm->IsChinese()) << c.locale;
        // Without this the next Make would find an instance already present, and the new manager
        // would destroy itself without loading anything.
        Scene::Get().Clear();
    }
}

TEST_F(LocalizationManagerTest, StoredChoiceWinsOverTheSystemLanguage) {
    SystemInfo::SetLanguage("de_DE.UTF-8");
    // Set in memory only, with no save: the manager reads the same store object, not the file.
    prefs->SetInt(LocalizationManager::LANGUAGE_SELECTED, LocalizationManager::RUSSIAN);
    // Opened before Make so that messages written during Awake are caught. An empty log shows that
    // the stored id was accepted without the fallback, which would log an error.
    Log::Capture capture;
    LocalizationManager* lm = Make();
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::RUSSIAN);
    EXPECT_EQ(lm->GetText("HELLO"), "Привет");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LocalizationManagerTest, StoredIdThatNoDocumentHoldsFallsBackToTheAutomaticChoice) {
    SystemInfo::SetLanguage("de_DE.UTF-8");
    // 3 is only a display name; 9 was never a language; 2 exists but not in this file list.
    const struct {
        int stored;
        std::vector<std::string> files;
    } cases[] = {{3, kAllLanguages}, {9, kAllLanguages}, {2, {"EnglishA", "German"}}};
    // The locale is German in each row, so German can come only from the automatic choice: none of
    // the stored values 3, 9 and 2 stands for it.
    for (const auto& c : cases) {
        prefs->SetInt(LocalizationManager::LANGUAGE_SELECTED, c.stored);
        // A new capture for each row, so the count of one error below belongs to this manager
        // alone.
        Log::Capture capture;
        LocalizationManager* lm = Make(c.files);
        EXPECT_EQ(lm->currentLanguageID, LocalizationManager::GERMAN) << c.stored;
        ASSERT_EQ(capture.Errors().size(), 1u) << c.stored;
        EXPECT_TRUE(capture.Contains("stored language " + std::to_string(c.stored))) << c.stored;
        // The stored value is left for the player to change.
        EXPECT_EQ(prefs->GetInt(LocalizationManager::LANGUAGE_SELECTED), c.stored);
        Scene::Get().Clear();
    }
}

TEST_F(LocalizationManagerTest, SetLanguageIdStoresAndSavesTheChoiceAtOnce) {
    SystemInfo::SetLanguage("ru_RU.UTF-8");
    LocalizationManager* lm = Make();
    ASSERT_EQ(lm->currentLanguageID, LocalizationManager::RUSSIAN);

    lm->SetLanguageID(LocalizationManager::GERMAN);
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::GERMAN);
    EXPECT_EQ(lm->GetText("HELLO"), "Hallo");
    // A second store reads the file itself, which proves that the choice reached the disk and not
    // just the fixture's store in memory.
    PreferenceStore onDisk(kPrefsFile);
    ASSERT_TRUE(onDisk.Load());
    // GERMAN is 0, so a default of 0 would hide a missing key. With 99 as the default, a key that
    // was not saved fails the test.
    EXPECT_EQ(onDisk.GetInt(LocalizationManager::LANGUAGE_SELECTED, 99), LocalizationManager::GERMAN);

    // The next start keeps the choice whatever the system says.
    Scene::Get().Clear();
    // The locale now asks for English and the session began in Russian, so German can come only
    // from the stored choice.
    SystemInfo::SetLanguage("en_US.UTF-8");
    EXPECT_EQ(Make()->currentLanguageID, LocalizationManager::GERMAN);
}

TEST_F(LocalizationManagerTest, SetLanguageIdMinusOneGoesBackToTheSystemLanguageNowAndNextStart) {
    prefs->SetInt(LocalizationManager::LANGUAGE_SELECTED, LocalizationManager::GERMAN);
    SystemInfo::SetLanguage("ru_RU.UTF-8");
    LocalizationManager* lm = Make();
    ASSERT_EQ(lm->currentLanguageID, LocalizationManager::GERMAN);

    // -1 stands for the automatic choice. It is applied at once, here to Russian from the locale,
    // and is itself stored as the preference, so the next start asks the system again.
    lm->SetLanguageID(-1);
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::RUSSIAN);
    PreferenceStore onDisk(kPrefsFile);
    ASSERT_TRUE(onDisk.Load());
    EXPECT_EQ(onDisk.GetInt(LocalizationManager::LANGUAGE_SELECTED, 99), -1);

    Scene::Get().Clear();
    // A locale other than the one active when -1 was set: a manager that had stored the resolved
    // Russian would show it here.
    SystemInfo::SetLanguage("de_DE.UTF-8");
    EXPECT_EQ(Make()->currentLanguageID, LocalizationManager::GERMAN);
}

TEST_F(LocalizationManagerTest, SetLanguageIdWithoutADocumentUsesTheAutomaticChoice) {
    // No locale is set here, so the fixture's en_US decides when the requested id 5 has no
    // document.
    LocalizationManager* lm = Make({"EnglishA", "German"});
    lm->SetLanguageID(LocalizationManager::CHINESE_TRADITIONAL);
    // The request is stored as given although it can't be met now. Stored value and active
    // language may therefore differ, here 5 against 1.
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LANGUAGE_SELECTED),
              LocalizationManager::CHINESE_TRADITIONAL);
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::ENGLISH);
    EXPECT_EQ(lm->GetText("HELLO"), "Hello");
}

// --- lookups ---

TEST_F(LocalizationManagerTest, GetTextTakesTheFirstMatchAcrossAndWithinDocuments) {
    LocalizationManager* lm = Make({"EnglishA", "EnglishB", "German"});
    // Two documents with the same language id stay separate entries and are not merged, hence
    // three languages for two ids.
    ASSERT_EQ(lm->languages.size(), 3u);
    ASSERT_EQ(lm->currentLanguageID, LocalizationManager::ENGLISH);
    // Same id twice: the earlier document wins a key both hold, the later fills the gaps.
    EXPECT_EQ(lm->GetText("HELLO"), "Hello");
    // EnglishA lacks this key, so the search goes on to the next document with the same id.
    EXPECT_EQ(lm->GetText("ONLY_IN_B"), "only in the second file");
    // A key twice in one document: the first occurrence wins.
    EXPECT_EQ(lm->GetText("TWICE"), "first");
    EXPECT_EQ(lm->GetText("OTHER_ELEMENT"), "any element name counts");

    // The order of languageFiles decides, not the file names.
    Scene::Get().Clear();
    // With the list reversed the same key gives the other text, while the language id stays the
    // same.
    EXPECT_EQ(Make({"EnglishB", "EnglishA"})->GetText("HELLO"), "Hello from the second file");
}

TEST_F(LocalizationManagerTest, GetTextOfAMissingKeyIsUndefinedAndLogsNothing) {
    LocalizationManager* lm = Make();
    // Opened after Make, so it covers the lookups and the language switch but not the loading.
    Log::Capture capture;
    EXPECT_EQ(lm->GetText("NO_SUCH_KEY"), "Undefined");
    // Keys are matched by case: "HELLO" exists in this language, "hello" does not.
    EXPECT_EQ(lm->GetText("hello"), "Undefined");
    EXPECT_EQ(lm->GetText(""), "Undefined");
    // Keys of another language do not leak into this one.
    lm->SetLanguageID(LocalizationManager::GERMAN);
    // The English document has this key, so a text here would mean that the search had ignored the
    // language id.
    EXPECT_EQ(lm->GetText("TWICE"), "Undefined");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LocalizationManagerTest, ValuesKeepPlaceholdersAndDocumentOrder) {
    LocalizationManager* lm = Make();
    // GetText returns the markers untouched; filling in numbers, times and prices is left to the
    // caller.
    EXPECT_EQ(lm->GetText("PLACEHOLDERS"), "$NUMBER1 & $NUMBER2 in $TIME for $PRICE");
    // Index 0 is English because EnglishA stands first in kAllLanguages, not because of its id,
    // which is 1.
    const LocalizationManager::Language& english = lm->languages.at(0);
    EXPECT_EQ(english.languageID, 1);
    EXPECT_EQ(english.languageString, "English");
    // Stops the test before the indexing below could run past the end of a short list.
    ASSERT_GE(english.textKeyValueList.size(), 4u);
    EXPECT_EQ(english.textKeyValueList[1].key, "TWICE");
    EXPECT_EQ(english.textKeyValueList[1].value, "first");
    // A repeated key is not dropped on loading: "first" sits at index 1 and "second" at index 2.
    // GetText answers "first" because it meets that entry earlier.
    EXPECT_EQ(english.textKeyValueList[2].value, "second");
}

// Names come from the id and need no document, so 3 and ids outside the range also have one. Each
// of those falls back to "Automatic", which suits the stored value -1.
TEST_F(LocalizationManagerTest, LanguageDisplayNames) {
    LocalizationManager* lm = Make();
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {0, "Deutsch"},
        {1, "English"},
        {2, "Russian"},
        {3, "Automatic"},
        {4, "Chinese (simplified)"},
        {5, "Chinese (traditional)"},
        {-1, "Automatic"},
        {6, "Automatic"},
        {-7, "Automatic"},
    };
    for (const auto& c : cases) EXPECT_EQ(lm->GetLanguageStringByID(c.id), c.name) << c.id;
}

TEST_F(LocalizationManagerTest, ConnectorIsRussianOnlyInRussian) {
    LocalizationManager* lm = Make();
    // 3 is left out because no document has that id; setting it would give the automatic language
    // instead.
    for (int id : {0, 1, 2, 4, 5}) {
        lm->SetLanguageID(id);
        EXPECT_EQ(lm->GetConnector(), id == 2 ? " и " : " & ") << id;
    }
}

// --- faults ---

TEST_F(LocalizationManagerTest, BrokenDocumentIsSkippedWithOneErrorAndTheOthersAreRead) {
    // Russian is stored because its document comes after the broken one. Had loading stopped at
    // the fault, the Russian text at the end of the loop would be missing.
    prefs->SetInt(LocalizationManager::LANGUAGE_SELECTED, LocalizationManager::RUSSIAN);
    for (const char* broken : {"BrokenNotXml", "BrokenNoId", "BrokenBadId", "BrokenNoLang",
                               "BrokenKeylessText", "BrokenRoot", "Missing"}) {
        Log::Capture capture;
        LocalizationManager* lm = Make({"EnglishA", broken, "Russian"});
        ASSERT_EQ(capture.Errors().size(), 1u) << broken;
        EXPECT_TRUE(capture.Contains(broken)) << broken;
        // An assertion, since the two lines after it index into the list.
        ASSERT_EQ(lm->languages.size(), 2u) << broken;
        EXPECT_EQ(lm->languages[0].languageID, LocalizationManager::ENGLISH) << broken;
        EXPECT_EQ(lm->languages[1].languageID, LocalizationManager::RUSSIAN) << broken;
        // GERMAN is 0, the value a missing or unreadable id could easily turn into, so this
        // catches a broken document registered under a default id.
        EXPECT_FALSE(lm->HasLanguage(LocalizationManager::GERMAN)) << broken;
        EXPECT_EQ(lm->GetText("HELLO"), "Привет") << broken;
        Scene::Get().Clear();
    }
}

TEST_F(LocalizationManagerTest, UnsafeResourcePathIsSkippedLikeAMissingFile) {
    Log::Capture capture;
    // With the asset root at the localization folder, the first path leads back to a German
    // document that exists. It is refused for its form, a step up out of the root, and the second
    // for being absolute. Each gives one error, and EnglishA still loads.
    LocalizationManager* lm = Make({"../localization/German", "/etc/passwd", "EnglishA"});
    EXPECT_EQ(capture.Errors().size(), 2u);
    ASSERT_EQ(lm->languages.size(), 1u);
    EXPECT_EQ(lm->GetText("HELLO"), "Hello");
}

TEST_F(LocalizationManagerTest, NoDocumentsAtAllGiveUndefinedTexts) {
    // An empty list is allowed. The language id still comes from the locale, and the connector
    // still works because it depends on the id and not on a document.
    LocalizationManager* lm = Make({});
    EXPECT_TRUE(lm->languages.empty());
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::ENGLISH);
    EXPECT_EQ(lm->GetText("HELLO"), "Undefined");
    EXPECT_EQ(lm->GetConnector(), " & ");
}

TEST_F(LocalizationManagerTest, SettingsTakeOnlyResourcePaths) {
    // Stands alone, without a scene object or Awake, since ApplySettings only fills languageFiles.
    // The three blocks share it, so the later ones show what happens to a list that is already
    // filled.
    LocalizationManager lm;
    {
        Log::Capture capture;
        lm.ApplySettings(engine::ComponentSettings::parse(R"({"languageFiles": ["A", 7, "B", null]})"));
        // Entries that are not strings are dropped and the rest keep their order. The two bad
        // ones, 7 and null, give one error together.
        EXPECT_EQ(lm.languageFiles, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    {
        Log::Capture capture;
        lm.ApplySettings(engine::ComponentSettings::parse(R"({"languageFiles": "Languages/English"})"));
        // A value of the wrong type is refused as a whole, and the earlier list stays instead of
        // being emptied.
        EXPECT_EQ(lm.languageFiles, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    {
        Log::Capture capture;
        lm.ApplySettings(engine::ComponentSettings::parse(R"({"other": 1})"));
        // A missing key means no change and is not an error, unlike a key with a wrong value.
        EXPECT_EQ(lm.languageFiles, (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(LocalizationManagerTest, ShippedLanguageFilesLoadByResourcePath) {
    // Undoes the fixture's switch to the test data, so the paths below lead to the shipped files.
    engine::Assets::SetRoot(previousAssetRoot);
    Log::Capture capture;
    LocalizationManager* lm = Make({"Languages/German", "Languages/English", "Languages/Russian",
                                    "Languages/ChineseSimplified", "Languages/ChineseTraditional"});
    EXPECT_TRUE(capture.Errors().empty());
    ASSERT_EQ(lm->languages.size(), 5u);
    // In the order of the file list above. There is no 3, because that id has no document.
    const int ids[] = {0, 1, 2, 4, 5};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lm->languages[i].languageID, ids[i]);
        lm->SetLanguageID(ids[i]);
        // One key serves as a sample in each language; "Undefined" would mean that the file loaded
        // without it.
        EXPECT_NE(lm->GetText("UPLOAD_SAVEGAME_COMPLETE"), "Undefined") << ids[i];
    }
    EXPECT_EQ(lm->GetLanguageStringByID(LocalizationManager::GERMAN), "Deutsch");
}

// --- singleton ---

TEST_F(LocalizationManagerTest, FirstManagerStaysTheInstanceAndALaterCopyDestroysItself) {
    LocalizationManager* first = Make({"EnglishA"});
    ASSERT_EQ(LocalizationManager::instance, first);

    // With a German locale and a German document, the second manager would show German texts if it
    // initialised itself or took over.
    SystemInfo::SetLanguage("de_DE.UTF-8");
    LocalizationManager* second = Make({"German"});
    // Taken while the object still exists. After Frame the pointer second must not be used, but
    // the handle can still be asked whether its object is there.
    const engine::ObjectHandle secondObject = second->Handle();
    EXPECT_EQ(LocalizationManager::instance, first);
    // The copy initialised nothing.
    EXPECT_TRUE(second->languages.empty());
    // The destroy is only pending here, so the copy can be inspected until the frame ends.
    EXPECT_TRUE(second->Object().IsDestroyPending());
    Frame();
    EXPECT_FALSE(secondObject.IsValid());
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_EQ(first->GetText("HELLO"), "Hello");

    // Destroying the real instance clears the static pointer, so code that holds on to it sees
    // null and not a dead object. The copy's end above must leave it alone.
    first->Object().Destroy();
    Frame();
    EXPECT_EQ(LocalizationManager::instance, nullptr);

    // Once the instance is gone a new manager takes its place.
    LocalizationManager* third = Make({"German"});
    EXPECT_EQ(LocalizationManager::instance, third);
    EXPECT_EQ(third->GetText("HELLO"), "Hallo");
}

}  // namespace
