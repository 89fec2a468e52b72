/*
 * Turns star counts and stage states into what the level select shows, through static functions
 * that keep no state of their own. The result of CountStageRows goes into StackRows, and RowAt
 * searches the rows that come out of it for a list height. Focus, locking and the two name lookups
 * work independently of that path.
 */
#include "screens/worldmap/LevelSelectRules.h"

LevelSelectRules::StageRows LevelSelectRules::CountStageRows(int zone, int areaStars,
                                                             const std::array<int, 3>& blockConditions) {
    // Each condition met adds a block, and the first one missed becomes the border. Conditions 10,
    // 25, 40 with 30 stars give 5 + 5 + 5 = 15 rows and border 40. The conditions are expected in
    // ascending order.
    StageRows rows;
    for (const int condition : blockConditions) {
        if (areaStars >= condition)
            rows.levelCount += STAGES_PER_BLOCK;
        else if (rows.borderUnlockCount < 0)
            rows.borderUnlockCount = condition;
    }
    // All three blocks are open here, so the border is free for the final battle: a third
    // condition of 40 with 45 stars gives 19 rows and border 52; from 52 stars on there are 20
    // rows and no border.
    if (zone == LAST_ZONE && rows.levelCount == 4 * STAGES_PER_BLOCK &&
        areaStars < blockConditions[2] + FINAL_BATTLE_EXTRA_STARS) {
        rows.borderUnlockCount = blockConditions[2] + FINAL_BATTLE_EXTRA_STARS;
        rows.unlockFinalBattle = true;
        rows.levelCount = 4 * STAGES_PER_BLOCK - 1;
    }
    return rows;
}

int LevelSelectRules::FocusStage(const std::vector<StageState>& stages) {
    int focus = -1;
    int bound = FOCUS_BOUND;
    const int n = static_cast<int>(stages.size());
    for (int s = 0; s < n; ++s) {
        const StageState& st = stages[static_cast<size_t>(s)];
        int value = st.stars;
        if (st.commanderPending) {
            // The integer division stars / 5 gives 0 for 0 to 3 stars, while stars - 4 gives -4 to
            // -1. A pending commander at the edge of progress therefore beats every stage without
            // one; further back it only ties with a starless stage.
            const bool nextHasStar = s + 1 < n && stages[static_cast<size_t>(s) + 1].stars > 0;
            value = nextHasStar ? st.stars / 5 : st.stars - 4;
        }
        if (value < bound) {
            focus = s;
            bound = value;
        }
        // The first stage without a star is the last one looked at.
        if (st.stars <= 0) break;
    }
    return focus;
}

bool LevelSelectRules::IsStageLocked(int stage, const std::vector<StageState>& stages) {
    // A stage equal to the list's size is still answered, since only the entry before it is read.
    if (stage <= 0 || stage > static_cast<int>(stages.size())) return false;
    return stages[static_cast<size_t>(stage) - 1].stars <= 0;
}

std::string LevelSelectRules::CommanderPreview(CommanderLootType type, HeroData::HeroID weaponUser) {
    switch (type) {
        case CommanderLootType::DIAMONDS:
            return "crystal";
        case CommanderLootType::RECIPE:
            return "dish";
        case CommanderLootType::WEAPON:
            switch (weaponUser) {
                case HeroData::HeroID::DAUGHTER:
                    return "axe";
                case HeroData::HeroID::DAD:
                    return "gun";
                case HeroData::HeroID::MOM:
                    return "rollpin";
                case HeroData::HeroID::NONE:
                    return "";
            }
            return "";
        case CommanderLootType::SPECIAL_DUPLICATE_WEAPONS:
            return "unknown";
        case CommanderLootType::NONE:
            return "";
    }
    return "";
}

std::string LevelSelectRules::SpecialStyleKey(LevelDataManager::StyleMod style) {
    using StyleMod = LevelDataManager::StyleMod;
    switch (style) {
        case StyleMod::VEGGY:
            return "SPECIAL_MISSION_VEGGY";
        case StyleMod::EGGISH:
            return "SPECIAL_MISSION_EGGS";
        case StyleMod::FLESHY:
            return "SPECIAL_MISSION_FLESHY";
        case StyleMod::ALERT:
            return "SPECIAL_MISSION_ALERT";
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return "";
    }
    return "";
}

std::vector<LevelSelectRules::Row> LevelSelectRules::StackRows(const StageRows& rows, bool showArena) {
    std::vector<Row> stack;
    // With a border and no arena, the border lies at 16, the highest shown stage at 140, and each
    // lower stage 124 further up.
    float y = ELEMENT_SPACER;
    if (rows.borderUnlockCount > 0) {
        stack.push_back({Row::Kind::BORDER, -1, y});
        y += ROW_STEP;
    }
    if (showArena) {
        stack.push_back({Row::Kind::ARENA, LevelDataManager::ARENA_STAGE, y});
        y += ROW_STEP;
    }
    for (int s = rows.levelCount - 1; s >= 0; --s) {
        stack.push_back({Row::Kind::STAGE, s, y});
        y += ROW_STEP;
    }
    return stack;
}

const LevelSelectRules::Row* LevelSelectRules::RowAt(const std::vector<Row>& rows, float y) {
    // The upper edge is excluded: a row at 16 ends before 124, and the gap lasts up to 140. The
    // result points into rows and is valid only while that vector is unchanged.
    for (const Row& row : rows)
        if (y >= row.y && y < row.y + ELEMENT_HEIGHT) return &row;
    return nullptr;
}
