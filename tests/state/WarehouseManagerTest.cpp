// The warehouse: stacking into any list of stacks, the reward limit, taking ingredients, the sale
// of surplus, the loot table lookups, and the saved form with its rebuild after loading.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "engine/platform/Log.h"
#include "state/LootTable.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"

namespace {

using LT = LootData::LootType;
using engine::Json;
using Stacks = std::vector<std::pair<LT, int>>;

// Keeps list order and the split into stacks but leaves out the other fields, so a comparison
// shows where a unit was booked and says nothing about maxAmount or the image name.
Stacks Contents(const std::vector<LootStorage>& storage) {
    Stacks out;
    for (const LootStorage& s : storage) out.emplace_back(s.lootType, s.amount);
    return out;
}

// The reverse of Contents. Order and repeated types are kept as given, because both stacking and
// removal depend on a stack's position.
std::vector<LootStorage> Make(const Stacks& stacks) {
    std::vector<LootStorage> out;
    for (const auto& [type, amount] : stacks) out.emplace_back(type, amount);
    return out;
}

// Each test gets its own manager. Init gives it the loot table and 10 slots, and tests call it
// again midway to start over with an empty storage.
class WarehouseTest : public ::testing::Test {
protected:
    void SetUp() override { wm.Init(); }
    WarehouseManager wm;
};

TEST(WarehouseStackingTest, StacksHoldAtMost100AndOverflowGoesBehindItsTypeWhileSlotsAreFree) {
    // border is the number of slots: while the list is shorter, overflow is inserted behind its
    // own type, otherwise it is appended.
    struct Case {
        const char* what;
        Stacks before;
        LT type;
        int amount;
        int border;
        Stacks after;
    };
    // In the reverse-order case, 160 units meet a stack of 90: 10 fill it and 150 are left. A
    // stack of 100 goes in directly behind it, then one of 50 goes into that same place and pushes
    // the 100 back. With no open stack, as in the VEGGY_2 case, 250 units split in plain order
    // into 100, 100 and 50.
    const Case cases[] = {
        {"into nothing", {}, LT::FLESH_1, 150, 10, {{LT::FLESH_1, 100}, {LT::FLESH_1, 50}}},
        {"fits", {{LT::FLESH_1, 40}}, LT::FLESH_1, 60, 10, {{LT::FLESH_1, 100}}},
        {"behind the filled stack",
         {{LT::FISH_1, 100}, {LT::FLESH_1, 90}, {LT::EGG_1, 5}},
         LT::FLESH_1,
         30,
         12,
         {{LT::FISH_1, 100}, {LT::FLESH_1, 100}, {LT::FLESH_1, 20}, {LT::EGG_1, 5}}},
        {"at the end once the slots are used",
         {{LT::FISH_1, 100}, {LT::FLESH_1, 90}, {LT::EGG_1, 5}},
         LT::FLESH_1,
         30,
         2,
         {{LT::FISH_1, 100}, {LT::FLESH_1, 100}, {LT::EGG_1, 5}, {LT::FLESH_1, 20}}},
        {"several behind it in reverse order",
         {{LT::FLESH_1, 90}, {LT::EGG_1, 5}},
         LT::FLESH_1,
         160,
         10,
         {{LT::FLESH_1, 100}, {LT::FLESH_1, 50}, {LT::FLESH_1, 100}, {LT::EGG_1, 5}}},
        {"all stacks full",
         {{LT::VEGGY_2, 100}},
         LT::VEGGY_2,
         250,
         10,
         {{LT::VEGGY_2, 100}, {LT::VEGGY_2, 100}, {LT::VEGGY_2, 100}, {LT::VEGGY_2, 50}}},
        {"first open stack",
         {{LT::EGG_1, 100}, {LT::EGG_1, 10}, {LT::EGG_1, 20}},
         LT::EGG_1,
         5,
         10,
         {{LT::EGG_1, 100}, {LT::EGG_1, 15}, {LT::EGG_1, 20}}},
        {"crystals are not stored", {}, LT::CRYSTAL, 10, 10, {}},
        {"alien tech is not stored", {{LT::FLESH_1, 1}}, LT::ALIEN_TECH, 10, 10, {{LT::FLESH_1, 1}}},
        {"no type", {}, LT::NONE, 10, 10, {}},
        {"no units", {}, LT::FLESH_1, 0, 10, {}},
    };
    for (const Case& c : cases) {
        std::vector<LootStorage> storage = Make(c.before);
        WarehouseManager::AddLootToStorage(storage, c.type, c.amount, c.border);
        EXPECT_EQ(Contents(storage), c.after) << c.what;
    }
}

TEST(WarehouseStackingTest, RemovingTakesFromTheLastStackFirstAndDropsEmptyOnes) {
    // Taking 50 uses up the rear stack of 30, which is dropped, and the other 20 come from the
    // front stack, leaving 80. The fish between them keeps its place.
    std::vector<LootStorage> storage = Make({{LT::FLESH_1, 100}, {LT::FISH_1, 7}, {LT::FLESH_1, 30}});
    WarehouseManager::RemoveLootFromStorage(storage, LT::FLESH_1, 50);
    EXPECT_EQ(Contents(storage), (Stacks{{LT::FLESH_1, 80}, {LT::FISH_1, 7}}));
    // Asking for 99 of 7 takes the 7 and stops: the excess neither goes negative nor touches
    // another type.
    WarehouseManager::RemoveLootFromStorage(storage, LT::FISH_1, 99);
    EXPECT_EQ(Contents(storage), (Stacks{{LT::FLESH_1, 80}}));
}

TEST_F(WarehouseTest, RewardsAreBookedMostValuableFirstUpToTheStackLimit) {
    // The order follows the value of one unit, not of the whole stack: 3 VEGGY_1 are worth 6 and
    // 10 FLESH_1 are worth 10, yet the veggies come first.
    wm.AddToWarehouse(Make({{LT::FLESH_1, 10}, {LT::COMMANDER_1, 2}, {LT::FISH_1, 5}, {LT::VEGGY_1, 3}}));
    // Values 20, 2, 2, 1; among equal values the later source stack comes first.
    EXPECT_EQ(Contents(wm.warehouseStorage),
              (Stacks{{LT::COMMANDER_1, 2}, {LT::VEGGY_1, 3}, {LT::FISH_1, 5}, {LT::FLESH_1, 10}}));
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FLESH_1), 10);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::COMMANDER_1), 2);

    // With 10 slots at most 60 stacks are accepted: from 60 on every reward is dropped, even one
    // that would fit into an open stack.
    wm.Init();
    // These stacks are put straight into the list and so bypass the totals. That is why the count
    // of FLESH_1 is still 0 at the end, although a stack of 10 stood here for a while.
    for (int i = 0; i < 59; ++i) wm.warehouseStorage.emplace_back(LT::FISH_2, 100);
    wm.warehouseStorage.emplace_back(LT::FLESH_1, 10);
    wm.AddToWarehouse(Make({{LT::FLESH_1, 5}}));
    EXPECT_EQ(wm.warehouseStorage.size(), 60u);
    EXPECT_EQ(wm.warehouseStorage.back().amount, 10);
    // Back to 59 stacks, which leaves room for one. COMMANDER_4 is booked first because of its
    // value, so FLESH_1 already meets 60 stacks and is dropped.
    wm.warehouseStorage.pop_back();
    wm.AddToWarehouse(Make({{LT::COMMANDER_4, 1}, {LT::FLESH_1, 5}}));
    EXPECT_EQ(wm.warehouseStorage.size(), 60u) << "the commander part takes the last place";
    EXPECT_EQ(wm.warehouseStorage.back().lootType, LT::COMMANDER_4);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FLESH_1), 0);
}

TEST_F(WarehouseTest, StartUpStockHasNoLimitAndKeepsTotals) {
    // AddLootToWarehouse does not apply the limit of 60 stacks that AddToWarehouse keeps, so all
    // 70 full stacks stay and the total is 70 x 100 = 7000.
    for (int i = 0; i < 70; ++i) wm.AddLootToWarehouse(LootStorage(LT::FISH_1, 100));
    EXPECT_EQ(wm.warehouseStorage.size(), 70u);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FISH_1), 7000);
    wm.AddLootToWarehouse(LootStorage(LT::CRYSTAL, 5));
    EXPECT_EQ(wm.warehouseStorage.size(), 70u);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::CRYSTAL), 0);
}

TEST_F(WarehouseTest, IngredientsAreCheckedAndTakenAtTheRecipesLevel) {
    RecipeManager rm;
    // Recipes exist only after Init. The references below point at the manager's own recipes, so
    // setting a level on one changes the recipe itself.
    rm.Init();
    RecipeData& meatballs = *rm.GetRecipeByID(1);  // FLESH_1 x 30
    RecipeData& wiener = *rm.GetRecipeByID(2);     // FLESH_1 x 15, FLESH_2 x 10
    EXPECT_FALSE(wm.CheckWarehouseForRecipe(meatballs)) << "never stored";
    wm.AddLootToWarehouse(LootStorage(LT::FLESH_1, 40));
    EXPECT_TRUE(wm.CheckWarehouseForRecipe(meatballs));
    EXPECT_FALSE(wm.CheckWarehouseForRecipe(wiener));
    // With 40 FLESH_1 and no FLESH_2, the first ingredient passes and the second fails, so the
    // recipe as a whole fails.
    EXPECT_TRUE(wm.CheckWarehouseForIngredient(wiener, 0));
    EXPECT_FALSE(wm.CheckWarehouseForIngredient(wiener, 1));
    // wiener has two ingredients, so index 2 is past the end. It counts as not available, just as
    // index 5 below gives a count of 0.
    EXPECT_FALSE(wm.CheckWarehouseForIngredient(wiener, 2));
    EXPECT_EQ(wm.GetWarehouseIngredientCount(wiener, 0), 40);
    EXPECT_EQ(wm.GetWarehouseIngredientCount(wiener, 5), 0);
    EXPECT_EQ(wm.GetWarehouseIngredientCount(wiener.ingredientList[1]), 0);

    // Taking a recipe has to lower the total and the stacks together: 40 - 30 leaves 10 in both.
    wm.RemoveFromWarehouse(meatballs);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FLESH_1), 10);
    EXPECT_EQ(Contents(wm.warehouseStorage), (Stacks{{LT::FLESH_1, 10}}));
    // The level lowers the need from 30 to 18, so the 10 left are too few. Adding 8 gives exactly
    // 18, which is enough, and taking them empties the list.
    meatballs.level = 19;  // needs 18
    EXPECT_FALSE(wm.CheckWarehouseForRecipe(meatballs));
    wm.AddLootToWarehouse(LootStorage(LT::FLESH_1, 8));
    EXPECT_TRUE(wm.CheckWarehouseForRecipe(meatballs));
    wm.RemoveFromWarehouse(meatballs);
    EXPECT_TRUE(wm.warehouseStorage.empty());
    // In the same run a used-up type keeps a total of 0.
    EXPECT_TRUE(wm.warehouseStorageDictionary.contains(LT::FLESH_1));

    // Taking what is not there is the caller's error: one line, and nothing else changes.
    engine::Log::Capture capture;
    wm.RemoveFromWarehouse(wiener);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(WarehouseTest, SellingOneStackNeedsThatVeryStack) {
    wm.AddLootToWarehouse(LootStorage(LT::EGG_2, 30));
    wm.AddLootToWarehouse(LootStorage(LT::FISH_3, 4));
    // A stack is recognised by identity, not by content: this copy has the same type and amount
    // but is refused.
    const LootStorage copy = wm.warehouseStorage[0];
    EXPECT_FALSE(wm.RemoveFromWarehouse(copy));
    // The argument refers to an element of the list that the call removes, so it must not be used
    // afterwards.
    EXPECT_TRUE(wm.RemoveFromWarehouse(wm.warehouseStorage[0]));
    EXPECT_EQ(Contents(wm.warehouseStorage), (Stacks{{LT::FISH_3, 4}}));
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::EGG_2), 0);
}

TEST_F(WarehouseTest, SurplusBeyondTheSlotsIsSoldForItsValue) {
    for (int i = 0; i < 10; ++i) wm.warehouseStorage.emplace_back(LT::FLESH_1, 100);
    EXPECT_EQ(wm.RemoveSurplusLootFromWarehouse(), 0) << "10 stacks in 10 slots";
    EXPECT_EQ(wm.warehouseStorage.size(), 10u);

    wm.Init();
    // The 1000 units fill all ten slots, so the two stacks added next lie beyond them. Surplus is
    // chosen by position, not by value: the cheap FLESH_1 stays and the dearer stacks are sold.
    wm.AddLootToWarehouse(LootStorage(LT::FLESH_1, 1000));  // 10 stacks
    wm.AddLootToWarehouse(LootStorage(LT::COMMANDER_2, 3));
    wm.AddLootToWarehouse(LootStorage(LT::FISH_4, 50));
    ASSERT_EQ(wm.warehouseStorage.size(), 12u);
    // COMMANDER_2 brings 100 a unit and FISH_4 brings 200, so the sale yields 300 + 10000 = 10300.
    // The totals of both sold types must fall to 0 as well.
    EXPECT_EQ(wm.RemoveSurplusLootFromWarehouse(), 3 * 100 + 50 * 200);
    EXPECT_EQ(wm.warehouseStorage.size(), 10u);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::COMMANDER_2), 0);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FISH_4), 0);
    EXPECT_EQ(wm.GetWarehouseLootCount(LT::FLESH_1), 1000);
}

TEST_F(WarehouseTest, LootTableLookups) {
    EXPECT_EQ(wm.lootValueDictionary.size(), static_cast<size_t>(LootTable::ROW_COUNT));
    EXPECT_EQ(wm.GetLootValue(LT::COMMANDER_4), 2000);
    EXPECT_EQ(wm.GetSortOrderValue(LT::EGG_1), 21);
    EXPECT_EQ(wm.GetLootName(LT::CRAFTING_RARE), "LOOT_MATS_RARE");
    EXPECT_EQ(wm.GetSortOrderValue(LT::NONE), 999);
    EXPECT_EQ(wm.GetLootName(LT::NONE), "");

    // Counting starts here. Each lookup of a type without a row logs one error and returns a
    // neutral value, and the refused SetValue below adds the third.
    engine::Log::Capture capture;
    EXPECT_EQ(wm.GetLootValue(LT::REGULAR_LOOT_END), 0);
    EXPECT_EQ(wm.GetLootName(LT::COMMANDER_LOOT_START), "");
    EXPECT_EQ(capture.Errors().size(), 2u);
    wm.SetValue(LT::FLESH_1, 5, 999, "X");
    EXPECT_EQ(wm.GetLootValue(LT::FLESH_1), 1) << "the first row stays";
    EXPECT_EQ(capture.Errors().size(), 3u);
}

TEST_F(WarehouseTest, SaveAndLoadRebuildTheTotalsAndDropStacksThatAreNotLoot) {
    wm.warehouseStorageSlots = 14;
    wm.AddLootToWarehouse(LootStorage(LT::FLESH_1, 130));
    wm.AddLootToWarehouse(LootStorage(LT::SPORE_2, 7));
    // Working on the bare list leaves the dictionary alone. This makes a total without a stack,
    // which loading has to discard.
    wm.RemoveLootFromStorage(wm.warehouseStorage, LT::SPORE_2, 7);  // used up: total stays 7
    // These two go straight into the list, because the normal way in does not store a type such as
    // CRYSTAL.
    wm.warehouseStorage.emplace_back(LT::NONE, 4);
    wm.warehouseStorage.emplace_back(LT::CRYSTAL, 4);
    const std::string text = Json::ToText(wm);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the order of the members and that a loot type is saved as its number, here 10 for
    // FLESH_1.
    EXPECT_EQ(text.rfind("{\"warehouseStorage\":[{\"amount\":100,\"maxAmount\":100,\"lootType\":10,"
                         "\"imageFileName\":\"Loot/Menu/loot_icon_meat_01\"}",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\"warehouseStorageSlots\":14}"), std::string::npos) << text;

    // Init is left out on purpose of the check: after FromText and Validate, PostLoadGame alone
    // has to supply the loot table and the totals.
    WarehouseManager loaded;
    std::string error;
    ASSERT_TRUE(Json::FromText(text, loaded, &error)) << error;
    ASSERT_TRUE(loaded.Validate(&error)) << error;
    loaded.PostLoadGame();
    EXPECT_EQ(loaded.warehouseStorageSlots, 14);
    EXPECT_EQ(Contents(loaded.warehouseStorage), (Stacks{{LT::FLESH_1, 100}, {LT::FLESH_1, 30}}));
    EXPECT_EQ(loaded.GetWarehouseLootCount(LT::FLESH_1), 130);
    EXPECT_FALSE(loaded.warehouseStorageDictionary.contains(LT::SPORE_2)) << "no stack, no total";
    EXPECT_EQ(loaded.GetLootValue(LT::FISH_4), 200) << "the loot table is rebuilt";
}

TEST(WarehouseLoadTest, DamagedSavesFailTheirLoad) {
    // parses tells which step has to refuse the text: false means FromText fails, true means the
    // text reads well and Validate must reject its values.
    struct Case {
        const char* json;
        bool parses;
    };
    // 3000000000 is above 2147483647, the largest 32-bit int, so it fails while being read. An
    // amount of -5 fits the type and is caught only by Validate. The texts with a single member
    // show that absent members do not make reading fail.
    const Case cases[] = {
        {"{\"warehouseStorageSlots\":51}", true},
        {"{\"warehouseStorageSlots\":-1}", true},
        {"{\"warehouseStorage\":[{\"lootType\":14,\"amount\":5,\"maxAmount\":100}]}", true},  // no such type
        {"{\"warehouseStorage\":[{\"lootType\":10,\"amount\":-5,\"maxAmount\":100}]}", true},
        {"{\"warehouseStorage\":[{\"lootType\":10,\"amount\":5,\"maxAmount\":0}]}", true},
        {"{\"warehouseStorage\":[{\"lootType\":\"FLESH_1\"}]}", false},
        {"{\"warehouseStorage\":[{\"lootType\":10,\"amount\":3000000000}]}", false},
        {"{\"warehouseStorage\":[", false},
    };
    for (const Case& c : cases) {
        // A new manager for each case keeps values read from one text out of the next.
        WarehouseManager wm;
        std::string error;
        const bool parsed = Json::FromText(c.json, wm, &error);
        EXPECT_EQ(parsed, c.parses) << c.json << ": " << error;
        if (parsed) {
            EXPECT_FALSE(wm.Validate(&error)) << c.json;
        }
    }
    // A stack of no type is a valid save: loading drops it.
    WarehouseManager wm;
    // Type 0 passes Validate while the unknown number 14 above does not. The stack is then removed
    // by PostLoadGame, not by reading.
    ASSERT_TRUE(
        Json::FromText("{\"warehouseStorage\":[{\"lootType\":0,\"amount\":4,\"maxAmount\":100}]}", wm));
    EXPECT_TRUE(wm.Validate());
    wm.PostLoadGame();
    EXPECT_TRUE(wm.warehouseStorage.empty());
}

}  // namespace
