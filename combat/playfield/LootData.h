#pragma once

// One loot item lying on the playfield: what it is and the score its pick-up adds. Also the home
// of the loot types that the whole game uses (warehouse stacks, recipes, rewards).
class LootData {
public:
    // Every kind of loot, ingredient and reward. 1 to 198 is regular loot, the only kind that
    // stacks hold; REGULAR_LOOT_END and COMMANDER_LOOT_START only mark ranges.
    enum class LootType : int {
        NONE = 0,
        FLESH_1 = 10,
        FLESH_2 = 11,
        FLESH_3 = 12,
        FLESH_4 = 13,
        FISH_1 = 30,
        FISH_2 = 31,
        FISH_3 = 32,
        FISH_4 = 33,
        VEGGY_1 = 50,
        VEGGY_2 = 51,
        VEGGY_3 = 52,
        VEGGY_4 = 53,
        COMMANDER_1 = 100,
        COMMANDER_2 = 101,
        COMMANDER_3 = 102,
        COMMANDER_4 = 103,
        SPORE_1 = 150,
        SPORE_2 = 151,
        SPORE_3 = 152,
        EGG_1 = 170,
        EGG_2 = 171,
        EGG_3 = 172,
        REGULAR_LOOT_END = 199,
        ALIEN_TECH = 200,
        CRAFTING_NORMAL = 201,
        CRAFTING_RARE = 202,
        CRAFTING_LEGENDARY = 203,
        CRYSTAL = 210,
        COMMANDER_LOOT_START = 300,
        COMMANDER_REWARD_TECH = 310,
        COMMANDER_REWARD_TECH_WEAPON_AXE = 311,
        COMMANDER_REWARD_TECH_WEAPON_PIN = 312,
        COMMANDER_REWARD_TECH_WEAPON_GUN = 313,
        COMMANDER_REWARD_RECIPE = 220,  // declared among the 3xx rewards, but 220
        COMMANDER_REWARD_CRYSTALS = 330,
        COMMANDER_REWARD_DUPLICATE_WEAPONS = 340,
    };

    // What the item is.
    LootType lType = LootType::NONE;
    // Mission score that collecting the item adds; every item gives 5.
    int score = 5;
};
