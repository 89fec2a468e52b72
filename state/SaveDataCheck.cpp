/*
 * Tests values read from a saved game and keeps the text of the first rule that fails. ExpectSize
 * and ExpectRange, like ExpectMember in the header, work out a yes or no, build a message with the
 * offending number and pass both to Expect, which alone writes the shared failure text. The
 * IsMember overloads touch no state and only answer whether a number belongs to an enumeration.
 * Nothing clears a recorded failure, so each separate verdict needs a fresh object.
 */
#include "state/SaveDataCheck.h"

#include <utility>

// The result depends on this check alone, not on earlier failures, so a caller can use it to skip
// a step that relies on the rule, such as indexing a list whose size was wrong. The rule text must
// not be empty, because Ok reads an empty text as no failure.
bool SaveDataCheck::Expect(bool holds, std::string_view rule) {
    // The assignment copies the characters, which matters because the callers below pass a
    // temporary string that is gone after the call. The empty test keeps later failures from
    // overwriting the first.
    if (!holds && failure.empty()) failure = rule;
    return holds;
}

bool SaveDataCheck::ExpectSize(std::size_t size, std::size_t wanted, std::string_view field) {
    // With size 3, wanted 4 and field "slots" the rule reads "slots has 3 entries, not 4". The
    // text is built before Expect runs, so it costs a few allocations even when the sizes match.
    return Expect(size == wanted, std::string(field) + " has " + std::to_string(size) + " entries, not " +
                                      std::to_string(wanted));
}

bool SaveDataCheck::ExpectRange(long long value, long long min, long long max, std::string_view field) {
    // Both bounds are allowed values: for 0 to 4, a 4 passes and a 5 gives "<field> 5 is outside
    // 0..4". An index into a table of n entries therefore needs n - 1 as max; for an empty table
    // that is -1, and no value passes.
    return Expect(value >= min && value <= max, std::string(field) + " " + std::to_string(value) +
                                                    " is outside " + std::to_string(min) + ".." +
                                                    std::to_string(max));
}

// Each switch names every member, so that -Wswitch reports a member added to an enumeration
// and not added here.

bool SaveDataCheck::IsMember(LootData::LootType v) {
    using enum LootData::LootType;
    // There is no default label on purpose: with one, -Wswitch would stay quiet about a missing
    // member. A number without a case leaves the switch and reaches the false below.
    switch (v) {
        case NONE:
        case FLESH_1:
        case FLESH_2:
        case FLESH_3:
        case FLESH_4:
        case FISH_1:
        case FISH_2:
        case FISH_3:
        case FISH_4:
        case VEGGY_1:
        case VEGGY_2:
        case VEGGY_3:
        case VEGGY_4:
        case COMMANDER_1:
        case COMMANDER_2:
        case COMMANDER_3:
        case COMMANDER_4:
        case SPORE_1:
        case SPORE_2:
        case SPORE_3:
        case EGG_1:
        case EGG_2:
        case EGG_3:
        // Range markers and NONE pass too, so true means only that the number has a name. Code
        // that needs a real item has to exclude them itself.
        case REGULAR_LOOT_END:
        case ALIEN_TECH:
        case CRAFTING_NORMAL:
        case CRAFTING_RARE:
        case CRAFTING_LEGENDARY:
        case CRYSTAL:
        case COMMANDER_LOOT_START:
        case COMMANDER_REWARD_TECH:
        case COMMANDER_REWARD_TECH_WEAPON_AXE:
        case COMMANDER_REWARD_TECH_WEAPON_PIN:
        case COMMANDER_REWARD_TECH_WEAPON_GUN:
        case COMMANDER_REWARD_RECIPE:
        case COMMANDER_REWARD_CRYSTALS:
        case COMMANDER_REWARD_DUPLICATE_WEAPONS:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(AlienData::AlienKind v) {
    using enum AlienData::AlienKind;
    switch (v) {
        case NONE:
        case FLESHY_1:
        case FLESHY_2:
        case FLESHY_RANGED_1:
        case FISHY_1:
        case FISHY_RANGED_1:
        case FISHY_EXPLODE_1:
        case VEGGY_1:
        case VEGGY_2:
        case VEGGY_3:
        case COMMANDER_1:
        case SUB_COMMANDER_1:
        case SUB_COMMANDER_UFO_1:
        // Case labels must differ in value, so a marker redefined to share its neighbour's number
        // would stop this switch from compiling.
        case UFO_START:
        case UFO_1:
        case UFO_END:
        case EGG_START:
        case EGG_1:
        case EGG_2:
        case EGG_END:
        case DUMMY_START:
        case DUMMY_SMALL:
        case DUMMY_BIG:
        case DUMMY_END:
        case MISSION_START:
        case MISSION_RADIO_STATION:
        case MISSION_ALIEN_MONUMENT:
        case MISSION_FLIGHT_CONSOLE:
        case MISSION_ENERGY_CELL:
        case MISSION_TOXIC_CONTAINER:
        case MISSION_HUMAN_SLAVERY_POD:
        case MISSION_END:
        case DESTRUCTABLE_START:
        case DESTRUCTABLE_FULL_START:
        case DESTRUCTABLE_BARREL_1:
        case DESTRUCTABLE_BARREL_2:
        case DESTRUCTABLE_BOX_1:
        case DESTRUCTABLE_BOX_2:
        case DESTRUCTABLE_ALIEN_BOX_1:
        case DESTRUCTABLE_ALIEN_BOX_2:
        case DESTRUCTABLE_FULL_END:
        case DESTRUCTABLE_HALF_START:
        case DESTRUCTABLE_SCARECROW:
        case DESTRUCTABLE_TRACTOR:
        case DESTRUCTABLE_ALIEN_TRASH:
        case DESTRUCTABLE_MARKET_CART_1:
        case DESTRUCTABLE_MARKET_CART_2:
        case DESTRUCTABLE_MINECAR:
        case DESTRUCTABLE_UMBRELLA:
        case DESTRUCTABLE_RADIO_STATION:
        case DESTRUCTABLE_CART_1:
        case DESTRUCTABLE_BOAT:
        case DESTRUCTABLE_RAIL_WAGON:
        case DESTRUCTABLE_GOODS_1:
        case DESTRUCTABLE_HALF_END:
        case DESTRUCTABLE_END:
        case SPECIAL_MISSION_CONTAINER:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(HeroData::HeroID v) {
    using enum HeroData::HeroID;
    // NONE is accepted as a hero, so a caller that uses the value to pick one must handle it
    // separately.
    switch (v) {
        case DAUGHTER:
        case DAD:
        case MOM:
        case NONE:
            return true;
    }
    return false;
}

// Judges the state on its own. A state and a reward that do not fit together can each pass their
// overload, so such a pairing needs its own Expect.
bool SaveDataCheck::IsMember(FreeOffer::FreeOfferState v) {
    using enum FreeOffer::FreeOfferState;
    switch (v) {
        case NONE:
        case AD_BLOCKED:
        case COLLECTABLE:
        case COLLECTED:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(FreeOffer::FreeOfferReward v) {
    using enum FreeOffer::FreeOfferReward;
    // The using enum declaration is local to the function, so NONE here is the reward's and cannot
    // clash with the same name in the other overloads.
    switch (v) {
        case NONE:
        case CRYSTALS:
        case BOOST:
        case CASH_POUCH:
        case CASH_CASE:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(SpecialOffer::SpecialOfferReason v) {
    using enum SpecialOffer::SpecialOfferReason;
    // Taking a case away makes ExpectMember fail for saves that still hold its number.
    switch (v) {
        case NONE:
        case STARTER:
        case CENTURY:
        case MOTHERSHIP:
        case CLONE_WEAPON:
        case VICTORY:
        case ARENA:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(SpecialOffer::SpecialOfferFlavor v) {
    using enum SpecialOffer::SpecialOfferFlavor;
    switch (v) {
        case NONE:
        case PRODUCTION:
        case DOG:
        case MORE_CRYSTALS:
        case QUICK_1:
        case QUICK_2:
        case QUICK_3:
            return true;
    }
    return false;
}

// Works on numbers instead of names, so the compiler does not report a new event that lies outside
// the blocks; the table has to be extended by hand.
bool SaveDataCheck::IsMember(TutorialData::TutorialEvent v) {
    // The events run in these blocks, the upper bound included.
    static constexpr std::pair<int, int> kBlocks[] = {{0, 22},    {50, 59},   {80, 81},   {100, 106},
                                                      {110, 112}, {120, 126}, {130, 135}, {140, 145},
                                                      {150, 153}, {155, 176}, {199, 199}};
    const int n = static_cast<int>(v);
    // The bounds are inclusive: 153 matches the block 150 to 153 and 155 starts the next, while
    // 154 lies between them and falls through to false. Negative numbers match nothing, since the
    // lowest block starts at 0.
    for (const auto& [from, to] : kBlocks)
        if (n >= from && n <= to) return true;
    return false;
}

bool SaveDataCheck::IsMember(TutorialData::TutorialQuest v) {
    using enum TutorialData::TutorialQuest;
    switch (v) {
        case TUTORIAL_QUEST_NONE:
        case TUTORIAL_QUEST_PRODUCE_FOOD:
        case TUTORIAL_QUEST_SELL_FOOD:
        case TUTORIAL_QUEST_START_LEVEL:
        case TUTORIAL_QUEST_DAUGHTER_NORMAL:
        case TUTORIAL_QUEST_DAUGHTER_SPECIAL:
        case TUTORIAL_QUEST_MOM_NORMAL:
        case TUTORIAL_QUEST_MOM_SPECIAL:
        case TUTORIAL_QUEST_DAD_NORMAL:
        case TUTORIAL_QUEST_DAD_SPECIAL:
        case TUTORIAL_QUEST_UPGRADE_WEAPONS:
        case TUTORIAL_QUEST_UPGRADE_RECIPES:
        case TUTORIAL_QUEST_CRAFT_TURRET:
        case TUTORIAL_QUEST_VISIT_STORAGE:
        case TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT:
        case TUTORIAL_QUEST_NEW_WEAPON:
        case TUTORIAL_QUEST_NEW_RECIPE:
        // This value passes like the other quests, so a caller that indexes a table by quest needs
        // a range check as well.
        case TUTORIAL_MAX_QUEST:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(TutorialData::TutorialCondition v) {
    using enum TutorialData::TutorialCondition;
    // Tells whether the condition is a known one, not whether it is currently met.
    switch (v) {
        case CONDITION_NONE:
        case CONDITION_WAREHOUSE_FULL:
        case CONDITION_SHOP_UNLOCKED:
        case CONDITION_NEW_RECIPE:
        case CONDITION_NEW_WEAPON:
        case CONDITION_SHOW_UFO:
        case CONDITION_DUPLICATE_WEAPON_UNLOCKED:
        case CONDITION_VICTORY:
        case CONDITION_CAN_UPGRADE_RECIPE:
        case CONDITION_ASK_FOR_RATING_1:
        case CONDITION_ASK_FOR_RATING_2:
            return true;
    }
    return false;
}

bool SaveDataCheck::IsMember(HintManager::GeneralHint v) {
    using enum HintManager::GeneralHint;
    switch (v) {
        case NONE:
        case ENERGY_LOW:
        case HP_LOW:
        case ULTI_READY:
        case LOOP_HINT:
        case SPECIAL_OVERHEAT:
        case GAMEPLAY:
        case LOOP_HINT_FIRST_COMMANDER:
        case LOOP_HINT_NEW_WEAPON:
        case GAMEPLAY_3STAR:
        case HELPER_READY:
            return true;
    }
    return false;
}

// The overload is chosen by the argument's type, so another scoped enumeration can go through
// ExpectMember only after it gets its own IsMember here and in the header.
bool SaveDataCheck::IsMember(HintManager::GraphicalHint v) {
    using enum HintManager::GraphicalHint;
    switch (v) {
        case NONE:
        case SPECIAL_ATTACK:
        case VEGGIES:
        case EGGS:
        case XP_BOOST:
        case COPPER:
        case WEAPONS:
        case COMMANDER:
            return true;
    }
    return false;
}
