#pragma once

#include <array>

#include "combat/playfield/LootData.h"

// The content of the loot types: sort order, cash value per unit and name key of every type that
// has a row, and the range tests on loot type values. The warehouse builds its lookup maps from
// these rows; loaded data is checked with IsDeclared.
class LootTable {
public:
    struct Row {
        // The loot type of the row.
        LootData::LootType lootType = LootData::LootType::NONE;
        // Position in sorted lists; smaller comes first (NONE is 999).
        int sortOrder = 999;
        // Cash per unit when sold; 0 for everything that is not regular loot.
        int value = 0;
        // Localisation key of the name; "" for NONE.
        const char* nameKey = "";
    };

    // Highest value of regular loot, the only kind that stacks hold (1 to 198).
    static constexpr int REGULAR_LOOT_MAX = 198;
    // Number of rows: every member except the two range markers.
    static constexpr int ROW_COUNT = 35;

    // The rows in table order.
    static const std::array<Row, ROW_COUNT>& Rows();
    // The row of a type, or null for REGULAR_LOOT_END, COMMANDER_LOOT_START and undeclared values.
    static const Row* Find(LootData::LootType lt);
    // lt lies in 1..198, the range of regular loot.
    static bool IsRegularLoot(LootData::LootType lt);
    // lt is one of the 37 declared members (a loaded value may be any int).
    static bool IsDeclared(LootData::LootType lt);
};
