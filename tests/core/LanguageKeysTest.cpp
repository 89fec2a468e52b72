// Checks the shipped language files against each other and against the code: every key that
// the game looks up with a literal GetText("KEY") must be in every file under assets/Languages/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"

namespace fs = std::filesystem;

namespace {

// The folders whose sources go into the game library.
const char* const kGameFolders[] = {"core",   "state", "worldmap", "ui",
                                    "combat", "hud",   "screens",  "tutorial"};

// Climbs three levels from the test data folder and resolves the ".." parts, so that paths made
// relative to it come out short in the messages.
fs::path RepoRoot() { return fs::weakly_canonical(fs::path(QUORBEL_TEST_DATA_DIR) / ".." / ".." / ".."); }

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A key and where the code looks it up ("core/GameManager.cpp:120").
struct KeyUse {
    std::string key;
    std::string where;
};

// Literal keys of GetText("...") calls in a source text, with their line numbers. Calls whose
// argument is not one plain string literal (a variable, a concatenation) are not keys of the code.
std::vector<std::pair<std::string, int>> FindTextKeys(const std::string& source) {
    // White space, line breaks included, may stand around the literal, but the closing parenthesis
    // must follow it. That rules out `"A_" + suffix`, and `GetTextSize(` fails because only white
    // space may come between `GetText` and the parenthesis.
    static const std::regex call(R"re(GetText\s*\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re");
    std::vector<std::pair<std::string, int>> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
         ++it) {
        // The offset of the whole match, so the line is the one where `GetText` stands, even if
        // the literal follows on a later line.
        const auto begin = source.begin() + it->position(0);
        const int line = 1 + static_cast<int>(std::count(source.begin(), begin, '\n'));
        keys.emplace_back((*it)[1].str(), line);
    }
    return keys;
}

// Scans the .cpp and .h files of the game folders, skipping a folder that does not exist, then
// adds the display name keys for the ids from -1 up to and including `CHINESE_TRADITIONAL`.
std::vector<KeyUse> KeysUsedInCode() {
    const fs::path root = RepoRoot();
    std::vector<KeyUse> uses;
    for (const char* folder : kGameFolders) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        // Directory iteration has no fixed order; sorting makes the use that is reported first for
        // a key the same on every run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string relative = fs::relative(file, root).string();
            for (const auto& [key, line] : FindTextKeys(ReadFile(file)))
                uses.push_back({key, relative + ":" + std::to_string(line)});
        }
    }
    // Looked up through a table rather than a literal call.
    for (int id = -1; id <= LocalizationManager::CHINESE_TRADITIONAL; ++id)
        uses.push_back({LocalizationManager::DisplayNameKey(id), "LocalizationManager::DisplayNameKey"});
    return uses;
}

// A file that fails to parse stays in the list with an empty `language`, so
// `EveryLanguageFileParses` can report it with `error` while the other tests pass over it.
struct LanguageFile {
    std::string name;  // "assets/Languages/German.xml"
    std::optional<LocalizationManager::Language> language;
    std::string error;
};

// The files are read and parsed once, on the first call, and shared by the tests. The list does
// not change afterwards, so pointers to its elements stay valid and can be compared.
const std::vector<LanguageFile>& LanguageFiles() {
    static const std::vector<LanguageFile> files = [] {
        const fs::path root = RepoRoot();
        std::vector<fs::path> paths;
        const fs::path dir = root / "assets" / "Languages";
        // A missing folder gives an empty list, which would leave the per-file loops nothing to
        // check; `EveryLanguageFileParses` therefore asserts that the list is not empty.
        if (fs::is_directory(dir))
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().extension() == ".xml")
                    paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<LanguageFile> out;
        for (const fs::path& path : paths) {
            LanguageFile file;
            file.name = fs::relative(path, root).string();
            file.language = LocalizationManager::ParseLanguage(ReadFile(path), &file.error);
            out.push_back(std::move(file));
        }
        return out;
    }();
    return files;
}

// Doubled keys collapse in the set, so the uniqueness test walks the raw list instead.
std::set<std::string> Keys(const LocalizationManager::Language& language) {
    std::set<std::string> keys;
    for (const auto& text : language.textKeyValueList) keys.insert(text.key);
    return keys;
}

// A multiset ignores the order but keeps the count: "$B1 of $A, $B1" gives $A once and $B1 twice.
// A name ends at the first character that is not a capital or a digit.
std::multiset<std::string> Placeholders(const std::string& value) {
    static const std::regex placeholder(R"(\$[A-Z0-9]+)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// The reference for key sets and placeholders: the English file.
const LanguageFile* EnglishFile() {
    // Only a parsed file can match, so callers may dereference `language` once they have checked
    // the pointer for null.
    for (const LanguageFile& file : LanguageFiles())
        if (file.language && file.language->languageID == LocalizationManager::ENGLISH) return &file;
    return nullptr;
}

TEST(LanguageKeys, ScannerFindsLiteralKeysOnly) {
    const std::string source =
        "a = lm->GetText(\"MISSION_COMPLETE\");\n"
        "b = LocalizationManager::instance->GetText(\n    \"CONTINUE\" );\n"
        "c = GetText(\"RESET_GAME_DESC_\" + suffix);\n"
        "d = GetText(key);\n"
        "e = GetTextSize(\"NOT_A_KEY\");\n";
    const auto keys = FindTextKeys(source);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (std::pair<std::string, int>{"MISSION_COMPLETE", 1}));
    EXPECT_EQ(keys[1], (std::pair<std::string, int>{"CONTINUE", 2}));
}

TEST(LanguageKeys, EveryLanguageFileParses) {
    ASSERT_FALSE(LanguageFiles().empty()) << "no language files under " << (RepoRoot() / "assets/Languages");
    for (const LanguageFile& file : LanguageFiles())
        EXPECT_TRUE(file.language) << file.name << ": " << file.error;
}

TEST(LanguageKeys, KeysAreUniqueAndWellFormedInEachFile) {
    // `regex_match` must cover the whole key: "A_1" passes, while "_A", "1A" and "Ab" fail.
    static const std::regex wellFormed("[A-Z][A-Z0-9_]*");
    for (const LanguageFile& file : LanguageFiles()) {
        if (!file.language) continue;
        std::set<std::string> seen;
        for (const auto& text : file.language->textKeyValueList) {
            // `insert` reports false in `second` when the key was already there.
            EXPECT_TRUE(seen.insert(text.key).second)
                << file.name << ": key \"" << text.key << "\" appears twice";
            EXPECT_TRUE(std::regex_match(text.key, wellFormed))
                << file.name << ": key \"" << text.key << "\" is not upper case with underscores";
            EXPECT_FALSE(text.value.empty()) << file.name << ": key \"" << text.key << "\" has no text";
        }
    }
}

TEST(LanguageKeys, EveryLanguageOfBothEditionsHasExactlyOneFile) {
    // Groups the file names by id, so that a doubled id can be reported with all the files that
    // claim it.
    std::map<int, std::vector<std::string>> byId;
    for (const LanguageFile& file : LanguageFiles())
        if (file.language) byId[file.language->languageID].push_back(file.name);
    for (const auto& [id, names] : byId) {
        EXPECT_EQ(names.size(), 1u) << "language id " << id << " is used by "
                                    << ::testing::PrintToString(names);
        EXPECT_TRUE(id >= 0 && id <= 5 && id != LocalizationManager::AUTOMATIC)
            << names.front() << ": " << id << " is not a language id";
    }
    // An id without a file never enters the map, so the loop above cannot notice it; the required
    // ids are checked here by name.
    for (int id : {0, 1, 2, 4, 5}) EXPECT_TRUE(byId.contains(id)) << "no language file has id " << id;
}

TEST(LanguageKeys, EveryKeyUsedInCodeExistsInEveryFile) {
    const std::vector<KeyUse> uses = KeysUsedInCode();
    for (const LanguageFile& file : LanguageFiles()) {
        if (!file.language) continue;
        const std::set<std::string> keys = Keys(*file.language);
        // Limits the output to one failure per key and file, naming the first place that uses the
        // key.
        std::set<std::string> reported;
        for (const KeyUse& use : uses)
            if (!keys.contains(use.key) && reported.insert(use.key).second)
                ADD_FAILURE() << "key \"" << use.key << "\" (used in " << use.where << ") is missing from "
                              << file.name;
    }
}

// Checks both directions, so a key missing from a translation and a key missing from the English
// file are both found.
TEST(LanguageKeys, EveryFileHoldsTheKeysOfTheEnglishFile) {
    const LanguageFile* english = EnglishFile();
    ASSERT_NE(english, nullptr) << "no language file with id 1";
    const std::set<std::string> reference = Keys(*english->language);
    for (const LanguageFile& file : LanguageFiles()) {
        // Compares addresses, not ids: a second file with the English id would still be checked
        // against the first.
        if (!file.language || &file == english) continue;
        const std::set<std::string> keys = Keys(*file.language);
        for (const std::string& key : reference)
            EXPECT_TRUE(keys.contains(key))
                << "key \"" << key << "\" of " << english->name << " is missing from " << file.name;
        for (const std::string& key : keys)
            EXPECT_TRUE(reference.contains(key))
                << "key \"" << key << "\" of " << file.name << " is missing from " << english->name;
    }
}

// A translation may reorder the placeholders, but it may not drop, add or repeat one.
TEST(LanguageKeys, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    const LanguageFile* english = EnglishFile();
    ASSERT_NE(english, nullptr) << "no language file with id 1";
    std::map<std::string, std::multiset<std::string>> reference;
    for (const auto& text : english->language->textKeyValueList)
        reference.emplace(text.key, Placeholders(text.value));
    for (const LanguageFile& file : LanguageFiles()) {
        if (!file.language || &file == english) continue;
        for (const auto& text : file.language->textKeyValueList) {
            auto it = reference.find(text.key);
            // Keys unknown to the English file have nothing to compare with;
            // `EveryFileHoldsTheKeysOfTheEnglishFile` reports them.
            if (it == reference.end()) continue;
            EXPECT_EQ(Placeholders(text.value), it->second)
                << file.name << ": key \"" << text.key << "\" has other placeholders than in "
                << english->name;
        }
    }
}

}  // namespace
