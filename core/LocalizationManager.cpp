/*
 * Loads the language documents into memory, settles on one language id and answers text lookups
 * against it. ApplySettings has to supply the paths before Awake, which claims the static instance
 * and runs InitLanguage. From there the stored preference or the system language sets
 * currentLanguageID, which GetText, GetConnector and IsChinese read on each call. Each path that
 * changes the id in InitLanguage or SetLanguageID ends in UpdateFontSize, because textSize is a
 * cached result and does not follow the id by itself.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <utility>

#include "engine/data/XmlDocument.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/Assets.h"
#include "engine/scene/SceneObject.h"

LocalizationManager* LocalizationManager::instance = nullptr;
engine::PreferenceStore* LocalizationManager::preferenceStore = nullptr;
float LocalizationManager::textSize = LocalizationManager::DEFAULT_TEXT_SIZE_INTERNATIONAL;

LocalizationManager::~LocalizationManager() {
    // Objects freed without their destruction hook (program exit) must not leave the static behind.
    if (instance == this) instance = nullptr;
}

// --- life cycle ---

void LocalizationManager::ApplySettings(const engine::ComponentSettings& settings) {
    auto it = settings.find("languageFiles");
    if (it == settings.end()) return;
    if (!it->is_array()) {
        engine::Log::Error("LocalizationManager: languageFiles is not a list of resource paths");
        return;
    }
    // Cleared only once the setting is known to be a list, so an absent or mistyped one leaves the
    // earlier paths in place.
    languageFiles.clear();
    size_t skipped = 0;
    for (const auto& entry : *it) {
        if (entry.is_string())
            languageFiles.push_back(entry.get<std::string>());
        else
            ++skipped;
    }
    if (skipped > 0)
        engine::Log::Error("LocalizationManager: skipped " + std::to_string(skipped) +
                           " languageFiles entries that are not resource paths");
}

void LocalizationManager::Awake() {
    // A second manager removes its whole object and returns before reading any document, leaving
    // the first one's language untouched.
    if (instance) {
        Object().Destroy();
        return;
    }
    instance = this;
    InitLanguage();
}

void LocalizationManager::OnDestroy() {
    // A rejected copy is destroyed too; without this test it would null the pointer to the live
    // manager.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::InitLanguage() {
    // Starting empty keeps a repeated call from appending every document twice.
    languages.clear();
    for (const std::string& path : languageFiles) {
        const std::optional<std::string> text = engine::Assets::LoadText(path);
        if (!text) {
            engine::Log::Error("LocalizationManager: language file cannot be read, skipped: " + path);
            // One bad file costs only its own texts; the remaining documents still load.
            continue;
        }
        std::string error;
        std::optional<Language> language = ParseLanguage(*text, &error);
        if (!language) {
            engine::Log::Error("LocalizationManager: language file " + path + " skipped: " + error);
            continue;
        }
        languages.push_back(std::move(*language));
    }

    // The fallback -1 makes an absent preference behave like a stored "automatic". The documents
    // must be loaded by now, since HasLanguage searches them.
    const int stored = Preferences().GetInt(LANGUAGE_SELECTED, -1);
    currentLanguageID = stored;
    if (stored < 0) {
        AutoSelect();
    } else if (!HasLanguage(stored)) {
        // A stored id from another build or a hand-edited store: better the system's language
        // than a game full of "Undefined".
        engine::Log::Error("LocalizationManager: no language file has the stored language " +
                           std::to_string(stored) + ", choosing automatically");
        // Only the id in use changes. The preference keeps its old value, so the same check runs
        // again at the next start.
        AutoSelect();
    }
    UpdateFontSize();
}

void LocalizationManager::AutoSelect() {
    currentLanguageID =
        AutoSelectID(IsChineseVersion(), engine::SystemInfo::Language(), engine::SystemInfo::Region());
}

void LocalizationManager::SetLanguageID(int id) {
    engine::PreferenceStore& prefs = Preferences();
    // The choice is written as given, before it is checked, so -1 stays "automatic" and is
    // resolved afresh from the system language at each start.
    prefs.SetInt(LANGUAGE_SELECTED, id);
    prefs.Save();
    currentLanguageID = id;
    // The sign is tested separately because ParseLanguage accepts a document whose ID is negative;
    // such an id must still mean automatic.
    if (id < 0 || !HasLanguage(id)) AutoSelect();
    UpdateFontSize();
}

void LocalizationManager::UpdateFontSize() {
    textSize = IsChinese() ? DEFAULT_TEXT_SIZE_CHINESE : DEFAULT_TEXT_SIZE_INTERNATIONAL;
}

// --- lookups ---

std::string LocalizationManager::GetText(std::string_view key) const {
    for (const Language& language : languages) {
        // Moves on instead of stopping at the first document with the id: with ids 1, 0, 1 and
        // language 1, a key missing from the first document is still found in the third.
        if (language.languageID != currentLanguageID) continue;
        for (const TextKeyValue& text : language.textKeyValueList)
            if (text.key == key) return text.value;
    }
    return UNDEFINED_TEXT;
}

// The name comes from the language in use, not from the language that id stands for.
std::string LocalizationManager::GetLanguageStringByID(int id) const { return GetText(DisplayNameKey(id)); }

std::string LocalizationManager::GetConnector() const { return currentLanguageID == RUSSIAN ? " и " : " & "; }

bool LocalizationManager::IsChinese() const { return IsChineseFor(IsChineseVersion(), currentLanguageID); }

bool LocalizationManager::HasLanguage(int id) const {
    // An empty list gives false, so with no readable document every stored id falls back to the
    // automatic choice.
    return std::any_of(languages.begin(), languages.end(),
                       [id](const Language& language) { return language.languageID == id; });
}

engine::PreferenceStore& LocalizationManager::Preferences() const {
    // Looked up on each call, so a store assigned to preferenceStore takes effect at the next read
    // or write.
    return preferenceStore ? *preferenceStore : engine::PreferenceStore::Instance();
}

// --- rules ---

int LocalizationManager::AutoSelectID(bool chineseVersion, std::string_view language,
                                      std::string_view region) {
    // The edition decides first: in the regional one "de" and "ru" are not considered and end at
    // 5. Codes are compared exactly, so "zh" with "SG" gives 4 and "zh" with "TW" gives 5.
    if (chineseVersion) {
        if (language == "en") return ENGLISH;
        // Mainland China and Singapore write simplified characters; Taiwan, Hong Kong, Macau and
        // a bare "zh" count as traditional, like every other language.
        if (language == "zh" && (region == "CN" || region == "SG")) return CHINESE_SIMPLIFIED;
        return CHINESE_TRADITIONAL;
    }
    if (language == "de") return GERMAN;
    if (language == "ru") return RUSSIAN;
    return ENGLISH;
}

bool LocalizationManager::IsChineseFor(bool chineseVersion, int languageID) {
    // In the main edition this is false even for ids 4 and 5.
    return chineseVersion && (languageID == CHINESE_SIMPLIFIED || languageID == CHINESE_TRADITIONAL);
}

const char* LocalizationManager::DisplayNameKey(int id) {
    switch (id) {
        case GERMAN:
            return "LANGUAGE_DE";
        case ENGLISH:
            return "LANGUAGE_EN";
        case RUSSIAN:
            return "LANGUAGE_RU";
        case CHINESE_SIMPLIFIED:
            return "LANGUAGE_ZH_SIMP";
        case CHINESE_TRADITIONAL:
            return "LANGUAGE_ZH_TRAD";
        // AUTOMATIC (3) has no case of its own and lands here together with -1 and unknown ids.
        default:
            return "LANGUAGE_AUTOMATIC";
    }
}

std::optional<LocalizationManager::Language> LocalizationManager::ParseLanguage(std::string_view text,
                                                                                std::string* error) {
    // Writes the reason only if the caller passed a string; after a success that string is left
    // untouched.
    auto fail = [error](std::string why) -> std::optional<Language> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    engine::XmlDocument document;
    if (!document.Parse(text)) return fail("not well-formed XML (" + document.Error() + ")");
    const std::optional<engine::XmlElement> root = document.Root("Language");
    if (!root) return fail("the root element is not \"Language\"");
    // IntAttribute gives its fallback for a missing or malformed value, so two different
    // fallbacks agree only on a real whole number.
    const int id = root->IntAttribute("ID", -1);
    // A missing ID reads as -1 and then 0 and is refused, while ID="4" reads as 4 both times.
    if (id != root->IntAttribute("ID", 0)) return fail("\"ID\" is missing or not a whole number");
    if (!root->HasAttribute("LANG")) return fail("\"LANG\" is missing");

    Language language;
    language.languageID = id;
    language.languageString = root->Attribute("LANG");
    const std::vector<engine::XmlElement> children = root->Children();
    language.textKeyValueList.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        // A single child without a key rejects the whole document, not just that text; the message
        // counts from 1.
        if (!children[i].HasAttribute("key"))
            return fail("text " + std::to_string(i + 1) + " (<" + std::string(children[i].Name()) +
                        ">) has no \"key\"");
        // Repeated keys are all kept in document order, which is what lets GetText return the
        // first.
        language.textKeyValueList.push_back({children[i].Attribute("key"), children[i].Text()});
    }
    return language;
}
