#pragma once

#include <vector>

#include "combat/playfield/Loot.h"
#include "combat/playfield/LootData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienData;
class CraftingData;
class HeroData;

// Drops, runs and collects the loot items of a mission. A death scatters ingredients of the
// unit's food family (tiers weighted by its loot level), commander rewards, alien tech, crafting
// material and now and then crystals; the heroes pick up what lies within reach, each testing a
// fifth of the list per frame. Also the tier rules that the offline harvest and the level select
// use.
//
// The game manager drives Update; the engine skips it (enabled is off).
class LootManager : public engine::Behaviour {
public:
    // Highest loot level; also caps the offline harvest's levels.
    static constexpr int MAX_LOOT_LEVEL = 150;
    // Most items one offline harvest creates.
    static constexpr int MAX_LOOT_OFFLINE_HARVEST = 2000;
    // Shortest gaps between two ingredient pick-up sounds and two other pick-up sounds, seconds.
    static constexpr float PICKUP_SOUND_DELAY_MINIMUM = 0.1f;
    static constexpr float PICKUP_SPECIAL_SOUND_DELAY_MINIMUM = 0.2f;
    // Pick-up reach of a hero without the ingredient vacuum, map units.
    static constexpr float PICKUP_RANGE = 100;

    LootManager() { enabled = false; }

    // --- life cycle ---
    // Empties the loot list.
    void Init();
    // Destroys every loot object, first to last, and empties the list.
    void Dispose();

    // --- per frame ---
    // Runs every item (a tenth as fast during the playfield's time freeze) and removes the
    // finished ones; counts the frame and runs the pick-up sound delays down. dt in seconds.
    void Update(float dt) override;

    // --- drops (LootManagerDrops.cpp) ---
    // One item of type lt bouncing out of (startx, starty) at the height, shown after delay s.
    void Create(LootData::LootType lt, float startx, float starty, float height, float delay);
    // Puts the item's view under the map holder and keeps it last in the list.
    void AddLoot(const LootData& ld);
    // Every drop of one death (ingredients, commander reward, alien tech, crafting material, a
    // random crystal); called once by the unit's death unless it drops no reward.
    void AddLootForAlien(const AlienData& ad);

    // --- pick-up ---
    // Hands every collectable item within the hero's reach to the hero; looks at the list indices
    // that leave the frame counter's remainder by 5.
    void CheckCollectLoot(const HeroData& hd);
    // The pick-up sound (rate-limited per kind) and the booking into the player record; called
    // once the collector is set.
    void OnLootCollected(LootData& ld);
    // The hero's pick-up reach: PICKUP_RANGE, widened by an ingredient vacuum's value.
    static float GetPickupRadius(const CraftingData* weaponImprovement);

    // --- rules ---
    // A random tier of `family` (its first member: FLESH_1, FISH_1, VEGGY_1, COMMANDER_1, SPORE_1,
    // EGG_1) for a loot level: the family itself or one of the next three (two for spore and egg),
    // weighted by how far the level lies inside each tier's band. Fish use the harvest's bands.
    static LootData::LootType GetLoot(LootData::LootType family, int level);
    // The highest tier of a family that a level shows (level select); NONE for other types and,
    // for fish, veggy, egg and spore, below their first border.
    static LootData::LootType GetBestLoot(LootData::LootType family, int lvl);
    // The weight of each tier of a family at a loot level, as live drops weigh them (fish with the
    // regular bands); tiers past the family's last are 0.
    static std::vector<int> GetTierWeights(LootData::LootType family, int level);

    // The loot views on the field, in creation order.
    std::vector<engine::Ref<Loot>> lootList;
    // Frames counted; selects which fifth of the list a pick-up test looks at.
    int cyclicCheckup = 0;
    // The ingredient pick-up sound plays only while this is below 0; the others the same.
    float pickupSoundDelay = 0;
    float pickupSpecialSoundDelay = 0;

private:
    // A tier of a family as live drops draw it (fish with the regular bands).
    static LootData::LootType DrawLiveTier(LootData::LootType family, int level);
    // The drop steps of a death (LootManagerDrops.cpp), every item starting at the height: the
    // food family's ingredients; the commander's reward; alien tech, crafting material and the
    // random crystal, which also count the stage's paid-out tech.
    void AddIngredients(const AlienData& ad, float height);
    void AddCommanderReward(const AlienData& ad, float height);
    void AddTechAndCrafting(const AlienData& ad, float height);
};
