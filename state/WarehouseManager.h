#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "state/LootStorage.h"
#include "state/RecipeData.h"

// The warehouse: stacks of at most 100 units of one loot type. The first warehouseStorageSlots
// stacks are the slots; stacks beyond them are surplus, shown but sold when the next mission
// starts. Recipes take their ingredients from the per-type totals. Also the loot table's lookups
// (sort order, value, name) and the stacking rules that every list of stacks uses.
class WarehouseManager {
public:
    using LootType = LootData::LootType;

    // With s slots, at most OVERSIZE_STORAGE_MAX + 2 s stacks are accepted from rewards.
    static constexpr int OVERSIZE_STORAGE_MAX = 40;
    // Largest number of slots (the player record's MAX_WAREHOUSE_CAPACITY).
    static constexpr int MAX_STORAGE_SLOTS = 50;

    // --- life cycle ---
    // A new game's warehouse: no stacks, no totals, 10 slots, the loot table.
    void Init();
    // Rebuilds the three loot-table maps from the table rows.
    void SetupLookupTable();
    // Adds one row to the maps; a type already present is logged as an error and ignored.
    void SetValue(LootType lt, int sortOrderValue, int lootValue, const std::string& name);

    // --- loot table ---
    // Sort order, cash value per unit and name key of a type; a type without a row is logged as
    // an error and gives 0 or "".
    int GetSortOrderValue(LootType lt) const;
    int GetLootValue(LootType lt) const;
    std::string GetLootName(LootType lt) const;

    // --- stacking rules (any list of stacks) ---
    // Adds amount units of lt (regular loot only; anything else, or amount <= 0, changes
    // nothing): fills the first stack of lt that has room, then makes new stacks of at most the
    // capacity. While the list holds fewer than borderToInsertAtEnd stacks a new stack goes right
    // behind the filled one, else at the end.
    static void AddLootToStorage(std::vector<LootStorage>& storage, LootType lt, int amount,
                                 int borderToInsertAtEnd);
    static void AddLootToStorage(std::vector<LootStorage>& storage, const LootStorage& ls,
                                 int borderToInsertAtEnd);
    // Takes amount units of lt from the stacks, last stack first; emptied stacks are removed.
    static void RemoveLootFromStorage(std::vector<LootStorage>& storage, LootType lt, int amount);

    // --- stock ---
    // Books mission rewards or an offline harvest, most valuable first, while fewer than
    // OVERSIZE_STORAGE_MAX + 2 slots stacks are stored; the rest is lost. Each stored stack
    // counts as collected loot.
    void AddToWarehouse(const std::vector<LootStorage>& source);
    // Adds one stack (the start-up stock, resets, the tutorial); no limit, not counted as
    // collected loot.
    void AddLootToWarehouse(const LootStorage& ls);
    // Every ingredient's type has a total of at least the amount at the recipe's level.
    bool CheckWarehouseForRecipe(const RecipeData& rd) const;
    // The same test for ingredient index (false past the list).
    bool CheckWarehouseForIngredient(const RecipeData& rd, int index) const;
    // Units of the type in store; 0 for a type without a total.
    int GetWarehouseIngredientCount(const RecipeData::Ingredient& i) const;
    int GetWarehouseLootCount(LootType lt) const;
    int GetWarehouseIngredientCount(const RecipeData& rd, int index) const;
    // Takes the ingredients of one dish at the recipe's level. The caller has checked
    // CheckWarehouseForRecipe; an ingredient without a total is logged as an error and skipped.
    void RemoveFromWarehouse(const RecipeData& rd);
    // Removes this very stack object of warehouseStorage (the sell screen); false if it is not
    // one of them. The caller pays amount x GetLootValue.
    bool RemoveFromWarehouse(const LootStorage& ls);
    // Sells the surplus stacks for amount x value each (paid to the player) and drops the
    // tutorial's warehouse-full condition. Returns the cash paid, 0 when there is no surplus.
    int64_t RemoveSurplusLootFromWarehouse();

    // --- saving ---
    // Nothing to prepare.
    void PrepareSaveGame() {}
    // Drops stacks that are not regular loot, rebuilds the totals and the loot table.
    void PostLoadGame();
    // Checks loaded data: slots 0..50 and every stack valid (LootStorage::Validate). False with
    // the reason in error (if given); writes no log line. The save-file loader fails its attempt
    // on false.
    bool Validate(std::string* error = nullptr) const;

    // The stacks in display order: the first warehouseStorageSlots are the slots; saved.
    std::vector<LootStorage> warehouseStorage;
    // Units per type (not saved; rebuilt after a load). A type used up in this run keeps 0.
    std::map<LootType, int> warehouseStorageDictionary;
    // Number of slots: 10 for a new game, one more per bought slot up to 50; saved.
    int warehouseStorageSlots = 10;
    // Loot table: sort order, cash value per unit and name key by type (not saved).
    std::map<LootType, int> lootSortOrderDictionary;
    std::map<LootType, int> lootValueDictionary;
    std::map<LootType, std::string> lootNameDictionary;

    QUORBEL_JSON_FIELDS(warehouseStorage, warehouseStorageSlots)

private:
    // The player's tally of collected loot.
    static void CountLootCollected(LootType lt, int amount);
};
