/*
 * Builds loot stacks with their menu icon and checks stacks that were loaded. The icon search has
 * two steps: numbered families first, where the tier comes from the enum value, then single types
 * with a fixed path. Validation asks LootTable whether the type exists and puts its own limits on
 * the two numbers.
 */
#include "state/LootStorage.h"

#include "state/LootTable.h"
#include "state/PlayerData.h"

// The icon is worked out once from lt, so assigning lootType later leaves the old path in place.
LootStorage::LootStorage(LootData::LootType lt, int a)
    : amount(a), maxAmount(PlayerData::STORAGE_MAX_SIZE), lootType(lt), imageFileName(GetGFXFile(lt)) {}

std::string LootStorage::GetGFXFile(LootData::LootType lt) {
    using LootType = LootData::LootType;
    struct Family {
        LootType first;
        LootType last;
        const char* base;
    };
    // Both ends belong to the range. The members between them must have consecutive enum values,
    // because the tier is a difference of values.
    static constexpr Family families[] = {
        {LootType::FLESH_1, LootType::FLESH_4, "Loot/Menu/loot_icon_meat_0"},
        {LootType::FISH_1, LootType::FISH_4, "Loot/Menu/loot_icon_fish_0"},
        {LootType::VEGGY_1, LootType::VEGGY_4, "Loot/Menu/loot_icon_veggie_B0"},
        {LootType::COMMANDER_1, LootType::COMMANDER_4, "Loot/Menu/loot_icon_commander_0"},
        {LootType::SPORE_1, LootType::SPORE_3, "Loot/Menu/loot_icon_veggie_A0"},
        {LootType::EGG_1, LootType::EGG_3, "Loot/Menu/loot_icon_0"},
    };
    const int v = static_cast<int>(lt);
    for (const Family& f : families) {
        const int first = static_cast<int>(f.first);
        // The first member is tier 1: EGG_3 lies two above EGG_1, so the result ends in
        // loot_icon_03.
        if (v >= first && v <= static_cast<int>(f.last)) return f.base + std::to_string(v - first + 1);
    }
    struct Fixed {
        LootType type;
        const char* path;
    };
    static constexpr Fixed fixedIcons[] = {
        {LootType::ALIEN_TECH, "Loot/Menu/loot_icon_alientech3"},
        {LootType::CRYSTAL, "Loot/Menu/icon_hud_crystal_glow_112"},
        {LootType::COMMANDER_REWARD_TECH, "Loot/Menu/loot_icon_reward_02"},
        {LootType::COMMANDER_REWARD_TECH_WEAPON_AXE, "Loot/Menu/loot_icon_reward_02_axe"},
        {LootType::COMMANDER_REWARD_TECH_WEAPON_PIN, "Loot/Menu/loot_icon_reward_02_rollpin"},
        {LootType::COMMANDER_REWARD_TECH_WEAPON_GUN, "Loot/Menu/loot_icon_reward_02_gun"},
        {LootType::COMMANDER_REWARD_RECIPE, "Loot/Menu/loot_icon_reward_03"},
        {LootType::COMMANDER_REWARD_CRYSTALS, "Loot/Menu/loot_icon_reward_01"},
        {LootType::COMMANDER_REWARD_DUPLICATE_WEAPONS, "Loot/Menu/loot_icon_reward_04"},
        {LootType::CRAFTING_NORMAL, "Loot/Menu/loot_icon_alientech_yellow"},
        {LootType::CRAFTING_RARE, "Loot/Menu/loot_icon_alientech_blue"},
        {LootType::CRAFTING_LEGENDARY, "Loot/Menu/loot_icon_alientech_purple"},
    };
    for (const Fixed& f : fixedIcons)
        if (f.type == lt) return f.path;
    return "";
}

// Rules are tested in order and the first broken one is reported. An amount above maxAmount
// passes, matching the constructor, which does not limit it either.
bool LootStorage::Validate(std::string* error) const {
    const char* why = nullptr;
    if (!LootTable::IsDeclared(lootType))
        why = "unknown loot type";
    else if (amount < 0)
        why = "negative amount";
    else if (maxAmount < 1)
        why = "capacity below 1";
    // The raw number is included because an undeclared type has no name to show; error stays
    // untouched when the stack is valid.
    if (why && error)
        *error = std::string(why) + " (type " + std::to_string(static_cast<int>(lootType)) + ")";
    return why == nullptr;
}
