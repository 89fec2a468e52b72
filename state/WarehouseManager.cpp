/*
 * Keeps two views of one stock in step: the ordered stacks and the total per loot type. Incoming
 * loot is split by the stacking rules and the same amount is booked on the total; recipes are
 * tested against the totals alone but paid from both. The static stacking functions change just
 * the list they are given, so their callers do the booking. Names, values and sort orders come
 * from maps filled by Init or PostLoadGame, one of which has to run before a value is asked for.
 * The totals are not saved but summed again from the stacks after a load.
 */
#include "state/WarehouseManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "state/EconomyHub.h"
#include "state/LootTable.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

// Log messages show a loot type as the number behind its enum value.
std::string TypeText(LootData::LootType lt) { return std::to_string(static_cast<int>(lt)); }

// Shared by maps of int and of string. The result points into the map, so it holds while that
// entry exists; a missing type is logged under the getter's name and gives null, which the getters
// turn into their default.
template <class V>
const V* FindRow(const std::map<LootData::LootType, V>& map, LootData::LootType lt, const char* what) {
    const auto it = map.find(lt);
    if (it != map.end()) return &it->second;
    engine::Log::Error(std::string(what) + ": loot type " + TypeText(lt) + " has no row in the loot table");
    return nullptr;
}

}  // namespace

// --- life cycle ---

void WarehouseManager::Init() {
    warehouseStorage.clear();
    warehouseStorageDictionary.clear();
    warehouseStorageSlots = 10;
    SetupLookupTable();
}

void WarehouseManager::SetupLookupTable() {
    // Emptied first because SetValue refuses a type it already holds: a second call would
    // otherwise log each row as listed twice and keep the old values.
    lootSortOrderDictionary.clear();
    lootValueDictionary.clear();
    lootNameDictionary.clear();
    for (const LootTable::Row& row : LootTable::Rows())
        SetValue(row.lootType, row.sortOrder, row.value, row.nameKey);
}

void WarehouseManager::SetValue(LootType lt, int sortOrderValue, int lootValue, const std::string& name) {
    // The three maps are filled together, so looking in one is enough. The first row of a type
    // wins.
    if (lootSortOrderDictionary.contains(lt)) {
        engine::Log::Error("Loot table: loot type " + TypeText(lt) + " listed twice");
        return;
    }
    lootSortOrderDictionary[lt] = sortOrderValue;
    lootValueDictionary[lt] = lootValue;
    lootNameDictionary[lt] = name;
}

// --- loot table ---

int WarehouseManager::GetSortOrderValue(LootType lt) const {
    const int* v = FindRow(lootSortOrderDictionary, lt, "GetSortOrderValue");
    return v ? *v : 0;
}

int WarehouseManager::GetLootValue(LootType lt) const {
    const int* v = FindRow(lootValueDictionary, lt, "GetLootValue");
    return v ? *v : 0;
}

std::string WarehouseManager::GetLootName(LootType lt) const {
    const std::string* v = FindRow(lootNameDictionary, lt, "GetLootName");
    return v ? *v : std::string();
}

// --- stacking rules ---

void WarehouseManager::AddLootToStorage(std::vector<LootStorage>& storage, LootType lt, int amount,
                                        int borderToInsertAtEnd) {
    if (!LootTable::IsRegularLoot(lt) || amount <= 0) return;
    // A negative border becomes 0; cast directly to size_t it would turn into a huge number and no
    // new stack would ever go to the end.
    const auto border = static_cast<size_t>(std::max(0, borderToInsertAtEnd));
    // Just the first stack with room is topped up. Another partly filled stack of the type stays
    // as it is, and what does not fit goes into new stacks.
    const auto open = std::find_if(storage.begin(), storage.end(), [lt](const LootStorage& s) {
        return s.lootType == lt && s.amount < s.maxAmount;
    });
    if (open == storage.end()) {
        LootStorage first(lt, amount);
        // At least 1, since a capacity of 0 would take nothing off rest and the loop below would
        // not end.
        const int cap = std::max(1, first.maxAmount);
        int rest = 0;
        if (first.amount > cap) {
            rest = first.amount - cap;
            first.amount = cap;
        }
        storage.push_back(std::move(first));
        // With a capacity of 100, 250 units become 100, 100 and 50, appended in that order; the
        // border plays no part on this path.
        while (rest > 0) {
            const int n = std::min(rest, cap);
            storage.emplace_back(lt, n);
            rest -= n;
        }
        return;
    }
    // Kept as an index because the insertions below can move the vector's memory, after which the
    // iterator and the stack reference are no longer usable. That is also why the capacity is
    // copied before the loop.
    const auto filled = static_cast<size_t>(open - storage.begin());
    LootStorage& stack = storage[filled];
    stack.amount += amount;
    if (stack.amount <= stack.maxAmount) return;
    // Example with a capacity of 100: a stack of 80 receives 250, is cut from 330 to 100 and
    // leaves 230. The loop makes 100, 100 and 30, and below the border the list then reads 100,
    // 30, 100, 100.
    int rest = stack.amount - stack.maxAmount;
    stack.amount = stack.maxAmount;
    const int cap = std::max(1, stack.maxAmount);
    while (rest > 0) {
        const int n = std::min(rest, cap);
        // Right behind the filled stack while the slots are not all used, so that several new
        // stacks end up there in the reverse order of their making.
        if (storage.size() < border)
            storage.insert(storage.begin() + static_cast<std::ptrdiff_t>(filled + 1), LootStorage(lt, n));
        else
            storage.emplace_back(lt, n);
        rest -= n;
    }
}

void WarehouseManager::AddLootToStorage(std::vector<LootStorage>& storage, const LootStorage& ls,
                                        int borderToInsertAtEnd) {
    AddLootToStorage(storage, ls.lootType, ls.amount, borderToInsertAtEnd);
}

void WarehouseManager::RemoveLootFromStorage(std::vector<LootStorage>& storage, LootType lt, int amount) {
    // Runs backwards so that erasing stack i does not shift the ones still to visit. Taking 50
    // from stacks of 100 and 30 erases the second and leaves 80 in the first. If the stacks hold
    // less than asked, the remainder is dropped without a message.
    for (size_t i = storage.size(); i-- > 0 && amount > 0;) {
        LootStorage& stack = storage[i];
        if (stack.lootType != lt) continue;
        const int take = std::min(amount, stack.amount);
        stack.amount -= take;
        amount -= take;
        if (stack.amount <= 0) storage.erase(storage.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- stock ---

void WarehouseManager::CountLootCollected(LootType lt, int amount) {
    // Without a player record nothing is counted.
    if (PlayerData* pd = EconomyHub::Player()) pd->AddLootCollected(lt, amount);
}

void WarehouseManager::AddToWarehouse(const std::vector<LootStorage>& source) {
    // Most valuable first; each stack goes before the first one not worth more, so among equal
    // values the later source stack comes first.
    std::vector<LootStorage> sorted;
    sorted.reserve(source.size());
    for (const LootStorage& ls : source) {
        const int value = GetLootValue(ls.lootType);
        const auto at = std::find_if(sorted.begin(), sorted.end(),
                                     [&](const LootStorage& s) { return GetLootValue(s.lootType) <= value; });
        sorted.insert(at, ls);
    }
    for (const LootStorage& ls : sorted) {
        // The limit counts stacks, not units: 10 slots give 40 + 20 = 60. It is tested once before
        // each source stack, so one that is split on entry can carry the list past it.
        const auto limit = static_cast<size_t>(std::max(0, OVERSIZE_STORAGE_MAX + 2 * warehouseStorageSlots));
        if (warehouseStorage.size() >= limit) continue;
        // Only regular loot is stored; anything else would leave a total without a stack.
        if (!LootTable::IsRegularLoot(ls.lootType) || ls.amount <= 0) continue;
        AddLootToStorage(warehouseStorage, ls, warehouseStorageSlots);
        CountLootCollected(ls.lootType, ls.amount);
        warehouseStorageDictionary[ls.lootType] += ls.amount;
    }
}

void WarehouseManager::AddLootToWarehouse(const LootStorage& ls) {
    if (!LootTable::IsRegularLoot(ls.lootType) || ls.amount <= 0) return;
    AddLootToStorage(warehouseStorage, ls, warehouseStorageSlots);
    warehouseStorageDictionary[ls.lootType] += ls.amount;
}

bool WarehouseManager::CheckWarehouseForRecipe(const RecipeData& rd) const {
    // A recipe without ingredients passes.
    for (size_t i = 0; i < rd.ingredientList.size(); ++i)
        if (!CheckWarehouseForIngredient(rd, static_cast<int>(i))) return false;
    return true;
}

bool WarehouseManager::CheckWarehouseForIngredient(const RecipeData& rd, int index) const {
    if (index < 0 || index >= static_cast<int>(rd.ingredientList.size())) return false;
    // Uses find because operator[] would insert an entry and does not exist for a const map. A
    // type without an entry fails whatever amount is needed.
    const auto it = warehouseStorageDictionary.find(rd.ingredientList[static_cast<size_t>(index)].lootType);
    return it != warehouseStorageDictionary.end() && it->second >= rd.GetLevelBasedIngredientAmount(index);
}

int WarehouseManager::GetWarehouseIngredientCount(const RecipeData::Ingredient& i) const {
    return GetWarehouseLootCount(i.lootType);
}

int WarehouseManager::GetWarehouseLootCount(LootType lt) const {
    const auto it = warehouseStorageDictionary.find(lt);
    return it != warehouseStorageDictionary.end() ? it->second : 0;
}

int WarehouseManager::GetWarehouseIngredientCount(const RecipeData& rd, int index) const {
    if (index < 0 || index >= static_cast<int>(rd.ingredientList.size())) return 0;
    return GetWarehouseIngredientCount(rd.ingredientList[static_cast<size_t>(index)]);
}

void WarehouseManager::RemoveFromWarehouse(const RecipeData& rd) {
    // At most one message per call, however many ingredients are absent.
    bool reported = false;
    for (size_t i = 0; i < rd.ingredientList.size(); ++i) {
        const LootType lt = rd.ingredientList[i].lootType;
        const int a = rd.GetLevelBasedIngredientAmount(static_cast<int>(i));
        const auto it = warehouseStorageDictionary.find(lt);
        if (it == warehouseStorageDictionary.end()) {
            if (!reported)
                engine::Log::Error("RemoveFromWarehouse: recipe " + std::to_string(rd.uniqueID) +
                                   " needs loot type " + TypeText(lt) + ", which is not in store");
            reported = true;
            continue;
        }
        // Total and stacks go down together. The total is not compared with the amount here, so it
        // would turn negative if the recipe had not been tested before.
        it->second -= a;
        RemoveLootFromStorage(warehouseStorage, lt, a);
    }
}

bool WarehouseManager::RemoveFromWarehouse(const LootStorage& ls) {
    for (size_t i = 0; i < warehouseStorage.size(); ++i) {
        // Compared by address, not by content: two stacks of equal type and amount are told apart,
        // and a copy of a stack is not found.
        if (&warehouseStorage[i] != &ls) continue;
        // ls is the element itself: read it before it goes.
        warehouseStorageDictionary[ls.lootType] -= ls.amount;
        warehouseStorage.erase(warehouseStorage.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

int64_t WarehouseManager::RemoveSurplusLootFromWarehouse() {
    const auto slots = static_cast<size_t>(std::max(0, warehouseStorageSlots));
    // Returns before the tutorial step, so without surplus the condition stays as it is.
    if (warehouseStorage.size() <= slots) return 0;
    int64_t paid = 0;
    while (warehouseStorage.size() > slots) {
        // Erasing at the first surplus position pulls the next stack into it: 12 stacks with 10
        // slots take two rounds at index 10. The reference is used up before the erase makes it
        // invalid.
        const LootStorage& stack = warehouseStorage[slots];
        // Widened before the multiplication, so that a big stack of costly loot does not overflow
        // int.
        const int64_t cash = static_cast<int64_t>(stack.amount) * GetLootValue(stack.lootType);
        if (PlayerData* pd = EconomyHub::Player()) pd->AddCash(cash);
        paid += cash;
        warehouseStorageDictionary[stack.lootType] -= stack.amount;
        warehouseStorage.erase(warehouseStorage.begin() + static_cast<std::ptrdiff_t>(slots));
    }
    if (TutorialManager* tm = EconomyHub::Tutorials())
        tm->RemoveTutorialCondition(TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
    return paid;
}

// --- saving ---

void WarehouseManager::PostLoadGame() {
    // Dropped before the totals are summed, so that these stacks leave no entry there.
    std::erase_if(warehouseStorage,
                  [](const LootStorage& s) { return !LootTable::IsRegularLoot(s.lootType); });
    warehouseStorageDictionary.clear();
    for (const LootStorage& s : warehouseStorage) warehouseStorageDictionary[s.lootType] += s.amount;
    SetupLookupTable();
}

bool WarehouseManager::Validate(std::string* error) const {
    std::string why;
    if (warehouseStorageSlots < 0 || warehouseStorageSlots > MAX_STORAGE_SLOTS) {
        why = "warehouseStorageSlots out of range";
    } else {
        // A filled reason ends the loop, so the first bad stack is the one reported, by its index.
        // On valid data error is left untouched.
        for (size_t i = 0; i < warehouseStorage.size() && why.empty(); ++i) {
            std::string stackWhy;
            if (!warehouseStorage[i].Validate(&stackWhy))
                why = "warehouseStorage[" + std::to_string(i) + "]: " + stackWhy;
        }
    }
    if (!why.empty() && error) *error = why;
    return why.empty();
}
