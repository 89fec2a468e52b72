#pragma once

#include <cstdint>
#include <string>

#include "combat/playfield/LootData.h"
#include "engine/data/Json.h"
#include "state/RecordSerial.h"

// One stack of one loot type: warehouse slots, the loot of a running mission, the offline
// harvest, the result and sell screens.
class LootStorage {
public:
    LootStorage() = default;
    // A stack of a units of lt (not limited to maxAmount) with the type's menu icon.
    LootStorage(LootData::LootType lt, int a);

    // Menu icon of a loot type, relative to "GFX/": the numbered families append the tier
    // number to their base ("Loot/Menu/loot_icon_meat_0" + 2 for FLESH_2); the other types with
    // an icon have a fixed path; the rest get "".
    static std::string GetGFXFile(LootData::LootType lt);

    // Checks a loaded stack: a declared loot type (NONE included; loading drops it), amount >= 0
    // and maxAmount >= 1. False with the reason in error (if given); writes no log line.
    bool Validate(std::string* error = nullptr) const;

    // Units in the stack.
    int amount = 0;
    // Capacity of the stack; PlayerData::STORAGE_MAX_SIZE (100) when made.
    int maxAmount = 100;
    // The loot type.
    LootData::LootType lootType = LootData::LootType::NONE;
    // Menu icon path (GetGFXFile of the type).
    std::string imageFileName;
    // Tells this stack apart from every other of the run (not saved); copies keep it.
    uint64_t serial = NextRecordSerial();

    QUORBEL_JSON_FIELDS(amount, maxAmount, lootType, imageFileName)
};
