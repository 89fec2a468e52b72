// The built-in crafting table: invariants of every row over every level, and the assets the rows
// name (pictures in the sprite manifest, texts in every language file).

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
#include "state/CraftingManager.h"

namespace fs = std::filesystem;

namespace {

using Category = CraftingData::Category;
using CraftingType = CraftingData::CraftingType;

// Fills a new list on each call through the static function, with no manager or stars involved.
// What the tests read is therefore the bare table before any unlock or merge.
std::vector<CraftingData> Table() {
    std::vector<CraftingData> list;
    CraftingManager::FillCraftingList(list);
    return list;
}

TEST(CraftingTableTest, EveryRowKeepsTheTableInvariants) {
    const std::vector<CraftingData> list = Table();
    ASSERT_EQ(list.size(), static_cast<size_t>(CraftingManager::MAX_CRAFTING_ITEMS));
    // Shared by all rows. insert().second is false when the value was there before, which is how
    // the loop finds a type, name or picture used twice.
    std::set<CraftingType> types;
    std::set<std::string> names, pictures;
    std::map<Category, int> perCategory;
    for (size_t i = 0; i < list.size(); ++i) {
        const CraftingData& cd = list[i];
        SCOPED_TRACE("item " + std::to_string(cd.uniqueID));
        // Loading appends missing items in table order, and saves refer to items by this ID. A new
        // row therefore belongs at the end; inserting one in the middle would shift the IDs that
        // existing saves use.
        EXPECT_EQ(cd.uniqueID, static_cast<int>(i) + 1) << "list position is id - 1";
        EXPECT_TRUE(types.insert(cd.craftingType).second) << "type used twice";
        EXPECT_NE(cd.category, Category::NONE);
        EXPECT_EQ(cd.category, CraftingData::CategoryOfType(cd.craftingType)) << "type outside its category";
        ++perCategory[cd.category];
        // rfind with position 0 can match at the start only, so a result of 0 means the text
        // begins with the prefix.
        EXPECT_EQ(cd.gfxLarge.rfind("Crafting/craft_", 0), 0u) << cd.gfxLarge;
        EXPECT_EQ(cd.gfxSmall, cd.gfxLarge + "_64");
        EXPECT_TRUE(pictures.insert(cd.gfxLarge).second) << cd.gfxLarge << " used twice";
        EXPECT_EQ(cd.name.rfind("CRAFTING_", 0), 0u) << cd.name;
        EXPECT_TRUE(names.insert(cd.name).second) << cd.name << " used twice";
        EXPECT_EQ(cd.description, cd.name + "_DESC");
        EXPECT_EQ(cd.level, 0);
        EXPECT_FALSE(cd.unlocked);
        EXPECT_EQ(cd.currentUser, HeroData::HeroID::NONE);
        EXPECT_GE(cd.baseStarRequirement, 0);

        const bool helper = cd.category == Category::HELPER;
        // Runs up to and including MAX_LEVEL. Level 0, the state before the first crafting, must
        // give usable values too.
        for (int l = 0; l <= CraftingData::MAX_LEVEL; ++l) {
            SCOPED_TRACE("level " + std::to_string(l));
            // Every level asks at least as many stars as the one before, and all can be reached.
            if (l > 0) {
                EXPECT_GE(cd.GetStarRequirement(l), cd.GetStarRequirement(l - 1));
            }
            EXPECT_LT(cd.GetStarRequirement(l), CraftingData::UNREACHABLE_STAR_REQUIREMENT);
            EXPECT_GT(cd.GetPrimaryValue(l), 0.0f);
            // Costs are looked up by a star level and not by the item's level, so
            // GetStarCostRequirement has to translate first.
            EXPECT_GT(cd.GetNormalCraftingCosts(cd.GetStarCostRequirement(l)), 0);
            // Only helpers are used a number of times with a pause between uses.
            EXPECT_EQ(cd.GetMaxUsageCount(l) > 0, helper);
            // Comparing with the flag checks both directions: a helper without a cooldown fails,
            // and so does an armour or weapon that has one.
            EXPECT_EQ(cd.GetMaxCooldown(l) > 0, helper);
            EXPECT_FALSE(cd.GetPrimaryValueString(l).empty());
        }
    }
    // A category that is absent reads as 0 here, since operator[] creates the entry. The three
    // counts add up to the 15 rows.
    EXPECT_EQ(perCategory[Category::ARMOR], 5);
    EXPECT_EQ(perCategory[Category::WEAPON], 5);
    EXPECT_EQ(perCategory[Category::HELPER], 5);
    // The first item is the one a new player can craft after the first star.
    EXPECT_EQ(list.front().craftingType, CraftingType::HELPER_AUTO_TURRET);
    EXPECT_EQ(list.front().GetStarRequirement(0), 1);
}

TEST(CraftingTableTest, CategoryOfTypeKeepsTheRangeMarkersOut) {
    EXPECT_EQ(CraftingData::CategoryOfType(CraftingType::NONE), Category::NONE);
    // The markers lie in the same enum as the real types. A range check that took in its own
    // borders would give them a category and fail here.
    for (CraftingType marker :
         {CraftingType::ARMOR_START, CraftingType::ARMOR_END, CraftingType::WEAPON_START,
          CraftingType::WEAPON_END, CraftingType::HELPER_START, CraftingType::HELPER_END})
        EXPECT_EQ(CraftingData::CategoryOfType(marker), Category::NONE) << static_cast<int>(marker);
    EXPECT_EQ(CraftingData::CategoryOfType(CraftingType::ARMOR_BOOTS), Category::ARMOR);
    EXPECT_EQ(CraftingData::CategoryOfType(CraftingType::WEAPON_INGREDIENT_VAC), Category::WEAPON);
    EXPECT_EQ(CraftingData::CategoryOfType(CraftingType::HELPER_DECOY), Category::HELPER);
}

// --- assets ---

fs::path AssetsFolder() { return fs::path(QUORBEL_ASSET_DIR); }

// Read in binary mode, so line ends and multi-byte characters reach the parser unchanged. A file
// that cannot be opened gives an empty string and no error of its own.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CraftingTableTest, EveryPictureIsInTheSpriteManifest) {
    engine::SpriteManifest manifest;
    manifest.LoadFolder(AssetsFolder().string());
    for (CraftingData& cd : Table()) {
        // The rows leave out the "GFX/" folder, so it is put in front for the lookup.
        // GetCategoryIconGFX already returns a full manifest path and is passed as it is.
        EXPECT_NE(manifest.Find("GFX/" + cd.gfxLarge), nullptr) << "GFX/" << cd.gfxLarge;
        EXPECT_NE(manifest.Find("GFX/" + cd.gfxSmall), nullptr) << "GFX/" << cd.gfxSmall;
        EXPECT_NE(manifest.Find(cd.GetCategoryIconGFX()), nullptr) << cd.GetCategoryIconGFX();
    }
}

TEST(CraftingTableTest, EveryNameAndDescriptionIsInEveryLanguage) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(AssetsFolder() / "Languages")) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        std::string error;
        const auto language = LocalizationManager::ParseLanguage(ReadFile(entry.path()), &error);
        // A language that cannot be read ends the test, because its keys are needed below. Missing
        // keys use EXPECT instead, so one run lists every gap.
        ASSERT_TRUE(language) << entry.path() << ": " << error;
        std::set<std::string> keys;
        for (const auto& text : language->textKeyValueList) keys.insert(text.key);
        for (const CraftingData& cd : Table()) {
            EXPECT_TRUE(keys.contains(cd.name)) << cd.name << " is missing from " << entry.path().filename();
            EXPECT_TRUE(keys.contains(cd.description))
                << cd.description << " is missing from " << entry.path().filename();
        }
    }
    // Without this count an empty folder would pass, as the loop would check nothing. Adding a
    // language means raising the number.
    EXPECT_EQ(files, 5);
}

}  // namespace
