#pragma once

#include <vector>

#include "combat/playfield/LootData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Drops, runs and collects the loot items of a mission, and draws the tier of a loot family for
// a loot level. No loot views exist yet, so nothing is dropped on the field.
//
// The game manager drives Update; the engine skips it (enabled is off).
class LootManager : public engine::Behaviour {
public:
    // Highest loot level; also caps the offline harvest's levels.
    static constexpr int MAX_LOOT_LEVEL = 150;
    // Most items one offline harvest creates.
    static constexpr int MAX_LOOT_OFFLINE_HARVEST = 2000;

    LootManager() { enabled = false; }

    // --- life cycle ---
    // Empties the loot list.
    void Init();
    // Destroys every loot object, first to last, and empties the list.
    void Dispose();

    // --- per frame ---
    // Runs the items and removes finished ones; dt in seconds.
    void Update(float dt) override;

    // --- rules ---
    // A random tier of `family` (its first member: FLESH_1, FISH_1, VEGGY_1, COMMANDER_1, SPORE_1,
    // EGG_1) for a loot level: the family itself or one of the next three (two for spore and egg),
    // weighted by how far the level lies inside each tier's band.
    static LootData::LootType GetLoot(LootData::LootType family, int level);
    // The highest tier of `family` that a stage of base difficulty `level` shows (the level
    // select's loot preview); NONE for a level below every tier and for any other type.
    static LootData::LootType GetBestLoot(LootData::LootType family, int level);

    // The loot objects on the field, in creation order.
    std::vector<engine::ObjectHandle> lootList;
};
