#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"
#include "state/CraftingData.h"

// The workshop: the 15 craftable items (armour, weapon improvements, helper gadgets) with the
// player's levels and carriers, and the three crafting materials. A plain object owned by the
// game manager, saved as its own section. The item definitions are built in code on every
// start and merged with the saved state after a load.
//
// The forms without the total stars read them from the game manager's player record (0 while
// there is none); the forms with it are the rules themselves.
class CraftingManager {
public:
    // Number of items in the built-in table.
    static constexpr int MAX_CRAFTING_ITEMS = 15;

    // --- saved state, in save order ---
    int normalCraftingMatsAvailable = 0;     // normal materials owned (may go negative: no checks)
    int rareCraftingMatsAvailable = 0;       // rare materials owned
    int legendaryCraftingMatsAvailable = 0;  // legendary materials owned
    std::vector<CraftingData> craftingList;  // the items in table order, then any a load added
    int craftingUnlockCount = 0;             // items unlocked so far

    QUORBEL_JSON_FIELDS(normalCraftingMatsAvailable, rareCraftingMatsAvailable,
                        legendaryCraftingMatsAvailable, craftingList, craftingUnlockCount)

    // --- life cycle ---
    // A new crafting state: the fresh table, and with k = total stars div 10 (below 0 counts
    // as 0): 10 k + 10 normal, 2 k rare and floor(0.4 k) legendary materials.
    void Init();
    void Init(int totalStarsCollected);
    // Appends the 15 items of the built-in table, each at level 0, locked, carried by nobody.
    static void FillCraftingList(std::vector<CraftingData>& list);

    // --- lookup ---
    // The first item with this uniqueID or type, or null. Pointers stay good until the list
    // changes (Init, load).
    CraftingData* GetCraftingByID(int id);
    CraftingData* GetCraftingByType(CraftingData::CraftingType ct);
    // The next (up) or previous item in list order that is unlocked and of cd's category; null
    // when there is none or cd is not an element of craftingList (compared by address).
    CraftingData* GetNextCraftingIDByValue(const CraftingData& cd, bool up);

    // --- materials (no checks: the caller checks affordability first) ---
    void AddNormalCraftingMats(int n) { normalCraftingMatsAvailable += n; }
    void AddRareCraftingMats(int n) { rareCraftingMatsAvailable += n; }
    void AddLegendaryCraftingMats(int n) { legendaryCraftingMatsAvailable += n; }
    void RemoveNormalCraftingMats(int n) { normalCraftingMatsAvailable -= n; }
    void RemoveRareCraftingMats(int n) { rareCraftingMatsAvailable -= n; }
    void RemoveLegendaryCraftingMats(int n) { legendaryCraftingMatsAvailable -= n; }

    // --- unlocking ---
    // Unlocks every locked item with a definition whose star requirement the total stars
    // reach, counting each in craftingUnlockCount. Called after a mission's rewards are booked.
    void UpdateUnlocks();
    void UpdateUnlocks(int totalStarsCollected);
    int GetCraftingUnlockCount() const { return craftingUnlockCount; }

    // --- crafting a level ---
    // The craft screen offers the next level: cd is unlocked and below MAX_LEVEL, the total stars
    // reach the requirement of its current level, and alien tech and all three materials pay
    // the next level's costs.
    bool CanCraftNextLevel(const CraftingData& cd, int totalStarsCollected, int alienTechAvailable) const;
    // The confirm dialog was accepted: if the next level is still on offer at this moment
    // (CanCraftNextLevel: unlocked, below MAX_LEVEL, the stars, every stock), its costs are paid
    // (alienTechAvailable is the player record's balance, lowered here) and cd rises one level.
    // False, changing nothing, otherwise.
    bool CraftNextLevel(CraftingData& cd, int totalStarsCollected, int& alienTechAvailable);

    // --- carriers ---
    // Gives cd to hero id, or takes it away with NONE. heroUpgradeData is the player record's
    // list of hero progression records (index = HeroData::HeroID), each with the fields
    // armorImprovementSelectedID, weaponImprovementSelectedID and heroHelperSelectedID. The
    // former carrier's field of cd's category becomes 0; the new carrier's becomes cd's id and
    // any other item of that category it carried is carried by nobody. So a hero carries at
    // most one item per category and an item has at most one carrier. An id that is neither
    // NONE nor a hero with a record changes nothing.
    template <class HeroRecords>
    void AssignItem(CraftingData& cd, HeroData::HeroID id, HeroRecords& heroUpgradeData);

    // --- saving ---
    // Nothing to prepare.
    void PrepareSaveGame() {}
    // Merges the saved state with a fresh table: saved items take their definition from the
    // table row of their id and keep level, unlocked and carrier; items the save lacks are
    // appended fresh; every item with a definition is unlocked once the total stars reach its
    // requirement; craftingUnlockCount is recounted. Saved items whose id is not in the table
    // stay in the list without a definition.
    void PostLoadGame();
    void PostLoadGame(int totalStarsCollected);
    // Checks loaded data before it is installed: every item's level within 0..MAX_LEVEL and its
    // carrier a hero or NONE. False with the first broken rule in error (if given).
    bool Validate(std::string* error = nullptr) const;

private:
    template <class HeroRecord>
    static int* CarriedField(HeroRecord& hero, CraftingData::Category c);
    template <class HeroRecords>
    static int* CarrierFieldOf(HeroRecords& heroUpgradeData, HeroData::HeroID id, CraftingData::Category c);
};

template <class HeroRecord>
int* CraftingManager::CarriedField(HeroRecord& hero, CraftingData::Category c) {
    switch (c) {
        case CraftingData::Category::ARMOR:
            return &hero.armorImprovementSelectedID;
        case CraftingData::Category::WEAPON:
            return &hero.weaponImprovementSelectedID;
        case CraftingData::Category::HELPER:
            return &hero.heroHelperSelectedID;
        case CraftingData::Category::NONE:
            return nullptr;
    }
    return nullptr;
}

template <class HeroRecords>
int* CraftingManager::CarrierFieldOf(HeroRecords& heroUpgradeData, HeroData::HeroID id,
                                     CraftingData::Category c) {
    const int index = static_cast<int>(id);
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(heroUpgradeData)) return nullptr;
    return CarriedField(heroUpgradeData[static_cast<std::size_t>(index)], c);
}

template <class HeroRecords>
void CraftingManager::AssignItem(CraftingData& cd, HeroData::HeroID id, HeroRecords& heroUpgradeData) {
    const bool takeAway = id == HeroData::HeroID::NONE;
    const int index = static_cast<int>(id);
    if (!takeAway && (index < 0 || static_cast<std::size_t>(index) >= std::size(heroUpgradeData))) return;

    if (int* former = CarrierFieldOf(heroUpgradeData, cd.currentUser, cd.category)) *former = 0;
    if (takeAway) {
        cd.currentUser = HeroData::HeroID::NONE;
        return;
    }
    for (CraftingData& other : craftingList)
        if (&other != &cd && other.category == cd.category && other.currentUser == id)
            other.currentUser = HeroData::HeroID::NONE;
    cd.currentUser = id;
    if (int* field = CarrierFieldOf(heroUpgradeData, id, cd.category)) *field = cd.uniqueID;
}
