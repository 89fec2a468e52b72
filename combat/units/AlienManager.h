#pragma once

#include <limits>
#include <vector>

#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/TutorialData.h"

class PlayerData;

// Spawns and runs the aliens of a mission: the spawn pool, sub-commanders and saucers, mission
// targets and destructible props. No alien views exist yet, so nothing spawns.
//
// The game manager drives Update; the engine skips it (enabled is off).
class AlienManager : public engine::Behaviour {
public:
    // Percent targets of ranged fish, second veggies and second flesh kinds that every stage
    // starts with.
    static constexpr int DEFAULT_FISH_RANGED_SPAWN_RATE = 33;
    static constexpr int DEFAULT_VEGGY2_SPAWN_RATE = 50;
    static constexpr int DEFAULT_FLESH2_SPAWN_RATE = 50;

    AlienManager() { enabled = false; }

    // --- life cycle ---
    // Empty alien list and spawn pool, first spawn after 0.1 s.
    void Init();
    // Arms the sub-commander and saucer spawns.
    void SetSubCommanderSpawn();
    // Fills the spawn pool from the level data.
    void FillPool();
    // Places the targets of the stage's commander mission.
    void SpawnMissionObjects();
    // Turns the destructible markers of the map into destructible props.
    void SpawnDestructables();
    // Destroys every alien and empties the list.
    void Dispose();
    // The training-dummy drill of a tutorial quest; does nothing until the spawner runs drills.
    void SetDummySpawn(float /*px*/, float /*py*/, float /*w*/, float /*h*/, HeroData::HeroID /*id*/,
                       int /*amount*/, int /*maxAmount*/, bool /*special*/,
                       TutorialData::TutorialQuest /*condition*/) {}

    // --- per frame ---
    // The spawner's and the aliens' work; dt in seconds.
    void Update(float dt) override;

    // --- queries ---
    // The mission has a commander reward to win or an arena commander. The first form asks the
    // running mission's record, which reaches this manager through the game manager; until it
    // does, the answer is false.
    bool HasCommanderLoot() const;
    static bool HasCommanderLoot(const PlayerData& pd);

    // The alien views on the field, each holding its model; entries whose object is gone are
    // skipped by every walk.
    std::vector<engine::Ref<Alien>> alienList;
    // The alien nearest to the squad this frame, and the one the enemy arrow points at; nothing
    // sets them yet.
    engine::Ref<Alien> closestAlien;
    engine::Ref<Alien> closestAlienDisplayed;
    // Seconds until the next pool draw.
    float spawnNextTimer = 0;
    // Saucers spawned and killed in the mission; the difference is the number alive.
    int ufoSpawned = 0;
    int ufoKilled = 0;
    // Kind of the next scheduled arrival (SUB_COMMANDER_1, UFO_1 or NONE) and the score at which
    // it comes (int maximum: never).
    AlienData::AlienKind nextSubcommander = AlienData::AlienKind::NONE;
    int nextSubcommanderTriggerScore = std::numeric_limits<int>::max();
};
