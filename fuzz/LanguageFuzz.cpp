// A language document as the localisation manager reads it at start, then looked up as the
// screens look up their texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LocalizationManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Assets.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Keys looked up per input; a lookup is a linear scan, so all of a huge document would be slow.
constexpr std::size_t LOOKUPS = 64;

std::string documentPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string root;
    documentPath = fuzz::ScratchFile("language", "Languages/Fuzz.xml", &root);
    engine::Assets::SetRoot(root);
    // The player's choice is kept in memory only.
    static engine::PreferenceStore choice("fuzz-preferences.json");
    LocalizationManager::preferenceStore = &choice;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(documentPath, std::string_view(reinterpret_cast<const char*>(data), size));
    LocalizationManager manager;
    manager.languageFiles = {"Languages/Fuzz"};
    manager.InitLanguage();
    fuzz::Expect(manager.languages.size() <= 1, "one document gave several languages");
    if (manager.languages.empty()) return 0;

    const LocalizationManager::Language& language = manager.languages.front();
    manager.currentLanguageID = language.languageID;
    const auto& texts = language.textKeyValueList;
    for (std::size_t i = 0; i < std::min(texts.size(), LOOKUPS); ++i) {
        // The first text of a key wins.
        const auto first =
            std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.key == texts[i].key; });
        fuzz::Expect(manager.GetText(texts[i].key) == first->value,
                     "a lookup gave another text than the first");
    }
    for (int id = -1; id <= LocalizationManager::CHINESE_TRADITIONAL + 1; ++id)
        manager.GetLanguageStringByID(id);
    manager.GetConnector();
    return 0;
}
