// The alien spawner with a seeded source: the pool and its refill, the draw intervals by stage
// style, the groups and their second variants, the hunting share, the commander and the
// sub-commander schedule, removal during the walk, the enemy arrow's choice and the commander
// mission's text key.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using Kind = AlienData::AlienKind;
using StyleMod = LevelDataManager::StyleMod;
using CMT = LevelDataManager::LevelData::CommanderMissionType;

// Fixture for the spawner tests. SetUp builds the mission, lands the squad and then seeds the
// random source; a test fills the pool through Pool, advances the spawner with SpawnerFrame, or
// the whole mission with Frame, and reads the result from the alien list and the manager's
// counters. Settings go into the fixture's level, which the player record points to, so a change
// takes effect without reloading anything. The base fixture sets maxAmount to 0, so a test that
// doesn't call Pool gets no ordinary spawns among the units it places itself.
class AlienSpawnerTest : public AlienTest {
protected:
    void SetUp() override {
        AlienTest::SetUp();
        // The spawner holds back while the drone carries the family in.
        combattest::Land(*squad);
        // Seeded last, so random numbers drawn while the mission was set up can't shift the
        // sequence a test sees.
        engine::Random::Seed(11);
    }
    // The level's pool, filled into the spawner.
    void Pool(std::vector<std::pair<Kind, float>> pool, int maxAmount) {
        level.enemyPool = std::move(pool);
        level.maxAmount = maxAmount;
        // FillPool adds to what is already there, so the entries and their running total have to
        // be reset together; clearing just one would leave enemyPoolSize out of step with the
        // amounts.
        aliens->enemyPool.clear();
        aliens->enemyPoolSize = 0;
        aliens->FillPool();
    }
    // Counts living list entries by kind and skips references that no longer resolve. The map is
    // returned by value, so Kinds()[k] on a kind that isn't there gives 0 and changes nothing in
    // the manager.
    std::map<Kind, int> Kinds() const {
        std::map<Kind, int> n;
        for (const auto& ref : aliens->alienList)
            if (const Alien* a = ref.Get()) n[a->alienData.kind] += 1;
        return n;
    }
    // Only the spawner's frame, without the aliens moving or fighting: every alien is held dead
    // still by a long stun.
    void SpawnerFrame(float dt = kDt) {
        // The stun is renewed before each update, so it can't run out in a long loop. An alien
        // spawned during this update gets it at the start of the next frame.
        for (const auto& ref : aliens->alienList)
            if (Alien* a = ref.Get()) a->alienData.hitTime = 100;
        aliens->Update(dt);
        engine::Scene::Get().EndFrame();
    }
};

TEST_F(AlienSpawnerTest, ThePoolKeepsItsOrderAndRefillsWhenAKindRunsOut) {
    Pool({{Kind::FLESHY_1, 5}, {Kind::FISHY_1, 3}}, 100);
    // Filling a second time through Pool still gives 5 and 3, because Pool empties the spawner
    // first. The bare FillPool that follows then doubles them to 10 and 6, total 16.
    Pool({{Kind::FLESHY_1, 5}, {Kind::FISHY_1, 3}}, 100);
    aliens->FillPool();
    ASSERT_EQ(aliens->enemyPool.size(), 2u);
    EXPECT_EQ(aliens->enemyPool[0].first, Kind::FLESHY_1);
    EXPECT_FLOAT_EQ(aliens->enemyPool[0].second, 10);
    EXPECT_FLOAT_EQ(aliens->enemyPoolSize, 16);
    aliens->SpawnAlien(Kind::FISHY_1, 3);
    EXPECT_FLOAT_EQ(aliens->enemyPool[1].second, 3);
    EXPECT_FLOAT_EQ(aliens->enemyPoolSize, 13);
    // The first group took fish from 6 to 3, and this one takes them to 0, which triggers a refill
    // of every kind: fish 0 + 3 = 3, meat 10 + 5 = 15, total 18.
    aliens->SpawnAlien(Kind::FISHY_1, 3);
    EXPECT_FLOAT_EQ(aliens->enemyPool[1].second, 3) << "ran out: the whole pool again";
    EXPECT_FLOAT_EQ(aliens->enemyPool[0].second, 15);
    aliens->SpawnAlien(Kind::FLESHY_2, 3);
    EXPECT_FLOAT_EQ(aliens->enemyPoolSize, 18) << "a second variant is no pool key";
    // Three groups of three: the second variant counts towards the population although it took
    // nothing from the pool.
    EXPECT_EQ(aliens->currentPopulation, 9);
}

TEST_F(AlienSpawnerTest, DrawIntervalsByStageStyle) {
    struct Case {
        const char* what;
        StyleMod style;
        bool arena;
        int counterAtStart;
        float interval;
    };
    const Case cases[] = {
        {"before the stage's number", StyleMod::NONE, false, 0, 0.5f},
        {"after it", StyleMod::NONE, false, 1000, 1.5f},
        {"a meat stage, always", StyleMod::FLESHY, false, 1000, 0.5f},
        {"a meat arena", StyleMod::FLESHY, true, 1000, 1.5f},
        {"an alert stage", StyleMod::ALERT, false, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh manager, so timers and counters of the previous case don't
        // carry over. The start counter has to be set after Init for the same reason.
        aliens->Dispose();
        aliens->Init();
        level.styleMod = c.style;
        gm->playerData->currentLevelStage = c.arena ? LevelDataManager::ARENA_STAGE : 1;
        Pool({{Kind::FLESHY_RANGED_1, 1000}}, 500);
        aliens->spawnCounter = c.counterAtStart;
        aliens->specialContainerEnemySpawnRemaining = 1000;
        std::vector<float> draws;
        int counter = aliens->spawnCounter;
        // 400 frames of 0.05 s are 20 s, ample for three draws at the longest interval of 1.5 s. A
        // spawner that stops drawing ends the loop and fails the size check instead of hanging.
        for (int frame = 1; frame <= 400 && draws.size() < 3; ++frame) {
            SpawnerFrame(0.05f);
            // A draw is noticed by the counter moving. It can rise by more than one, since a draw
            // brings a group.
            if (aliens->spawnCounter != counter) draws.push_back(static_cast<float>(frame) * 0.05f);
            EXPECT_LE(aliens->spawnCounter - counter, 3) << "one draw a frame at most";
            counter = aliens->spawnCounter;
        }
        ASSERT_EQ(draws.size(), 3u);
        // The gap between two draws is measured, not the time of the first, so the wait before the
        // first draw has no influence. Draws fall on whole frames, hence a tolerance of just over
        // one 0.05 s frame.
        EXPECT_NEAR(draws[2] - draws[1], c.interval, 0.051f);
    }
}

// With a single kind in the pool, one frame gives one group, whose kind and size can be checked
// directly. Group sizes are random, so each case is repeated six times against its bounds.
TEST_F(AlienSpawnerTest, GroupsAndTheirSecondVariantsByArea) {
    struct Case {
        const char* what;
        Kind drawn;
        int area;
        StyleMod style;
        bool water;
        Kind spawned;
        int minCount, maxCount;
    };
    const Case cases[] = {
        {"meat", Kind::FLESHY_1, 0, StyleMod::NONE, false, Kind::FLESHY_1, 3, 5},
        {"meat on a meat stage", Kind::FLESHY_1, 0, StyleMod::FLESHY, false, Kind::FLESHY_1, 1, 3},
        {"spitters on a meat stage", Kind::FLESHY_RANGED_1, 0, StyleMod::FLESHY, false, Kind::FLESHY_RANGED_1,
         1, 2},
        {"fish without water", Kind::FISHY_1, 0, StyleMod::NONE, false, Kind::FISHY_1, 3, 3},
        {"veggies in area 3", Kind::VEGGY_1, 3, StyleMod::NONE, false, Kind::VEGGY_1, 2, 3},
        {"veggies in area 8", Kind::VEGGY_1, 8, StyleMod::NONE, false, Kind::VEGGY_3, 2, 3},
        {"veggies in area 9", Kind::VEGGY_1, 9, StyleMod::NONE, false, Kind::VEGGY_3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 6; ++round) {
            aliens->Dispose();
            aliens->Init();
            // Ends the frame so that the views disposed of above are gone before the next round
            // spawns.
            engine::Scene::Get().EndFrame();
            level.styleMod = c.style;
            pf->levelArea = c.area;
            pf->hasWaterTiles = c.water;
            Pool({{c.drawn, 1000}}, 500);
            SpawnerFrame(0.1f);
            const auto kinds = Kinds();
            ASSERT_EQ(kinds.size(), 1u);
            EXPECT_EQ(kinds.begin()->first, c.spawned);
            EXPECT_GE(kinds.begin()->second, c.minCount);
            EXPECT_LE(kinds.begin()->second, c.maxCount);
        }
    }
    // The mixing share keeps the second variants near their rate.
    EXPECT_EQ(AlienManager::ShareFloor(50, 0, 0), 0);
    EXPECT_EQ(AlienManager::ShareFloor(50, 0, 10), 20) << "after ten of the second: 20 up";
    // The mirror image: ten of the first kind push the floor down by 20, so the surplus of one
    // kind favours the other.
    EXPECT_EQ(AlienManager::ShareFloor(50, 10, 0), -20);
    aliens->Dispose();
    aliens->Init();
    pf->levelArea = 7;
    level.styleMod = StyleMod::NONE;
    level.spawnRateFlesh2 = 50;
    // The amounts are far above what 40 groups can use, so neither a refill nor the population
    // limit disturbs the measured share.
    Pool({{Kind::FLESHY_1, 100000}}, 100000);
    int second = 0, all = 0;
    for (int i = 0; i < 40; ++i) {
        // Clearing the timer forces a draw in this frame, which gives 40 groups without waiting
        // out the intervals.
        aliens->spawnNextTimer = 0;
        const int before2 = aliens->fleshy2Spawned, before1 = aliens->fleshy1Spawned;
        SpawnerFrame(0.01f);
        // Differences are summed rather than the totals read, so the result doesn't depend on
        // where the manager's counters stood before the loop.
        second += aliens->fleshy2Spawned - before2;
        all += aliens->fleshy2Spawned - before2 + aliens->fleshy1Spawned - before1;
    }
    EXPECT_NEAR(static_cast<float>(second) / static_cast<float>(all), 0.5f, 0.15f);
}

TEST_F(AlienSpawnerTest, TheVeggyShareIsRolledInEveryAreaAndTheSecondKindComesFromAreaFive) {
    struct Case {
        int area, rate;
        Kind spawned;
    };
    const Case cases[] = {{0, 0, Kind::VEGGY_1},  {4, 0, Kind::VEGGY_1},   {5, 0, Kind::VEGGY_1},
                          {7, 0, Kind::VEGGY_1},  {4, 100, Kind::VEGGY_1}, {5, 100, Kind::VEGGY_2},
                          {7, 100, Kind::VEGGY_2}};
    // Without a second kind to mix in, one seed places the group alike in every area and leaves
    // the source at the same point: the share is drawn whether or not the area can use it.
    std::vector<std::pair<float, float>> firstPlaces;
    std::uint32_t firstNext = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " rate " + std::to_string(c.rate));
        aliens->Dispose();
        aliens->Init();
        engine::Scene::Get().EndFrame();
        pf->levelArea = c.area;
        level.spawnRateVeggy2 = c.rate;
        // Seeded after Init and just before the pool and the spawn, so each case starts at the
        // same point of the sequence.
        engine::Random::Seed(5);
        Pool({{Kind::VEGGY_1, 1000}}, 500);
        SpawnerFrame(0.1f);
        std::vector<std::pair<float, float>> places;
        for (const auto& ref : aliens->alienList)
            if (const Alien* a = ref.Get()) {
                EXPECT_EQ(a->alienData.kind, c.spawned);
                places.emplace_back(a->alienData.x, a->alienData.y);
            }
        ASSERT_FALSE(places.empty());
        // With a rate above 0 only the kind is checked; the places and the source's position are
        // compared among the four cases with rate 0.
        if (c.rate > 0) continue;
        // The next number shows how far the source has advanced: one draw more or less in some
        // area would give a different value, even if the places agreed.
        const std::uint32_t next = engine::Random::NextUInt();
        // The first case becomes the reference. An empty list can mark "none yet" because places
        // was just asserted not to be empty.
        if (firstPlaces.empty()) {
            firstPlaces = places;
            firstNext = next;
        }
        EXPECT_EQ(places, firstPlaces);
        EXPECT_EQ(next, firstNext);
    }
}

TEST_F(AlienSpawnerTest, AtMostOneAlienAFrameTurnsHunterAndNoneWithFourOrFewer) {
    level.startAggroRate = 0.55f;
    for (int i = 0; i < 4; ++i) Spawn(Kind::FLESHY_1, 300 + 60.0f * static_cast<float>(i), 3800);
    const auto hunters = [&] {
        int n = 0;
        for (const auto& ref : aliens->alienList) n += ref->alienData.squadAttracted ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 20; ++i) SpawnerFrame();
    EXPECT_EQ(hunters(), 0);
    // Six more make ten, enough for the share to apply.
    for (int i = 0; i < 6; ++i) Spawn(Kind::FLESHY_1, 300 + 60.0f * static_cast<float>(i), 3600);
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        SpawnerFrame();
        EXPECT_LE(hunters() - last, 1);
        last = hunters();
    }
    // At three hunters the count is still below 3.025, so a fourth turns; at four it stops, and
    // the remaining frames of the loop show that it stays there.
    EXPECT_EQ(last, 4) << "0.55 x 10 x 0.55 = 3.025: converted until four hunt";
}

TEST_F(AlienSpawnerTest, OneSubCommanderComesTwoSecondsAfterHalfTheThirdStarAndNeverAgain) {
    level.simpleCommanderCount = 1;
    level.ufoCommanderCount = 0;
    PlayerData& pd = *gm->playerData;
    pd.currentLevelStarScore = {4000, 7000, 10000};
    aliens->SetSubCommanderSpawn();
    EXPECT_EQ(aliens->nextSubcommander, Kind::SUB_COMMANDER_1);
    EXPECT_EQ(aliens->nextSubcommanderTriggerScore, 5000);
    pd.currentLevelScore = 4999;
    // Three seconds is longer than the two-second delay, so this also shows that the delay doesn't
    // start running one point short of the trigger.
    FramesFor(3);
    EXPECT_EQ(Kinds()[Kind::SUB_COMMANDER_1], 0);
    pd.currentLevelScore = 5000;
    float t = 0;
    // The limit of 5 s keeps a missing sub-commander from looping forever; the time check below
    // then fails.
    while (Kinds()[Kind::SUB_COMMANDER_1] == 0 && t < 5) {
        Frame();
        t += kDt;
    }
    EXPECT_NEAR(t, 2, 1.5f * kDt);
    EXPECT_TRUE(Played(SoundManager::SFX::SUBCOMMANDER_CALL));
    // The largest int serves as "no further one", a score that the 100000 below doesn't reach.
    EXPECT_EQ(aliens->nextSubcommanderTriggerScore, std::numeric_limits<int>::max());
    pd.currentLevelScore = 100000;
    FramesFor(3);
    EXPECT_EQ(Kinds()[Kind::SUB_COMMANDER_1], 1);
    // Three of them: evenly spaced by 0.825 of the third star, and on past the third.
    aliens->subCommanderMaxSpawn = 2;
    aliens->ufoMaxSpawn = 1;
    aliens->subCommanderSpawned = 3;
    aliens->ufoSpawned = 0;
    // 0.825 x 10000 / 3 = 2750. With three already spawned the next trigger is the fourth step,
    // 11000, which lies beyond the third star's 10000.
    EXPECT_EQ(AlienManager::SubcommanderStep(10000, 3), 2750);
    EXPECT_EQ(aliens->GetNextSubcommanderTriggerScore(), 2750 * 4);
}

TEST_F(AlienSpawnerTest, TheCommanderComesOnceItsMissionIsDone) {
    PlayerData& pd = *gm->playerData;
    pd.currentLevelCommanderAvailable = true;
    level.commanderMissionType = CMT::KILL_0_ENEMYS;
    level.commanderTargetValue = 60;
    EXPECT_EQ(aliens->GetCurrentCommanderMissionString(), "COMMANDER_MISSION_21");
    FramesFor(0.5f);
    EXPECT_EQ(Kinds()[Kind::COMMANDER_1], 0);
    pd.currentCommanderMissionProgress = 60;
    EXPECT_EQ(aliens->GetCurrentCommanderMissionString(), "COMMANDER_MISSION_FINISH");
    // Progress equal to the target is enough, and the commander arrives within a single frame,
    // without the sub-commander's delay.
    Frame();
    EXPECT_EQ(Kinds()[Kind::COMMANDER_1], 1);
    EXPECT_EQ(aliens->bossCommanderSpawned, 1);
    EXPECT_TRUE(Played(SoundManager::SFX::COMMANDER_CALL));
    FramesFor(0.5f);
    EXPECT_EQ(Kinds()[Kind::COMMANDER_1], 1) << "once";

    pd.currentLevelCommanderAvailable = false;
    EXPECT_EQ(aliens->GetCurrentCommanderMissionString(), "") << "no commander loot";
    pd.currentLevelHasArenaCommander = true;
    pd.currentArenaCommanderPointsLeft = 10;
    EXPECT_EQ(aliens->GetCurrentCommanderMissionString(), "ARENA_COMMANDER_MISSION");
}

TEST_F(AlienSpawnerTest, RemovingAnAlienDuringTheWalkSkipsNoneAndCountsIt) {
    Alien* gone = Spawn(Kind::FLESHY_1, 500, 500);
    Alien* next = Spawn(Kind::FLESHY_1, 600, 500);
    Alien* last = Spawn(Kind::UFO_1, 700, 500);
    gone->alienData.removeMe = true;
    // Starting at 0, this timer shows how often a unit ran: kDt after one run, still 0 if the walk
    // skipped it, twice kDt if it ran again.
    next->alienData.lastDamageImpact = 0;
    last->alienData.lastDamageImpact = 0;
    aliens->Update(kDt);
    EXPECT_EQ(aliens->alienList.size(), 2u);
    EXPECT_FLOAT_EQ(next->alienData.lastDamageImpact, kDt) << "the one that moved into its place ran";
    EXPECT_FLOAT_EQ(last->alienData.lastDamageImpact, kDt);
    EXPECT_EQ(aliens->aliensKilled, 1);
    EXPECT_EQ(aliens->currentPopulation, 2);
    // A removed UFO raises its own counter, ufoKilled.
    last->alienData.removeMe = true;
    aliens->Update(kDt);
    EXPECT_EQ(aliens->ufoKilled, 1);
}

TEST_F(AlienSpawnerTest, TheEnemyArrowPrefersTheCommanderAndWaitsWhileAnotherAlienIsNear) {
    SquadAt(2000, 2000);
    Alien* commander = Spawn(Kind::COMMANDER_1, 2000, 3900);
    Alien* meat = Spawn(Kind::FLESHY_1, 2600, 2000);
    SpawnerFrame();
    // The lowest weighted distance wins: the commander's 1900 x 0.01 = 19 against the meat alien's
    // 600.
    EXPECT_EQ(aliens->closestAlien, engine::Ref<Alien>(commander)) << "1900 weighted by 0.01 beats 600";
    EXPECT_FALSE(aliens->closestAlienDisplayed) << "the meat alien lost, but it stands within 750";
    // With the nearby alien dead nothing else stands within 750, so the choice made before can now
    // be displayed.
    meat->alienData.hp = 0;
    meat->alienData.isDead = true;
    SpawnerFrame();
    EXPECT_EQ(aliens->closestAlienDisplayed, engine::Ref<Alien>(commander));
    // The commander is now 500 from the squad; it is still the target, but too close to need
    // pointing at.
    commander->alienData.y = 2500;  // within 700: the arrow goes
    SpawnerFrame();
    EXPECT_FALSE(aliens->closestAlienDisplayed);
}

}  // namespace
