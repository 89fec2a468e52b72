// The assets that the recipe and loot tables name: every dish sprite in the "dishes" atlas,
// every loot icon in the sprite manifest, and every name and description key in every
// language file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/resources/SpriteManifest.h"
#include "state/LootStorage.h"
#include "state/LootTable.h"
#include "state/RecipeManager.h"

namespace fs = std::filesystem;

namespace {

// QUORBEL_TEST_DATA_DIR is <repo>/tests/state/data.
fs::path AssetsFolder() {
    // The three steps up go from tests/state/data to tests/state, to tests and to the repository.
    // The macro must not end in a slash, because the first step would then remove just that slash.
    return fs::path(QUORBEL_TEST_DATA_DIR).parent_path().parent_path().parent_path() / "assets";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Key sets of the language files, by file name.
std::map<std::string, std::set<std::string>> LanguageKeys() {
    std::map<std::string, std::set<std::string>> files;
    for (const auto& entry : fs::directory_iterator(AssetsFolder() / "Languages")) {
        if (entry.path().extension() != ".xml") continue;
        std::string error;
        const auto language = LocalizationManager::ParseLanguage(ReadFile(entry.path()), &error);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is
        // reported here and skipped below. The file then gets no entry, which also lowers the
        // count checked later.
        EXPECT_TRUE(language) << entry.path() << ": " << error;
        if (!language) continue;
        std::set<std::string>& keys = files[entry.path().filename().string()];
        for (const auto& text : language->textKeyValueList) keys.insert(text.key);
    }
    return files;
}

const engine::SpriteManifest& Manifest() {
    // The manifest is loaded on the first call and shared by the tests after that, so the asset
    // folder is read once per run.
    static const engine::SpriteManifest manifest = [] {
        engine::SpriteManifest m;
        m.LoadFolder(AssetsFolder().string());
        return m;
    }();
    return manifest;
}

TEST(RecipeAndLootContentTest, EveryDishSpriteIsInTheDishesAtlas) {
    const engine::SpriteManifest::Entry* atlas = Manifest().Find("dishes");
    // This must stop the test, since the next lines read through the pointer.
    ASSERT_NE(atlas, nullptr) << "no \"dishes\" atlas in the sprite manifests";
    EXPECT_EQ(atlas->kind, engine::SpriteManifest::Kind::ATLAS);
    std::set<std::string> names;
    for (const auto& cell : atlas->cells) names.insert(cell.name);
    std::vector<RecipeData> rl;
    RecipeManager::FillRecipeList(rl);
    for (const RecipeData& rd : rl)
        EXPECT_TRUE(names.contains(rd.imageGfx)) << "recipe " << rd.uniqueID << ": " << rd.imageGfx;
}

TEST(RecipeAndLootContentTest, EveryLootIconIsInTheManifest) {
    int icons = 0;
    for (const LootTable::Row& row : LootTable::Rows()) {
        const std::string icon = LootStorage::GetGFXFile(row.lootType);
        if (row.lootType == LootData::LootType::NONE) {
            // NONE is the one row that must have no icon, so it is left out of the count below.
            EXPECT_EQ(icon, "");
            continue;
        }
        ASSERT_FALSE(icon.empty()) << "loot type " << static_cast<int>(row.lootType) << " has no icon";
        // The table holds the icon names without their folder, while the manifest lists them under
        // GFX/.
        EXPECT_NE(Manifest().Find("GFX/" + icon), nullptr) << "GFX/" << icon << " is not in the manifest";
        ++icons;
    }
    // The count shows that exactly one row was skipped as NONE.
    EXPECT_EQ(icons, LootTable::ROW_COUNT - 1);
}

TEST(RecipeAndLootContentTest, EveryRecipeAndLootTextIsInEveryLanguage) {
    // A recipe adds two keys, its name and its description, and a loot row adds its name key.
    std::vector<std::string> keys;
    std::vector<RecipeData> rl;
    RecipeManager::FillRecipeList(rl);
    for (const RecipeData& rd : rl) {
        keys.push_back(rd.name);
        keys.push_back(rd.description);
    }
    for (const LootTable::Row& row : LootTable::Rows())
        if (row.lootType != LootData::LootType::NONE) keys.emplace_back(row.nameKey);
    const auto files = LanguageKeys();
    // A new language file has to raise this number. The check stops the test, because with no
    // files the loop below would pass without looking at a single key.
    ASSERT_EQ(files.size(), 5u);
    for (const auto& [file, present] : files)
        for (const std::string& key : keys)
            EXPECT_TRUE(present.contains(key)) << key << " is missing from " << file;
}

}  // namespace
