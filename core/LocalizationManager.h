#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class PreferenceStore;
}

// Every text the game shows, in every language, and the choice of the language in use. A scene
// singleton made by the start-up loader from its template before anything else; it reads all
// language documents and picks the language as it is created. Main thread only.
//
// A language document is an XML text:
//   <Language ID="1" LANG="English">
//     <Text key="CONTINUE">Continue</Text>
//   </Language>
// Every child element of the root is one text, whatever its name: the "key" attribute is the key,
// all text inside the element is the value. Values may hold placeholders ("$NUMBER", "$TIME", ...)
// that the caller replaces after the lookup; they are kept as written.
//
// Lookups take the first match: the first document (in languageFiles order) with the current id
// that holds the key, and within it the first occurrence. So of two documents with the same id the
// earlier one wins for a key both hold, and the later one still fills the keys the earlier lacks.
class LocalizationManager : public engine::Behaviour {
public:
    // One text of a document.
    struct TextKeyValue {
        // Upper case with underscores ("MISSION_COMPLETE"); compared exactly.
        std::string key;
        // The text as written, placeholders included.
        std::string value;
    };

    // One language document.
    struct Language {
        // The document's "LANG" attribute (a name of the language; not used further).
        std::string languageString;
        // The document's "ID" attribute: one of the language ids below.
        int languageID = 0;
        // The texts in document order.
        std::vector<TextKeyValue> textKeyValueList;
    };

    // --- language ids ---
    static constexpr int GERMAN = 0;
    static constexpr int ENGLISH = 1;
    static constexpr int RUSSIAN = 2;
    // Only a display name; no document has it. The stored choice "automatic" is -1.
    static constexpr int AUTOMATIC = 3;
    static constexpr int CHINESE_SIMPLIFIED = 4;
    static constexpr int CHINESE_TRADITIONAL = 5;

    // Preference holding the player's choice: -1 (or absent) automatic, else a language id.
    static constexpr const char* LANGUAGE_SELECTED = "language_selected";
    // What GetText gives for a key the current language lacks.
    static constexpr const char* UNDEFINED_TEXT = "Undefined";

    // Mirrors the build switch of the regional edition (GameManager::CHINESE_VERSION).
    static constexpr bool kChineseVersion = false;
    // Text scales of the two editions (GameManager::DEFAULT_TEXT_SIZE_INTERNATIONAL and _CHINESE).
    static constexpr float DEFAULT_TEXT_SIZE_INTERNATIONAL = 12.25f;
    static constexpr float DEFAULT_TEXT_SIZE_CHINESE = 12.25f;

    // The one live manager, or null before it is made and after its object is destroyed.
    static LocalizationManager* instance;
    // The store that keeps "language_selected"; null means engine::PreferenceStore::Instance().
    static engine::PreferenceStore* preferenceStore;
    // Text scale chosen by the last UpdateFontSize, for GameManager::DEFAULT_TEXT_SIZE.
    static float textSize;

    // The language in use (ids above; never -1 once initialised). English until InitLanguage runs.
    int currentLanguageID = ENGLISH;
    // Resource paths of the language documents ("Languages/German"), from the template.
    std::vector<std::string> languageFiles;
    // One entry per readable document, in the order of languageFiles.
    std::vector<Language> languages;

    LocalizationManager() = default;
    ~LocalizationManager() override;

    // --- life cycle ---
    // Reads "languageFiles": an array of resource paths. Entries that are not strings are
    // skipped with one error line.
    void ApplySettings(const engine::ComponentSettings& settings) override;
    // The first manager becomes the instance and runs InitLanguage; a later copy destroys its
    // object and initialises nothing.
    void Awake() override;
    void OnDestroy() override;

    // Reads every document of languageFiles (a missing or broken one is skipped with one error
    // line), then takes the stored choice; a negative one, or one no document holds, is replaced
    // by the automatic choice. Ends with UpdateFontSize.
    void InitLanguage();
    // Sets currentLanguageID from the system language and the edition.
    void AutoSelect();
    // Stores id in "language_selected" and saves the store at once, then uses it; a negative id,
    // or one no document holds, uses the automatic choice instead (the stored id stays as given).
    void SetLanguageID(int id);
    // Sets textSize by IsChinese().
    void UpdateFontSize();

    // --- lookups ---
    // The current language's text of key, or "Undefined". Exact, case-sensitive match; a linear
    // scan, so fetch texts when a screen or notice is built, not every frame.
    std::string GetText(std::string_view key) const;
    // The display name of a language id; any id outside 0 to 5 gives "LANGUAGE_AUTOMATIC".
    std::string GetLanguageStringByID(int id) const;
    // The word joining two names: " и " in Russian, else " & ".
    std::string GetConnector() const;
    // True in the regional edition when the language in use is a Chinese one.
    bool IsChinese() const;
    // True if some document has this id.
    bool HasLanguage(int id) const;

    // --- rules ---
    // The regional edition is built (GameManager::CHINESE_VERSION).
    static bool IsChineseVersion() { return kChineseVersion; }
    // The automatic choice for a system language (lower-case ISO 639 code, "de") and region
    // (upper case, "TW", may be empty). Main edition: de 0, en 1, ru 2, any other 1. Regional
    // edition: en 1, simplified Chinese (zh with region CN or SG) 4, any other 5.
    static int AutoSelectID(bool chineseVersion, std::string_view language, std::string_view region);
    // IsChinese for an edition and a language id.
    static bool IsChineseFor(bool chineseVersion, int languageID);
    // The display-name key of a language id ("LANGUAGE_DE"); "LANGUAGE_AUTOMATIC" outside 0 to 5.
    static const char* DisplayNameKey(int id);
    // Reads one language document. Nothing if the text is not well-formed XML, the root is not
    // "Language", "ID" is missing or not a whole number, "LANG" is missing, or a child has no
    // "key"; error (if given) then says why.
    static std::optional<Language> ParseLanguage(std::string_view text, std::string* error = nullptr);

private:
    engine::PreferenceStore& Preferences() const;
};
