// Special spawns from marker fixtures: destructible props and their colliders and wrecks, the
// targets of destroy missions, the alert stages' container, eggs and hatchlings, the training-dummy
// drill, and the drone's two blasts.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "tests/combat/AlienTestSupport.h"
#include "tutorial/TutorialData.h"

namespace {

using combattest::AlienTest;
using Kind = AlienData::AlienKind;
using DT = Decoration::DecorationType;
using CMT = LevelDataManager::LevelData::CommanderMissionType;
using Quest = TutorialData::TutorialQuest;
using HeroID = HeroData::HeroID;

// The tests place markers or eggs, call the alien manager's spawn methods directly and read what
// appeared from `alienList` and from the playfield's collider and decoration lists. Where
// destruction matters, they set `hp` to 0 or `removeMe` by hand and let one frame or update carry
// out the consequences. Manager, playfield and level are shared by all the steps of a test, so
// `Dispose` comes between cases, and markers and target values are set again where an earlier
// spawn changed them. The two helpers search those shared lists by kind and by position.
class SpecialSpawnTest : public AlienTest {
protected:
    // Returns plain pointers in list order and skips references that no longer resolve. The
    // pointers own nothing, so fetch them again after a `Dispose` or a frame that may remove
    // aliens.
    std::vector<Alien*> OfKind(Kind k) const {
        std::vector<Alien*> out;
        for (const auto& ref : aliens->alienList)
            if (Alien* a = ref.Get(); a && a->alienData.kind == k) out.push_back(a);
        return out;
    }
    // Accepts a collider less than 60 away on each axis, a square rather than a circle. The
    // mission markers stand 800 apart, so a neighbour's collider cannot match by mistake.
    bool ColliderAt(float x, float y) const {
        for (const auto& ref : pf->decorationColliderList)
            if (const DecorationCollider* dc = ref.Get();
                dc && std::abs(dc->x - x) < 60 && std::abs(dc->y - y) < 60)
                return true;
        return false;
    }
};

TEST_F(SpecialSpawnTest, DestructibleMarkersBecomePropsByTheirRoundedType) {
    struct Case {
        float z;
        int type;
    };
    // Halves go to the even neighbour: 18.5 gives 18 and 20.5 gives 20, where rounding halves up
    // would give 19 and 21 and so pick other types.
    for (const Case c : {Case{19.5f, 20}, Case{18.5f, 18}, Case{20.5f, 20}, Case{21.5f, 22}, Case{41.2f, 41}})
        EXPECT_EQ(AlienManager::MarkerType(c.z), c.type) << c.z;
    EXPECT_EQ(AlienManager::PropOf(20), std::pair(Kind::DESTRUCTABLE_BARREL_2, true));
    EXPECT_EQ(AlienManager::PropOf(30), std::pair(Kind::DESTRUCTABLE_SCARECROW, false));
    EXPECT_EQ(AlienManager::PropOf(18).first, Kind::NONE);

    // The types come out as 20, 18 and 33: a barrel, no prop at all, and a tractor.
    pf->destructableMarkerList = {{1000, 1000, 19.5f}, {1400, 1000, 18.5f}, {1800, 1000, 33}};
    const size_t colliders = pf->decorationColliderList.size();
    aliens->SpawnDestructables();
    ASSERT_EQ(aliens->alienList.size(), 2u) << "the 18.5 marker is skipped";
    Alien* barrel = OfKind(Kind::DESTRUCTABLE_BARREL_2).at(0);
    Alien* tractor = OfKind(Kind::DESTRUCTABLE_TRACTOR).at(0);
    // Both props bring a collider, but only the barrel is tied to its own. That is why the count
    // falls from two extra to one once both are destroyed.
    EXPECT_EQ(pf->decorationColliderList.size(), colliders + 2);
    EXPECT_TRUE(barrel->hasConnectedCollider);
    EXPECT_FALSE(tractor->hasConnectedCollider);
    EXPECT_EQ(aliens->currentPopulation, 0) << "props are not counted";
    // Destroyed, the barrel takes its collider along; the tractor leaves a wreck and its collider.
    barrel->alienData.hp = tractor->alienData.hp = 0;
    // New decorations are appended, so the loop starting at this old size sees only what the frame
    // added.
    const size_t decorations = pf->decorationList.size();
    Frame();
    EXPECT_EQ(pf->decorationColliderList.size(), colliders + 1);
    bool wreck = false;
    for (size_t i = decorations; i < pf->decorationList.size(); ++i)
        wreck = wreck || pf->decorationList[i]->decorationType == DT::DESTRUCTED_TRACTOR;
    EXPECT_TRUE(wreck);
    aliens->Dispose();
    pf->destructableMarkerList.clear();
    aliens->SpawnDestructables();
    EXPECT_TRUE(aliens->alienList.empty());
}

TEST_F(SpecialSpawnTest, DestroyTargetsTakeMarkersAndAreSparedWhereTheRewardIsWonOrInTheArena) {
    // Two targets use up two of the three markers. The one left over is what the short-of-markers
    // step further down runs on.
    level.commanderMissionType = CMT::DESTROY_RADIO_STATION;
    level.commanderTargetValue = 2;
    pf->missionMarkerList = {{800, 800}, {1600, 800}, {2400, 800}};
    aliens->SpawnMissionObjects();
    const auto targets = OfKind(Kind::MISSION_RADIO_STATION);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(pf->missionMarkerList.size(), 1u);
    for (const Alien* t : targets) EXPECT_TRUE(ColliderAt(t->alienData.x, t->alienData.y - t->visualOffsetY));

    // A map with too few markers: one log line, and the mission asks for what was placed.
    aliens->Dispose();
    // Three targets are asked for with one marker left, so one is placed and the level's own value
    // drops from 3 to 1. Anything that reads the target value afterwards sees the lowered number.
    level.commanderTargetValue = 3;
    engine::Log::Capture log;
    aliens->SpawnMissionObjects();
    EXPECT_EQ(aliens->alienList.size(), 1u);
    EXPECT_EQ(level.commanderTargetValue, 1);
    EXPECT_EQ(log.Errors().size(), 1u);

    struct Case {
        const char* what;
        bool collected, arena;
    };
    for (const Case c : {Case{"reward already won", true, false}, Case{"the arena", false, true}}) {
        SCOPED_TRACE(c.what);
        aliens->Dispose();
        // Earlier spawns consumed markers and lowered the target value. Without this refill the
        // list could stay empty merely for lack of markers, and the case would prove nothing.
        pf->missionMarkerList = {{800, 800}, {1600, 800}};
        level.commanderTargetValue = 2;
        PlayerData& pd = *gm->playerData;
        pd.currentLevelStage = c.arena ? LevelDataManager::ARENA_STAGE : 0;
        // Written in both cases, so the arena case runs with the reward not yet won and the arena
        // alone accounts for the empty list.
        gm->levelProgressManager->GetLevelStage(0, 0)->specialRewardCollected = c.collected;
        aliens->SpawnMissionObjects();
        EXPECT_TRUE(aliens->alienList.empty());
    }
}

TEST_F(SpecialSpawnTest, AWreckStandsWhereThePictureOfTheDestroyedTargetOrPropStood) {
    // The pictures are drawn visualOffsetY below the foot point: 24 for the destroy missions'
    // targets, 16 for the tractor.
    struct Case {
        CMT mission;
        Kind kind;
        DT wreck;
        float drop;
    };
    // The last row has a mission without targets to destroy; its tractor comes from the
    // destructible marker instead.
    const Case cases[] = {
        {CMT::DESTROY_RADIO_STATION, Kind::MISSION_RADIO_STATION, DT::DESTRUCTED_RADIO, 24},
        {CMT::DESTROY_ALIEN_MONUMENT, Kind::MISSION_ALIEN_MONUMENT, DT::DESTRUCTED_STATUE, 24},
        {CMT::DESTROY_FLIGHT_CONSOLES, Kind::MISSION_FLIGHT_CONSOLE, DT::DESTRUCTED_PC, 24},
        {CMT::DESTROY_ENERGY_CELLS, Kind::MISSION_ENERGY_CELL, DT::DESTRUCTED_ENERGY, 24},
        {CMT::DESTROY_TOXIC_CONTAINERS, Kind::MISSION_TOXIC_CONTAINER, DT::DESTRUCTED_CONVERTER, 24},
        {CMT::DESTROY_HUMAN_SLAVERY_PODS, Kind::MISSION_HUMAN_SLAVERY_POD, DT::DESTRUCTED_SLAVERY_POD, 24},
        {CMT::KILL_ENEMYS, Kind::DESTRUCTABLE_TRACTOR, DT::DESTRUCTED_TRACTOR, 16},
    };
    gm->playerData->currentLevelCommanderAvailable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        aliens->Dispose();
        level.commanderMissionType = c.mission;
        level.commanderTargetValue = 1;
        // Both marker lists are refilled and both spawners run in every round, so one loop body
        // serves targets and props. In the mission rows a tractor stands by untouched, and
        // `OfKind` leaves it out.
        pf->missionMarkerList = {{1000, 900}};
        pf->destructableMarkerList = {{1400, 1100, 33}};
        aliens->SpawnMissionObjects();
        aliens->SpawnDestructables();
        const auto targets = OfKind(c.kind);
        ASSERT_EQ(targets.size(), 1u);
        AlienData& target = targets[0]->alienData;
        EXPECT_FLOAT_EQ(targets[0]->visualOffsetY, c.drop);
        // Copied before the frame, because the destroyed alien can be removed during it and
        // `target` refers into that alien.
        const float x = target.x, y = target.y;
        target.hp = 0;
        const size_t decorations = pf->decorationList.size();
        Frame();
        std::vector<const Decoration*> wrecks;
        for (size_t i = decorations; i < pf->decorationList.size(); ++i)
            if (const Decoration* d = pf->decorationList[i].Get(); d && d->decorationType == c.wreck)
                wrecks.push_back(d);
        ASSERT_EQ(wrecks.size(), 1u);
        EXPECT_FLOAT_EQ(wrecks[0]->x, x);
        // Y grows upward, so the wreck lies lower than the foot point: with a drop of 24, a foot
        // point at 900 means a wreck at 876.
        EXPECT_FLOAT_EQ(wrecks[0]->y, y - c.drop);
    }
}

TEST_F(SpecialSpawnTest, TheContainerKeepsClearOfTheBorderAndOfOtherContainers) {
    SquadAt(2000, 2000);
    // Far more calls than the ring can hold. It is about 2139 long, so at 150 apart at most 14
    // containers fit; the remaining calls place nothing and must not raise the counter.
    for (int i = 0; i < 30; ++i) aliens->SpawnSpecialMissionContainer();
    const auto containers = OfKind(Kind::SPECIAL_MISSION_CONTAINER);
    ASSERT_GE(containers.size(), 2u);
    EXPECT_EQ(aliens->specialContainerSpawned, static_cast<int>(containers.size()));
    for (size_t i = 0; i < containers.size(); ++i) {
        const AlienData& a = containers[i]->alienData;
        // The ring is 400 wide and 275 high from its centre. Stretching y by 400 / 275 turns it
        // into a circle: a container straight above the squad at (2000, 2275) measures exactly
        // 400.
        EXPECT_NEAR(std::hypot(a.x - 2000, (a.y - 2000) * 400 / 275), 400, 1)
            << "on the ellipse round the squad";
        EXPECT_TRUE(a.isGrowing);
        for (size_t j = 0; j < i; ++j) {
            const AlienData& b = containers[j]->alienData;
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 150);
        }
    }
    // On a map too small for the ring every try lies within 128 of the border: none comes.
    aliens->Dispose();
    // Read after `Dispose`, so the comparison holds whether or not disposing touches the counter.
    const int placed = aliens->specialContainerSpawned;
    // Only 128 to 172 is clear of the border here, while the ring passes no nearer than 275 to the
    // squad at (150, 150).
    pf->totalWidth = pf->totalHeight = 300;
    SquadAt(150, 150);
    aliens->SpawnSpecialMissionContainer();
    EXPECT_EQ(aliens->specialContainerSpawned, placed);
    // At 4032 a side, the map has room again for the container at (1000, 1000).
    pf->totalWidth = pf->totalHeight = 16 * 252;
    // Destroyed containers each owe ten aliens.
    Alien* c = Spawn(Kind::SPECIAL_MISSION_CONTAINER, 1000, 1000);
    c->alienData.removeMe = true;
    aliens->Update(kDt);
    EXPECT_EQ(aliens->specialContainerKilled, 1);
    EXPECT_EQ(aliens->specialContainerEnemySpawnRemaining, 10);
}

TEST_F(SpecialSpawnTest, AFishsEggUsesUpAUnitOfItsPoolAndTheSecondEggHatchesARangedFish) {
    // Of the 4 units the egg takes one, leaving 3. The population reads 2 because it counts the
    // fish and its egg.
    level.enemyPool = {{Kind::FISHY_1, 4}};
    level.maxAmount = 10;
    aliens->FillPool();
    Alien* fish = Spawn(Kind::FISHY_1, 1000, 1000);
    aliens->CreateAndAddEgg(fish->alienData);
    const auto eggs = OfKind(Kind::EGG_1);
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_FLOAT_EQ(eggs[0]->alienData.y, 1016);
    EXPECT_TRUE(eggs[0]->alienData.isGrowing);
    EXPECT_EQ(aliens->currentPopulation, 2) << "the egg counts";
    EXPECT_FLOAT_EQ(aliens->enemyPool[0].second, 3);
    EXPECT_TRUE(aliens->MaySpawnEgg());
    // Set by hand: 15 is one more than the 14 that a `maxAmount` of 10 allows.
    aliens->currentPopulation = 15;
    EXPECT_FALSE(aliens->MaySpawnEgg()) << "the population may pass maxAmount by 4";

    // This egg never enters the list; hatching needs only its data. The young fish takes over
    // level 3, appears 24 above the egg and starts at half size.
    AlienData egg;
    egg.Create(Kind::EGG_2, 3, 500, 500);
    aliens->SpawnFromEgg(egg);
    const auto hatched = OfKind(Kind::FISHY_RANGED_1);
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_FLOAT_EQ(hatched[0]->alienData.y, 524);
    EXPECT_EQ(hatched[0]->alienData.level, 3);
    EXPECT_FLOAT_EQ(hatched[0]->alienData.currentSize, 0.5f);
    // A shrunk UFO drops a shrunk crew.
    AlienData ufo;
    ufo.Create(Kind::UFO_1, 2, 700, 700);
    // Set on the UFO alone, so the crew's flag and half size can only have been passed on by the
    // spawn.
    ufo.isShrinked = true;
    aliens->SpawnFromUfo(ufo);
    const auto crew = OfKind(Kind::SUB_COMMANDER_UFO_1);
    ASSERT_EQ(crew.size(), 1u);
    EXPECT_TRUE(crew[0]->alienData.isShrinked);
    EXPECT_FLOAT_EQ(crew[0]->alienData.currentSize, 0.5f);
}

TEST_F(SpecialSpawnTest, TheDaughtersDrillUsesItsFixedPointsInOrderThenRandomOnes) {
    SquadAt(3000, 3000);
    // The area starts at x 1000 and is 600 wide. The fixed points lie 200, 350 and 500 into it,
    // and the squad at (3000, 3000) is too far off to interfere with the random choice.
    aliens->SetDummySpawn(1000, 1000, 600, 300, HeroID::DAUGHTER, 5, 5, false,
                          Quest::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    ASSERT_EQ(aliens->combatTutorialSpawnsUsedArray.size(), 3u);
    const float xs[] = {1200, 1350, 1500};
    for (const float x : xs) {
        aliens->SpawnDummy();
        const AlienData& d = aliens->alienList.back()->alienData;
        EXPECT_FLOAT_EQ(d.x, x);
        EXPECT_FLOAT_EQ(d.y, 1000);
        EXPECT_EQ(d.kind, Kind::DUMMY_SMALL);
    }
    aliens->SpawnDummy();
    const AlienData& random = aliens->alienList.back()->alienData;
    EXPECT_GE(random.x, 1000);
    EXPECT_LE(random.x, 1600);
    EXPECT_EQ(aliens->combatTutorialDummysCount, 4);
    EXPECT_EQ(aliens->currentPopulation, 0) << "dummies are not counted";

    // The mother's special drill uses the big dummy; a drill area wholly near the squad ends its
    // search capped, with the last candidate.
    aliens->SetDummySpawn(1000, 1000, 600, 300, HeroID::MOM, 3, 3, true, Quest::TUTORIAL_QUEST_MOM_SPECIAL);
    aliens->SpawnDummy();
    EXPECT_EQ(aliens->alienList.back()->alienData.kind, Kind::DUMMY_BIG);
    // The area spans 2950 to 3050 on both axes, so no candidate is more than about 71 from the
    // squad. The search gives up with a log line but still places a dummy.
    aliens->SetDummySpawn(2950, 2950, 100, 100, HeroID::MOM, 3, 3, false, Quest::TUTORIAL_QUEST_NONE);
    engine::Log::Capture log;
    aliens->SpawnDummy();
    EXPECT_TRUE(log.Contains("Dummy position not found"));
    EXPECT_NEAR(aliens->alienList.back()->alienData.x, 3000, 50);

    // Only a dummy felled mostly by the drill's hero counts.
    aliens->SetDummySpawn(1000, 1000, 600, 300, HeroID::DAD, 5, 5, false, Quest::TUTORIAL_QUEST_DAD_NORMAL);
    aliens->combatTutorialDummysAvailable = 2;
    AlienData felled;
    felled.kind = Kind::DUMMY_SMALL;
    // The father's damage is in the second slot. With 60 against 40 the kill is his; with the
    // numbers swapped it is not, yet that dummy is still taken off the available ones.
    felled.damageDealer = {40, 60, 0};
    aliens->OnDummyKilled(felled);
    EXPECT_EQ(aliens->combatTutorialCurrentCount, 1);
    felled.damageDealer = {60, 40, 0};
    aliens->OnDummyKilled(felled);
    EXPECT_EQ(aliens->combatTutorialCurrentCount, 1);
    EXPECT_EQ(aliens->combatTutorialDummysAvailable, 0);
    // Only the largest share matters, not its size: 10 out of 10 makes this his second kill.
    felled.damageDealer = {0, 10, 0};
    aliens->OnDummyKilled(felled);
    EXPECT_TRUE(aliens->combatTutorialSpecialPowerRequired) << "two for the father: now the special";
}

TEST_F(SpecialSpawnTest, TheLandingBlastPushesHardestAtTheCentreAndTheDamageBlastScattersAll) {
    SquadAt(2000, 2000);
    Alien* centre = Spawn(Kind::FLESHY_1, 2000, 2000);
    Alien* edge = Spawn(Kind::FLESHY_1, 2849, 2000);
    Alien* outside = Spawn(Kind::FLESHY_1, 2000, 2900);
    Alien* commander = Spawn(Kind::COMMANDER_1, 1500, 2000);
    // Set on all four, so the check below also shows that the alien 900 away, beyond the radius of
    // 850, loses its attraction although it is not pushed.
    for (Alien* a : {centre, edge, outside, commander}) a->alienData.squadAttracted = true;
    EXPECT_TRUE(aliens->DroneBlast(850));
    // Compares strength without direction, which has no natural value for the alien standing
    // exactly on the squad.
    const auto push = [](const AlienData& ad) { return std::hypot(ad.knockBackPulseX, ad.knockBackPulseY); };
    EXPECT_FLOAT_EQ(push(centre->alienData), 2200) << "(850 + 250) x 2 at distance 0";
    // The push is (850 - distance + 250) x 2: at 849 that gives 502, and for the commander at 500
    // it gives 1200.
    EXPECT_NEAR(push(edge->alienData), 502, 0.01f);
    EXPECT_GT(edge->alienData.knockBackPulseX, 0) << "away from the squad";
    EXPECT_FALSE(outside->alienData.knockBacked);
    EXPECT_FLOAT_EQ(push(commander->alienData), 1200) << "no resistance against the drone";
    for (Alien* a : {centre, edge, outside, commander}) EXPECT_FALSE(a->alienData.squadAttracted);
    EXPECT_GT(pf->screenShakeTimer, 0);

    Alien* growing = Spawn(Kind::VEGGY_1, 1800, 1800);
    // An alien that is still growing is the exception to the scattering: its fleeing time stays 0
    // while the grown one gets 5.
    growing->alienData.SetGrowth(0.15f, 1, 0.05f);
    aliens->DroneDamageBlast(3);
    ASSERT_FALSE(projectiles->projectileList.empty());
    EXPECT_EQ(LastProjectile()->projectileData.pType, ProjectileTypes::ProjectileType::DRONE_NUKE);
    EXPECT_FLOAT_EQ(centre->alienData.fleeingTime, 5);
    EXPECT_FLOAT_EQ(growing->alienData.fleeingTime, 0);
    EXPECT_TRUE(Played(SoundManager::SFX::ULTI_SHOCK_WAVE));
}

}  // namespace
