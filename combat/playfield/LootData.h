#pragma once

#include "engine/scene/ObjectHandle.h"

class Hero;
class HeroData;
class Loot;
class Squad;

// One loot item dropped on the playfield: what it is, its bounce out of the body, its life time
// on the ground and its flight into the hero or the drone that collects it. Also the home of the
// loot types that the whole game uses (warehouse stacks, recipes, rewards).
//
// An item lives through: waiting (startDelay above 0, invisible), bouncing (collectable from its
// first touch-down), lying (its life time runs), then either collected (a 0.5 s flight, shrinking,
// then removed) or expired. Commander rewards (300 and above) never expire.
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

    // Largest display scale of an item on the ground.
    static constexpr float LOOT_MAX_SCALE = 0.85f;

    // --- life cycle ---
    // Sets the item up at ground point (x, y) and height h, invisible for d seconds: a random
    // bounce (crystals and alien tech jump higher), 20 - d seconds of life after the delay, so
    // that it vanishes 20 s after the death that dropped it.
    void Create(LootType lt, float px, float py, float ph, float d);
    // One step: the delay, the bounce (a splash at the first touch-down on water), the growth,
    // the collection flight, the life time and the removal flag. dt is the mission's step (slowed
    // during a time freeze); the flight runs on the engine's frame time.
    void Update(float dt);
    // Hands the item to the hero for its flight: collected, flying to the hero's view.
    void SetCollector(const HeroData& hd);
    // Hands the item to the squad's drone for its flight.
    void SetDroneCollector(Squad& squad);

    // --- rules ---
    // A fixed value per ingredient type (first tiers 1 to 10, last tiers 50 to 500); 0 for others.
    static int GetValueByType(LootType lt);
    // Seconds left on the ground at which an item blinks: once a second between 2 and 6, twice a
    // second below 2.
    static bool IsBlinking(float removeTimer);

    // The view that shows this item.
    engine::Ref<Loot> unit;
    // Ground position in map units and height above it.
    float x = 0;
    float y = 0;
    float h = 0;
    // Horizontal and vertical speed of the bounce, units per second; the bounce runs.
    float pulseX = 0;
    float pulseY = 0;
    bool pulsing = false;
    // Display scale: 0 at creation, grows to LOOT_MAX_SCALE, shrinks to 0 while collected.
    float scale = 0;
    // What the item is.
    LootType lType = LootType::NONE;
    // The manager removes the item in this frame.
    bool removeMe = false;
    // A collector has taken it; it now flies to the collector.
    bool collected = false;
    // False until the first touch-down; heroes pick up only items with this set.
    bool mayCollect = false;
    // The collector is the drone.
    bool pickupByDrone = false;
    // Seconds since collection; the flight's length, 0.5 s.
    float collectTimer = 0;
    float collectMaxTimer = 0.5f;
    // Seconds of life left on the ground, and its start value.
    float removeTimer = 0;
    float removeMaxTimer = 0;
    // Seconds before the item shows.
    float startDelay = 0;
    // The hero that receives the item, through its view; while the view exists the item flies to
    // the hero, afterwards to where the hero was last.
    engine::Ref<Hero> collector;
    // The squad whose drone receives the item, when pickupByDrone.
    engine::Ref<Squad> droneCollector;
    // Mission score that collecting the item adds; every item gives 5.
    int score = 5;

private:
    // The flight's target when last seen.
    float targetX_ = 0;
    float targetY_ = 0;
    float targetH_ = 0;
};
