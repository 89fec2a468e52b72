/*
 * Keeps the list of workshop items and the material stocks, and moves items from locked to
 * unlocked and up through their levels. Init fills the list from the built-in table, while
 * PostLoadGame joins that table to a list already loaded, so it has to run after the saved items
 * are in craftingList. UpdateUnlocks then opens items as stars come in, and CraftNextLevel pays
 * from the stocks to raise a level. The overloads without a star argument use the current player's
 * total.
 */
#include "state/CraftingManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "state/PlayerData.h"

namespace {

using CraftingType = CraftingData::CraftingType;
using Category = CraftingData::Category;

int PlayerStars() {
    const GameManager* gm = GameManager::instance;
    return gm && gm->playerData ? gm->playerData->totalStarsCollected : 0;
}

// An enum read from a save can hold a number that matches no enumerator; such a value falls
// through the switch to false.
bool IsHeroOrNone(HeroData::HeroID id) {
    switch (id) {
        case HeroData::HeroID::DAUGHTER:
        case HeroData::HeroID::DAD:
        case HeroData::HeroID::MOM:
        case HeroData::HeroID::NONE:
            return true;
    }
    return false;
}

// One row of the built-in table: what differs from the default item.
struct Row {
    // PostLoadGame finds saved items by this number, so changing it in the table cuts saved
    // progress off from its item.
    int uniqueID;
    CraftingType craftingType;
    int baseStarRequirement;
    const char* gfxLarge;
    const char* name;
};

// In list order; the category follows from the type's range.
constexpr Row kTable[CraftingManager::MAX_CRAFTING_ITEMS] = {
    {1, CraftingType::HELPER_AUTO_TURRET, 0, "Crafting/craft_turret", "CRAFTING_11"},
    {2, CraftingType::HELPER_TIME_BOMB, 10, "Crafting/craft_bomb", "CRAFTING_12"},
    {3, CraftingType::HELPER_DECOY, 30, "Crafting/craft_decoy", "CRAFTING_13"},
    {4, CraftingType::HELPER_BOSS_ISOLATOR, 60, "Crafting/craft_mother_in_law_2", "CRAFTING_14"},
    {5, CraftingType::HELPER_MEDIPACK, 180, "Crafting/craft_medipack", "CRAFTING_15"},
    {6, CraftingType::WEAPON_RANGE_EXTENDER, 20, "Crafting/craft_range", "CRAFTING_6"},
    {7, CraftingType::WEAPON_DOT_EXTENDER, 50, "Crafting/craft_elemental", "CRAFTING_7"},
    {8, CraftingType::WEAPON_FAST_CHARGER, 80, "Crafting/craft_fastcharge", "CRAFTING_8"},
    {9, CraftingType::WEAPON_INGREDIENT_VAC, 120, "Crafting/craft_loot", "CRAFTING_9"},
    {10, CraftingType::WEAPON_LIFE_LEECH, 150, "Crafting/craft_lifeleech", "CRAFTING_10"},
    {11, CraftingType::ARMOR_PHYSICAL, 70, "Crafting/craft_shield_body", "CRAFTING_1"},
    {12, CraftingType::ARMOR_PLASMA, 130, "Crafting/craft_shield_explosive", "CRAFTING_2"},
    {13, CraftingType::ARMOR_TOXIC, 170, "Crafting/craft_shield_toxic", "CRAFTING_3"},
    {14, CraftingType::ARMOR_BOOTS, 100, "Crafting/craft_boots", "CRAFTING_4"},
    {15, CraftingType::ARMOR_FREEZER, 160, "Crafting/craft_freezer2", "CRAFTING_5"},
};

// An item reaches its unlock border: the requirement of level 0 (the base, 1 for the turret).
bool ReachesUnlock(const CraftingData& cd, int totalStarsCollected) {
    // Needs the type as well as the base, since the turret's extra star depends on the type.
    return totalStarsCollected >= cd.GetStarRequirement(0);
}

}  // namespace

void CraftingManager::Init() { Init(PlayerStars()); }

void CraftingManager::Init(int totalStarsCollected) {
    craftingList.clear();
    FillCraftingList(craftingList);
    // Starting stocks grow with each full 10 stars. Example: 125 stars give k = 12, so 130 normal,
    // 24 rare and floor(4.8) = 4 legendary materials. Items stay locked here, whatever the stars,
    // until UpdateUnlocks runs.
    const int k = std::max(totalStarsCollected, 0) / 10;
    normalCraftingMatsAvailable = 10 * k + 10;
    rareCraftingMatsAvailable = 2 * k;
    legendaryCraftingMatsAvailable = static_cast<int>(std::floor(0.4f * static_cast<float>(k)));
}

void CraftingManager::FillCraftingList(std::vector<CraftingData>& list) {
    for (const Row& row : kTable) {
        CraftingData& cd = list.emplace_back();
        cd.Create(row.uniqueID, row.craftingType, CraftingData::CategoryOfType(row.craftingType),
                  row.baseStarRequirement, row.gfxLarge, row.name);
    }
}

// The pointer leads into the vector, so Init or an append in PostLoadGame can leave it dangling.
CraftingData* CraftingManager::GetCraftingByID(int id) {
    for (CraftingData& cd : craftingList)
        if (cd.uniqueID == id) return &cd;
    return nullptr;
}

CraftingData* CraftingManager::GetCraftingByType(CraftingData::CraftingType ct) {
    for (CraftingData& cd : craftingList)
        if (cd.craftingType == ct) return &cd;
    return nullptr;
}

// Finds cd by address, not by id, so it must be an element of craftingList; a copy gives nullptr.
// The walk follows list order, skips locked items and other categories, and does not wrap around
// at the ends.
CraftingData* CraftingManager::GetNextCraftingIDByValue(const CraftingData& cd, bool up) {
    const auto at = std::find_if(craftingList.begin(), craftingList.end(),
                                 [&cd](const CraftingData& item) { return &item == &cd; });
    if (at == craftingList.end()) return nullptr;
    const auto matches = [&cd](const CraftingData& item) {
        return item.unlocked && item.category == cd.category;
    };
    if (up) {
        const auto next = std::find_if(at + 1, craftingList.end(), matches);
        return next == craftingList.end() ? nullptr : &*next;
    }
    // A reverse iterator made from at starts at the element before it, so cd itself is not tested.
    const auto before = std::make_reverse_iterator(at);
    const auto previous = std::find_if(before, craftingList.rend(), matches);
    return previous == craftingList.rend() ? nullptr : &*previous;
}

void CraftingManager::UpdateUnlocks() { UpdateUnlocks(PlayerStars()); }

void CraftingManager::UpdateUnlocks(int totalStarsCollected) {
    for (CraftingData& cd : craftingList) {
        // An item a load kept without a definition has no requirement to reach.
        if (cd.unlocked || cd.craftingType == CraftingType::NONE) continue;
        // Only the change from locked to unlocked is counted, so repeated calls don't count an
        // item twice.
        if (ReachesUnlock(cd, totalStarsCollected)) {
            cd.unlocked = true;
            ++craftingUnlockCount;
        }
    }
}

// Changes nothing. Example: the turret's first level is priced at 1 star, which costs 10 normal
// materials and nothing else.
bool CraftingManager::CanCraftNextLevel(const CraftingData& cd, int totalStarsCollected,
                                        int alienTechAvailable) const {
    return cd.unlocked && cd.level < CraftingData::MAX_LEVEL &&
           totalStarsCollected >= cd.GetStarRequirement() &&
           alienTechAvailable >= cd.GetAlientechCraftingCosts() &&
           normalCraftingMatsAvailable >= cd.GetNormalCraftingCosts() &&
           rareCraftingMatsAvailable >= cd.GetRareCraftingCosts() &&
           legendaryCraftingMatsAvailable >= cd.GetLegendaryCraftingCosts();
}

bool CraftingManager::CraftNextLevel(CraftingData& cd, int totalStarsCollected, int& alienTechAvailable) {
    // What the craft button asked is asked again: a second accept at the level it reached may lack
    // the stars or the stocks for the level after it.
    if (cd.level < 0 || !CanCraftNextLevel(cd, totalStarsCollected, alienTechAvailable)) return false;
    // Taken before the level goes up, because the price is derived from the level. A refusal above
    // leaves level, stocks and alien tech untouched.
    const CostObject cost = cd.GetCraftingCostObject();
    alienTechAvailable -= cost.alienTech;
    RemoveNormalCraftingMats(cost.craftNormal);
    RemoveRareCraftingMats(cost.craftRare);
    RemoveLegendaryCraftingMats(cost.craftLegendary);
    ++cd.level;
    return true;
}

void CraftingManager::PostLoadGame() { PostLoadGame(PlayerStars()); }

// Saved items keep their level, carrier and unlocked state and get their definition from the
// table; table rows missing from the save are appended as new items. The unlock count is rebuilt
// from 0, so calling this again doesn't inflate it.
void CraftingManager::PostLoadGame(int totalStarsCollected) {
    std::vector<CraftingData> fresh;
    FillCraftingList(fresh);
    craftingUnlockCount = 0;
    for (CraftingData& row : fresh) {
        bool saved = false;
        for (CraftingData& cd : craftingList) {
            if (cd.uniqueID != row.uniqueID) continue;
            saved = true;
            cd.baseStarRequirement = row.baseStarRequirement;
            cd.craftingType = row.craftingType;
            cd.category = row.category;
            cd.name = row.name;
            cd.description = row.description;
            cd.gfxLarge = row.gfxLarge;
            cd.gfxSmall = row.gfxSmall;
            // Runs after the definition is copied, as the requirement depends on it. It only ever
            // unlocks: an item opened earlier stays open even if its requirement has risen.
            if (ReachesUnlock(cd, totalStarsCollected)) cd.unlocked = true;
            if (cd.unlocked) ++craftingUnlockCount;
        }
        if (saved) continue;
        row.unlocked = ReachesUnlock(row, totalStarsCollected);
        if (row.unlocked) ++craftingUnlockCount;
        craftingList.push_back(std::move(row));
    }
}

// Stops at the first problem and describes it, for example "craftingList[3].level 9 out of range".
// error may be null, and is left alone when the list is valid.
bool CraftingManager::Validate(std::string* error) const {
    std::string why;
    for (size_t i = 0; i < craftingList.size() && why.empty(); ++i) {
        const CraftingData& cd = craftingList[i];
        const std::string item = "craftingList[" + std::to_string(i) + "]";
        if (cd.level < 0 || cd.level > CraftingData::MAX_LEVEL)
            why = item + ".level " + std::to_string(cd.level) + " out of range";
        else if (!IsHeroOrNone(cd.currentUser))
            why = item + ".currentUser " + std::to_string(static_cast<int>(cd.currentUser)) + " is no hero";
    }
    if (!why.empty() && error) *error = why;
    return why.empty();
}
