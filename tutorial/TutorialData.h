#pragma once

// One scripted tutorial, and the quests and conditions that tutorials hand out and wait for.
// So far only the quest and condition enumerations that other parts of the game report.
class TutorialData {
public:
    // The scripted tutorials of the base game; the stage and mission tutorials join them with the
    // tutorial table.
    enum class TutorialEvent : int {
        NONE = 0,
        TUTORIAL_PRODUCE_FOOD = 1,
        TUTORIAL_SELL_FOOD = 2,
        TUTORIAL_START_LEVEL = 3,
        TUTORIAL_COMBAT_INTRO = 4,
        TUTORIAL_COMBAT_DAUGHTER_SPECIAL = 5,
        TUTORIAL_COMBAT_MOM = 6,
        TUTORIAL_COMBAT_MOM_SPECIAL = 7,
        TUTORIAL_COMBAT_DAD = 8,
        TUTORIAL_COMBAT_DAD_SPECIAL = 9,
        TUTORIAL_COMBAT_OUTRO = 10,
        TUTORIAL_BUY_TURRET = 11,
        TUTORIAL_UPGRADE_WEAPONS = 12,
        TUTORIAL_UPGRADE_RECIPES = 13,
        TUTORIAL_VISIT_STORAGE = 14,
        TUTORIAL_VISIT_SHOP = 15,
        TUTORIAL_NEW_RECIPE = 16,
        TUTORIAL_NEW_WEAPON = 17,
        TUTORIAL_SHOW_UFO = 18,
        TUTORIAL_DUPLICATE_WEAPONS = 19,
        TUTORIAL_VICTORY = 20,
        TUTORIAL_RATING_1 = 21,
        TUTORIAL_RATING_2 = 22,
        TUTORIAL_MAX_TUTORIAL = 199,  // upper bound, no tutorial
    };

    // The actions a tutorial asks for; other parts of the game report progress on them.
    enum class TutorialQuest : int {
        TUTORIAL_QUEST_NONE = 0,
        TUTORIAL_QUEST_PRODUCE_FOOD = 1,
        TUTORIAL_QUEST_SELL_FOOD = 2,
        TUTORIAL_QUEST_START_LEVEL = 3,
        TUTORIAL_QUEST_DAUGHTER_NORMAL = 4,
        TUTORIAL_QUEST_DAUGHTER_SPECIAL = 5,
        TUTORIAL_QUEST_MOM_NORMAL = 6,
        TUTORIAL_QUEST_MOM_SPECIAL = 7,
        TUTORIAL_QUEST_DAD_NORMAL = 8,
        TUTORIAL_QUEST_DAD_SPECIAL = 9,
        TUTORIAL_QUEST_UPGRADE_WEAPONS = 10,
        TUTORIAL_QUEST_UPGRADE_RECIPES = 11,
        TUTORIAL_QUEST_CRAFT_TURRET = 12,
        TUTORIAL_QUEST_VISIT_STORAGE = 13,
        TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT = 14,
        TUTORIAL_QUEST_NEW_WEAPON = 15,
        TUTORIAL_QUEST_NEW_RECIPE = 16,
        TUTORIAL_MAX_QUEST = 17,  // upper bound
    };

    // Facts that other parts of the game raise and some tutorials wait for.
    enum class TutorialCondition : int {
        CONDITION_NONE = 0,
        CONDITION_WAREHOUSE_FULL = 1,
        CONDITION_SHOP_UNLOCKED = 2,
        CONDITION_NEW_RECIPE = 3,
        CONDITION_NEW_WEAPON = 4,
        CONDITION_SHOW_UFO = 5,
        CONDITION_DUPLICATE_WEAPON_UNLOCKED = 6,
        CONDITION_VICTORY = 7,
        CONDITION_CAN_UPGRADE_RECIPE = 8,
        CONDITION_ASK_FOR_RATING_1 = 9,
        CONDITION_ASK_FOR_RATING_2 = 10,
    };
};
