/*
 * Holds the fixed loot rows and answers questions about loot type values. Find searches the rows,
 * while the two tests look only at the value itself: one by numeric range, the other by the list
 * of declared members. The three answers can differ for the same value, so a caller has to pick
 * the test that fits its need.
 */
#include "state/LootTable.h"

const std::array<LootTable::Row, LootTable::ROW_COUNT>& LootTable::Rows() {
    using LT = LootData::LootType;
    // Built on the first call and kept until the program ends, so references and row pointers
    // handed out stay valid. A new row needs ROW_COUNT raised with it: too many rows do not
    // compile, and too few leave default rows of type NONE at the end.
    static const std::array<Row, ROW_COUNT> rows{{
        {LT::NONE, 999, 0, ""},
        {LT::FLESH_1, 1, 1, "LOOT_FLESH_1"},
        {LT::FLESH_2, 2, 5, "LOOT_FLESH_2"},
        {LT::FLESH_3, 3, 25, "LOOT_FLESH_3"},
        {LT::FLESH_4, 4, 100, "LOOT_FLESH_4"},
        {LT::FISH_1, 11, 2, "LOOT_FISH_1"},
        {LT::FISH_2, 12, 10, "LOOT_FISH_2"},
        {LT::FISH_3, 13, 50, "LOOT_FISH_3"},
        {LT::FISH_4, 14, 200, "LOOT_FISH_4"},
        {LT::EGG_1, 21, 4, "LOOT_EGG_1"},
        {LT::EGG_2, 22, 20, "LOOT_EGG_2"},
        {LT::EGG_3, 23, 80, "LOOT_EGG_3"},
        {LT::VEGGY_1, 31, 2, "LOOT_VEGGY_1"},
        {LT::VEGGY_2, 32, 10, "LOOT_VEGGY_2"},
        {LT::VEGGY_3, 33, 50, "LOOT_VEGGY_3"},
        {LT::VEGGY_4, 34, 200, "LOOT_VEGGY_4"},
        {LT::SPORE_1, 41, 5, "LOOT_SPORE_1"},
        {LT::SPORE_2, 42, 25, "LOOT_SPORE_2"},
        {LT::SPORE_3, 43, 100, "LOOT_SPORE_3"},
        {LT::COMMANDER_1, 51, 20, "LOOT_COMMANDER_1"},
        {LT::COMMANDER_2, 52, 100, "LOOT_COMMANDER_2"},
        {LT::COMMANDER_3, 53, 500, "LOOT_COMMANDER_3"},
        {LT::COMMANDER_4, 54, 2000, "LOOT_COMMANDER_4"},
        {LT::ALIEN_TECH, 100, 0, "LOOT_ALIENTECH"},
        {LT::CRYSTAL, 101, 0, "LOOT_CRYSTALS"},
        {LT::COMMANDER_REWARD_TECH, 102, 0, "LOOT_REWARD_TECH"},
        {LT::COMMANDER_REWARD_TECH_WEAPON_AXE, 105, 0, "LOOT_REWARD_TECH_AXE"},
        {LT::COMMANDER_REWARD_TECH_WEAPON_PIN, 106, 0, "LOOT_REWARD_TECH_PIN"},
        {LT::COMMANDER_REWARD_TECH_WEAPON_GUN, 107, 0, "LOOT_REWARD_TECH_GUN"},
        {LT::COMMANDER_REWARD_RECIPE, 110, 0, "LOOT_REWARD_RECIPE"},
        {LT::COMMANDER_REWARD_CRYSTALS, 111, 0, "LOOT_REWARD_CRYSTALS"},
        {LT::COMMANDER_REWARD_DUPLICATE_WEAPONS, 112, 0, "LOOT_REWARD_DUPLICATE_WEAPONS"},
        {LT::CRAFTING_NORMAL, 113, 0, "LOOT_MATS_NORMAL"},
        {LT::CRAFTING_RARE, 114, 0, "LOOT_MATS_RARE"},
        {LT::CRAFTING_LEGENDARY, 115, 0, "LOOT_MATS_LEGENDARY"},
    }};
    return rows;
}

const LootTable::Row* LootTable::Find(LootData::LootType lt) {
    // The row must be bound by reference, since the address returned has to point into the static
    // table and not at a loop copy.
    for (const Row& row : Rows())
        if (row.lootType == lt) return &row;
    return nullptr;
}

// A pure range test: a number between 1 and 198 that no member uses passes too, so loaded values
// need IsDeclared as well.
bool LootTable::IsRegularLoot(LootData::LootType lt) {
    const int v = static_cast<int>(lt);
    return v >= 1 && v <= REGULAR_LOOT_MAX;
}

bool LootTable::IsDeclared(LootData::LootType lt) {
    using LT = LootData::LootType;
    // Every member listed, no default: the compiler names a member added later and missed here.
    switch (lt) {
        case LT::NONE:
        case LT::FLESH_1:
        case LT::FLESH_2:
        case LT::FLESH_3:
        case LT::FLESH_4:
        case LT::FISH_1:
        case LT::FISH_2:
        case LT::FISH_3:
        case LT::FISH_4:
        case LT::VEGGY_1:
        case LT::VEGGY_2:
        case LT::VEGGY_3:
        case LT::VEGGY_4:
        case LT::COMMANDER_1:
        case LT::COMMANDER_2:
        case LT::COMMANDER_3:
        case LT::COMMANDER_4:
        case LT::SPORE_1:
        case LT::SPORE_2:
        case LT::SPORE_3:
        case LT::EGG_1:
        case LT::EGG_2:
        case LT::EGG_3:
        // The two range markers count as declared although they have no row, so a true result here
        // does not promise that Find returns a row.
        case LT::REGULAR_LOOT_END:
        case LT::ALIEN_TECH:
        case LT::CRAFTING_NORMAL:
        case LT::CRAFTING_RARE:
        case LT::CRAFTING_LEGENDARY:
        case LT::CRYSTAL:
        case LT::COMMANDER_LOOT_START:
        case LT::COMMANDER_REWARD_TECH:
        case LT::COMMANDER_REWARD_TECH_WEAPON_AXE:
        case LT::COMMANDER_REWARD_TECH_WEAPON_PIN:
        case LT::COMMANDER_REWARD_TECH_WEAPON_GUN:
        case LT::COMMANDER_REWARD_RECIPE:
        case LT::COMMANDER_REWARD_CRYSTALS:
        case LT::COMMANDER_REWARD_DUPLICATE_WEAPONS:
            return true;
    }
    // Reached by numbers that match no member, such as a bad loaded value cast to the enum.
    return false;
}
