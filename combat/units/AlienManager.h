#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/TutorialData.h"

class PlayerData;

// Owns every alien of a mission (and the alien-side objects that share their machinery: eggs,
// UFOs, commanders, training dummies, destructible props, mission targets and the special
// container) and decides when, where and how many new aliens enter: each frame it keeps a share
// of the aliens hunting the squad, runs the spawn timer, draws base kinds from a weighted pool that
// refills itself, brings in the commander and the sub-commanders at their scores, updates every
// alien, removes the finished ones and picks the alien the squad's enemy arrow points at.
//
// Its methods are spread over files by duty: AlienManager.cpp (life cycle, the frame, pool draws,
// groups, the sub-commander schedule, alerts), AlienManagerSpawns.cpp (the container, mission
// targets, props, eggs, UFO crews, the training-dummy drill and the drone's blasts).
//
// The game manager drives Update; the engine skips it (enabled is off).
class AlienManager : public engine::Behaviour {
public:
    using AlienKind = AlienData::AlienKind;

    // --- constants ---
    // Eggs may be laid while the population is below maxAmount + 5.
    static constexpr int ALLOW_EGGS_PRODUCTION_TOLLERANCY = 5;
    // Each alien checks the guard objects every tenth frame, staggered by its list position.
    static constexpr int STEADY_COUNTER_INTERVAL = 10;
    // Percent targets of ranged fish, second veggies and second flesh kinds that every stage
    // starts with.
    static constexpr int DEFAULT_FISH_RANGED_SPAWN_RATE = 33;
    static constexpr int DEFAULT_VEGGY2_SPAWN_RATE = 50;
    static constexpr int DEFAULT_FLESH2_SPAWN_RATE = 50;
    // The rage of VEGGY_2 (chance, swelling seconds, rage seconds) and its effects on size and
    // damage taken, normal and in hard mode.
    static constexpr float DEFAULT_RAGE_CHANCE = 0.2f;
    static constexpr float DEFAULT_RAGE_GROWTH_TIME = 3.5f;
    static constexpr float DEFAULT_RAGE_TIME = 10;
    static constexpr float DEFAULT_RAGE_EFFECT_GROWTH = 0.35f;
    static constexpr float DEFAULT_RAGE_EFFECT_GROWTH_HARD = 0.4f;
    static constexpr float DEFAULT_RAGE_EFFECT_DAMAGE_REDUCTION = 0.35f;
    static constexpr float DEFAULT_RAGE_EFFECT_DAMAGE_REDUCTION_HARD = 0.5f;
    // The shield of VEGGY_3: chance, seconds, strength normal and in hard mode.
    static constexpr float DEFAULT_SHIELD_CHANCE = 0.25f;
    static constexpr float DEFAULT_SHIELD_TIME = 4;
    static constexpr float DEFAULT_SHIELD_EFFECT = 0.98f;
    static constexpr float DEFAULT_SHIELD_EFFECT_HARD = 1.0f;
    // Seconds between reaching a sub-commander's score and its arrival.
    static constexpr float SUBCOMMANDER_DELAY = 2;
    // Aliens owed per destroyed special container.
    static constexpr int SPECIAL_CONTAINER_ENEMY_SPAWN = 10;
    // Flesh groups between two pack leaders.
    static constexpr int PACKLEADER_MIN_INTERVAL = 3;
    static constexpr int PACKLEADER_MAX_INTERVAL = 5;
    // Factor of the hunting share.
    static constexpr float AGGRO_CONVERT_LIMIT = 0.55f;
    // The entry search of a group gives up after this many candidate points.
    static constexpr int ENTRY_SEARCH_TRIES = 200;

    AlienManager() { enabled = false; }

    // --- life cycle ---
    // Empty alien list and pool, the running mission's definition, first draw after 0.1 s.
    void Init();
    // The sub-commander and UFO schedule of the mission.
    void SetSubCommanderSpawn();
    // Adds the level's pool weights to the live pool, in the level's order.
    void FillPool();
    // Destroys every alien, first to last, and empties the list.
    void Dispose();

    // --- per frame ---
    // The frame: hunting share, spawn timer, commander and sub-commanders, pool draws, dummy
    // surplus, every alien's update and removal, the enemy arrow's target. dt in seconds.
    void Update(float dt) override;

    // --- spawning ---
    // Brings in a group of `amount` aliens of kind k from a random side of the map.
    void SpawnAlien(AlienKind k, int amount);
    // A new alien view for the model, under the playfield's map holder at its position; null
    // (logged by the factory) when the template is missing.
    Alien* CreateAlien(const AlienData& ad);
    // Appends to the alien list and counts the population.
    void AddAlien(Alien* a);
    // The next scheduled arrival (SUB_COMMANDER_1, UFO_1 or NONE) and the score it comes at.
    AlienKind RollNextSubcommander();
    int GetNextSubcommanderTriggerScore() const;
    // A hit at (hx, hy) may alert idle neighbours within their alert range.
    void CheckAlert(float hx, float hy);

    // --- special spawns (AlienManagerSpawns.cpp) ---
    void SpawnSpecialMissionContainer();
    // The targets of a destroy mission, each on a mission marker taken at random.
    void SpawnMissionObjects();
    // Turns the map's destructible markers into props.
    void SpawnDestructables();
    // Eggs may be laid while the population leaves room.
    bool MaySpawnEgg() const;
    void CreateAndAddEgg(const AlienData& parent);
    void SpawnFromEgg(const AlienData& parent);
    void SpawnFromUfo(const AlienData& parent);
    // Sets up the training-dummy drill of a tutorial quest.
    void SetDummySpawn(float px, float py, float w, float h, HeroData::HeroID id, int amount, int maxAmount,
                       bool special, TutorialData::TutorialQuest condition);
    void SpawnDummy();
    void OnDummyKilled(const AlienData& ad);
    // The drone's landing blast: pushes every alien within blastDistance away and stops the
    // hunt. Always true.
    bool DroneBlast(float blastDistance);
    // The drone's damaging blast: a DRONE_NUKE from the squad, and every alien flees.
    void DroneDamageBlast(float damage);

    // --- queries ---
    // The mission has a commander reward to win or an arena commander.
    bool HasCommanderLoot() const;
    static bool HasCommanderLoot(const PlayerData& pd);
    // The commander's arrival condition holds.
    bool HasCommanderTriggerCondition() const;
    // The text key of the commander mission for the HUD's quest box; "" without commander loot.
    std::string GetCurrentCommanderMissionString() const;

    // --- rules ---
    // The lower bound of a mixing share roll for a second variant of percent `rate` after
    // `first` and `second` spawns of each variant.
    static int ShareFloor(int rate, int first, int second);
    // The spacing of the sub-commander schedule on a third-star score: floor(f x score) / m.
    static int SubcommanderStep(int thirdStarScore, int m);
    // The fixed drill points of a tutorial quest, as (x, y) pairs from the area corner.
    static std::vector<float> DrillPoints(TutorialData::TutorialQuest q);
    // The decoration type a destructible marker's z names (nearest whole number, ties to even),
    // and the prop kind of a decoration type with whether its collider is bound to it (NONE:
    // not a prop).
    static int MarkerType(float z);
    static std::pair<AlienKind, bool> PropOf(int decorationType);

    // --- state ---
    // Live pool: remaining weight of each base kind, in the order the kinds were first added.
    std::vector<std::pair<AlienKind, float>> enemyPool;
    float enemyPoolSize = 0;
    // The mission's definition.
    LevelDataManager::LevelData* currentLevel = nullptr;
    // The alien views on the field, each holding its model.
    std::vector<engine::Ref<Alien>> alienList;
    // Seconds until the next pool draw; aliens brought in by draws, commander and sub-commanders.
    float spawnNextTimer = 0;
    int spawnCounter = 0;
    // Counted aliens alive (not dummies, mission targets, props or the container).
    int currentPopulation = 0;
    // Seconds until the scheduled sub-commander arrives once its score is reached.
    float subCommanderDelay = 0;
    // Counted aliens and UFOs removed.
    int aliensKilled = 0;
    int ufoKilled = 0;
    // Reserved counters; nothing changes them.
    int normalSpawned = 0;
    int eliteSpawned = 0;
    // Commanders, sub-commanders and UFOs brought in, and the mission's numbers of the latter.
    int bossCommanderSpawned = 0;
    int subCommanderSpawned = 0;
    int subCommanderMaxSpawn = 0;
    int ufoSpawned = 0;
    int ufoMaxSpawn = 0;
    // Special containers placed and destroyed, and aliens still owed by destroyed ones.
    int specialContainerSpawned = 0;
    int specialContainerKilled = 0;
    int specialContainerEnemySpawnRemaining = 0;
    // Kind of the next scheduled arrival and the score it comes at (int maximum: never).
    AlienKind nextSubcommander = AlienKind::NONE;
    int nextSubcommanderTriggerScore = std::numeric_limits<int>::max();
    // Mixing counters of the second variants.
    int fishRangedSpawned = 0, fishNormalSpawned = 0;
    int veggy2Spawned = 0, veggy1Spawned = 0;
    int fleshy2Spawned = 0, fleshy1Spawned = 0;
    // The alien nearest to the squad this frame (weighted toward commanders), the one the enemy
    // arrow points at, and how long it has been shown (seconds).
    engine::Ref<Alien> closestAlien;
    engine::Ref<Alien> closestAlienDisplayed;
    float showClosestAlienTimer = 0;
    // Squared distances: of closestAlien, of the nearest living alien that lost the weighted
    // comparison, of the arrow target; and the weight of closestAlien.
    float closestAlienDistance = 1e8f;
    float closestAlienDistanceNoBonus = 1e8f;
    float closestAlienDisplayedDistance = 1e8f;
    float closestAlienBonusMultiplier = 1;
    // The training-dummy drill: dummies the hero must defeat and has defeated, the hero, whether
    // the special attack is asked for, the drill area (lower-left corner and size), the quest,
    // the fixed points and which are used, dummies on the field and not yet defeated, and the
    // most at once. Written by SetDummySpawn, SpawnDummy and OnDummyKilled; the playfield's
    // tutorial guidance reads the hero, the special flag and the dummies not yet defeated.
    int combatTutorialTargetCount = 0;
    int combatTutorialCurrentCount = 0;
    HeroData::HeroID combatTutorialHeroSelect = HeroData::HeroID::NONE;
    bool combatTutorialSpecialPowerRequired = false;
    float combatTutorialAreaX = 0, combatTutorialAreaY = 0;
    float combatTutorialAreaWidth = 0, combatTutorialAreaHeight = 0;
    TutorialData::TutorialQuest combatTutorialTriggerCondition =
        TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    std::vector<float> combatTutorialSpawnsArray;
    std::vector<bool> combatTutorialSpawnsUsedArray;
    int combatTutorialSpawnsUsedCount = 0;
    int combatTutorialDummysCount = 0;
    int combatTutorialDummysAvailable = 0;
    int combatTutorialMaxConcurrentDummyCount = 0;
    // Frame counter that staggers the guard-object checks; flesh groups left to the next pack
    // leader.
    int steadyCounter = 0;
    int packleaderCountdown = PACKLEADER_MAX_INTERVAL;

private:
    // A new unit at (px, py) put on the field and registered, at the mission's level unless
    // given.
    Alien* Place(AlienKind k, float px, float py, int level = -1);
    // The group of a drawn base kind: the kind to spawn and how many.
    std::pair<AlienKind, int> DrawGroup(AlienKind drawn);
    // One pool draw; NONE when the roll lands on the total.
    AlienKind DrawFromPool();
    void TakeFromPool(AlienKind k, int amount);
    void UpdateEnemyArrow(float dt);
    void RemoveAt(size_t i);
};
