// Guard objects: where and when they are placed, how the squad charges them and aliens drain
// them, what finishing one pays, the view's ring, bar and check mark, and the idle-base query.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/playfield/MissionObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/MissionTestSupport.h"

namespace {

using Mission = LevelDataManager::LevelData::CommanderMissionType;
using Type = MissionObjectData::MissionObjectType;
using Kind = AlienData::AlienKind;

// Guard objects are placed by the mission manager on markers chosen by the test, then the squad
// and aliens are moved around them while the simulation is stepped. Place writes the mission into
// the shared level and spawns; Step and StepFor let time pass; the results are read from
// MissionObjectData, which holds the charge, and from MissionObject, which shows it. Payment is
// read from the player data, the stage record and the loot list. A test that places objects more
// than once calls Init in between, so that the indices used by Object and Data start again from
// zero.
class GuardTest : public combattest::MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // The player data points at the fixture's own level, so what Place writes there is seen by
        // the game, and a target value changed by the spawning can be read back from it.
        gm.playerData->currentLevelData = &level;
        gm.playerData->currentLevelArea = 2;
        gm.playerData->currentLevelStage = 5;
    }
    // The mission's objects on the given markers.
    void Place(Mission m, int target, const std::vector<engine::Vec2>& markers) {
        level.commanderMissionType = m;
        level.commanderTargetValue = target;
        pf->missionMarkerList = markers;
        // Spawning comes last because it uses all three settings: the mission type decides what is
        // placed, the target value how many, and the marker list where. It also takes the used
        // markers out of the list.
        missions->SpawnMissionObjects();
    }
    MissionObject& Object(size_t i) { return *missions->missionObjectList.at(i); }
    MissionObjectData& Data(size_t i) { return Object(i).missionObjectData; }
    // Seconds until the first object is done, stepping at most `limit` seconds.
    float SecondsToDone(float limit) {
        float t = 0;
        // The state is checked before each step, so an object that is already done gives 0.
        // Otherwise the time is a whole number of steps and can lie slightly past the exact
        // moment, which is why callers allow a tolerance of two steps. Running into the limit
        // gives -1.
        while (!Data(0).done && t < limit) {
            Step();
            t += kDt;
        }
        return Data(0).done ? t : -1;
    }
    void SquadAt(float x, float y) {
        sq->x = x;
        sq->y = y;
    }

    LevelDataManager::LevelData level;
};

TEST_F(GuardTest, TheSquadAloneChargesARadioStationInTenSecondsOneAlienHalvesItTwoStopIt) {
    struct Case {
        int aliens;
        float seconds;  // -1: never within 40 s
    };
    // The station is full at 10. The squad alone adds 1 a second and needs 10 seconds; one alien
    // leaves 0.5 a second, hence 20; two cancel the squad out, so the charge stays at 0 for the
    // full 40 seconds.
    const Case cases[] = {{0, 10}, {1, 20}, {2, -1}};
    for (const Case& c : cases) {
        missions->Init();
        // Aliens left from the previous case would still stand in the zone and be counted in this
        // one.
        aliens->Dispose();
        Place(Mission::GUARD_RADIO_STATION, 1, {{1000, 1000}});
        SquadAt(1100, 1100);
        for (int i = 0; i < c.aliens; ++i)
            PlaceAlien(Kind::FLESHY_1, 900, 950 + 20.0f * static_cast<float>(i));
        const float t = SecondsToDone(40);
        if (c.seconds < 0) {
            EXPECT_EQ(t, -1) << c.aliens;
            EXPECT_FLOAT_EQ(Data(0).effectStatus, 0);
            EXPECT_EQ(Data(0).visualInfluence, 0);
        } else {
            EXPECT_NEAR(t, c.seconds, 2 * kDt) << c.aliens;
        }
        EXPECT_EQ(Data(0).alienInfluencerCount, c.aliens);
        for (const auto& ref : missions->missionObjectList) ref->Object().Destroy();
    }
}

TEST_F(GuardTest, AliensWithoutTheSquadDrainUpToFourAndTheChargeStopsAtZero) {
    Place(Mission::GUARD_DATA_TRANSMITTER, 1, {{1000, 1000}});
    SquadAt(200, 200);
    MissionObjectData& d = Data(0);
    EXPECT_FLOAT_EQ(d.effectRange, 375);
    EXPECT_FLOAT_EQ(d.maxValue, 30);
    d.effectStatus = 10;
    // All five stand well inside the range of 375, yet only four count towards the drain: 10 - 4 =
    // 6 after one second. Two more seconds would take it to -2, so the later check for 0 shows the
    // lower limit, and an emptied object is not done.
    for (int i = 0; i < 5; ++i) PlaceAlien(Kind::FISHY_1, 1000 + 10.0f * static_cast<float>(i), 1000);
    StepFor(1);
    EXPECT_NEAR(d.effectStatus, 6, 0.02f) << "0.5 x 4 x 2.0 a second; the fifth changes nothing";
    EXPECT_FLOAT_EQ(d.accelerator, -4);
    EXPECT_EQ(d.visualInfluence, -4);
    StepFor(2);
    EXPECT_FLOAT_EQ(d.effectStatus, 0);
    EXPECT_FALSE(d.done);
    // With the squad in the zone three aliens still drain, by the aliens' factor.
    SquadAt(1000, 900);
    aliens->alienList.back()->Object().Destroy();
    aliens->alienList.pop_back();
    // One of the five aliens has just been removed and this one is marked as growing. The count of
    // 3 below shows that a growing alien has no influence even inside the zone.
    aliens->alienList.back()->alienData.isGrowing = true;
    d.effectStatus = 10;
    StepFor(1);
    EXPECT_EQ(d.alienInfluencerCount, 3);
    // The numbers agree with the rates above: the squad's 1 less 3 x 0.5 is -0.5, and a negative
    // balance is multiplied by 2.0, so the charge falls by 1 in a second.
    EXPECT_NEAR(d.effectStatus, 9, 0.02f);
}

TEST_F(GuardTest, TheZoneIsSquashedVerticallyAndAGoneAlienNoLongerCounts) {
    Place(Mission::GUARD_RADIO_STATION, 1, {{1000, 1000}});
    SquadAt(0, 0);
    // An alien is inside while dx^2 + 1.44 dy^2 stays within 325^2, so the zone reaches 325
    // sideways but only 325 / 1.2, about 270.8, up and down. This one is at 324. The next is 271.8
    // away vertically and out, the third 269.8 away on the other side and in, which makes two.
    Alien* inside = PlaceAlien(Kind::FLESHY_1, 1324, 1000);
    PlaceAlien(Kind::FLESHY_1, 1000, 1000 + 325 / 1.2f + 1);  // out: 1.44 dy^2 above 325^2
    PlaceAlien(Kind::FLESHY_1, 1000, 1000 - 325 / 1.2f + 1);
    Step();
    EXPECT_EQ(Data(0).alienInfluencerCount, 2);
    // Only the scene object is destroyed, and the alien is not taken off the list by hand; the
    // next step has to drop it from the count by itself.
    inside->Object().Destroy();
    Step();
    EXPECT_EQ(Data(0).alienInfluencerCount, 1);
    // Add and Remove count an alien once.
    const Alien* other = aliens->alienList.back().Get();
    Data(0).Add(other->alienData);
    Data(0).Add(other->alienData);
    EXPECT_EQ(Data(0).alienInfluencerCount, 1);
    Data(0).Remove(other->alienData);
    Data(0).Remove(other->alienData);
    EXPECT_EQ(Data(0).alienInfluencerCount, 0);
}

TEST_F(GuardTest, FinishingAnObjectPaysOnceAndDropsTechOnlyPastTheStageRecord) {
    Place(Mission::GUARD_SALES_BOOTH, 2, {{1000, 1000}, {2000, 600}});
    ASSERT_EQ(missions->missionObjectList.size(), 2u);
    EXPECT_EQ(missions->activeMissionObjects, 2);
    PlayerData& pd = *gm.playerData;
    LevelProgressManager::LevelStage* stage = gm.levelProgressManager->GetLevelStage(2, 5);
    ASSERT_NE(stage, nullptr);
    // Which object gets which marker is not fixed, so the booth at x = 1000 is looked up by
    // position; the loot positions below are worked out from that marker. For the same reason the
    // loop does not use SecondsToDone, which watches object 0 only.
    MissionObjectData& booth = Data(0).x == 1000 ? Data(0) : Data(1);
    SquadAt(booth.x, booth.y);
    ArmSound(SoundManager::SFX::MISSION_CHECK);
    float t = 0;
    while (!booth.done && t < 16) {
        Step();
        t += kDt;
    }
    ASSERT_TRUE(booth.done);
    EXPECT_NEAR(t, 15, 2 * kDt);
    EXPECT_TRUE(Played(SoundManager::SFX::MISSION_CHECK));
    EXPECT_EQ(missions->activeMissionObjects, 1);
    EXPECT_EQ(pd.currentCommanderMissionProgress, 1);
    EXPECT_EQ(pd.currentLevelScore, 500);
    EXPECT_EQ(pd.currentLevelSpecialTechDestroyed, 1);
    EXPECT_EQ(stage->specialTechCollected, 1);
    // Area 2: three pieces from half the object's height, side by side below it.
    ASSERT_EQ(loot->lootList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const LootData& ld = loot->lootList[i]->lootData;
        EXPECT_EQ(ld.lType, LootData::LootType::ALIEN_TECH);
        // The pieces lie 10 apart, starting 15 to the left of the object: 985, 995 and 1005.
        EXPECT_FLOAT_EQ(ld.x, 1000 - 15 + 10.0f * static_cast<float>(i));
        EXPECT_GE(ld.y, 950);
        EXPECT_LT(ld.y, 960);
        EXPECT_FLOAT_EQ(ld.h, 125);
    }
    // Done for good: nothing changes any more, and nothing is paid twice.
    const float charge = booth.effectStatus;
    StepFor(1);
    EXPECT_FLOAT_EQ(booth.effectStatus, charge);
    EXPECT_EQ(pd.currentLevelScore, 500);

    // A replay that has paid out every piece already drops none.
    stage->specialTechCollected = 5;
    MissionObjectData& other = &booth == &Data(0) ? Data(1) : Data(0);
    SquadAt(other.x, other.y);
    StepFor(15.1f);
    ASSERT_TRUE(other.done);
    EXPECT_EQ(loot->lootList.size(), 3u);
    EXPECT_EQ(pd.currentLevelScore, 1000);
    EXPECT_EQ(missions->activeMissionObjects, 0);
}

TEST_F(GuardTest, TheRingTurnsGreenerOrRedderTheBarFillsAndACheckMarkFollows) {
    Place(Mission::GUARD_MISSION_COMPUTER, 1, {{1000, 1000}});
    MissionObject& view = Object(0);
    EXPECT_EQ(view.Object().Parent(), pf->mapHolder.Get());
    EXPECT_EQ(view.decorationType, Decoration::DecorationType::MISSION_PC);
    // The ring and the bar are dereferenced from here on, so the test stops at once if either is
    // missing.
    ASSERT_TRUE(view.hasRangeIndicator && view.hasProgressBar);
    engine::SceneObject* ring = view.impactRangeIndicator.Get();
    EXPECT_FLOAT_EQ(ring->transform.localScale.x, 375.0f / 64);
    EXPECT_FLOAT_EQ(ring->transform.localScale.y, 375.0f / 64 / 1.44f);
    const auto* ringRenderer = ring->GetComponent<engine::SpriteRenderer>();
    // A collider stands where the object is.
    EXPECT_TRUE(pf->CheckCollision(1000, 1000 - view.visualOffsetY + 10));

    SquadAt(1000, 1000);
    StepFor(1);
    EXPECT_NEAR(view.visualInfluence, 2, 0.05f);
    EXPECT_LT(ringRenderer->color.r, 0.6f);
    EXPECT_FLOAT_EQ(ringRenderer->color.g, 1);
    // The bar's width grows with the charge needed, up to a limit. For 25 the factor is 25 / 20 +
    // 0.25 = 1.5, below the cap of 2, so the width is (128 x 1.5 - 8) / 32 = 5.75. The inner bar
    // takes the charged share of it: at a charge of 1 that is 5.75 / 25 = 0.23.
    const float barW = (128 * std::min(25.0f / 20 + 0.25f, 2.0f) - 8) / 32;
    EXPECT_NEAR(view.progressBarInner->transform.localScale.x, barW * Data(0).effectStatus / 25, 1e-4f);

    SquadAt(0, 0);
    PlaceAlien(Kind::FLESHY_1, 1000, 1000);
    StepFor(2);
    EXPECT_LT(view.visualInfluence, 0);
    // The ring's colour loses one channel at a time: red falls while the squad charges and green
    // stays full, then green falls while aliens drain and red is full again.
    EXPECT_FLOAT_EQ(ringRenderer->color.r, 1);
    EXPECT_LT(ringRenderer->color.g, 1);

    aliens->Dispose();
    // The charge is set 0.1 short of the 25 needed. With the aliens gone the squad adds 1 a
    // second, so 0.2 seconds are enough to finish.
    Data(0).effectStatus = 24.9f;
    SquadAt(1000, 1000);
    StepFor(0.2f);
    ASSERT_TRUE(Data(0).done);
    ASSERT_TRUE(view.doneSprite.IsValid());
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(view.doneSprite->transform.localScale.x, 0.6f);
    EXPECT_TRUE(view.hasRangeIndicator) << "fading";
    StepFor(1);
    EXPECT_FALSE(view.hasRangeIndicator || view.hasProgressBar);
    // The flags and the handles are checked separately, because a cleared flag alone would not
    // prove that the ring and the bar have left the scene.
    EXPECT_FALSE(view.impactRangeIndicator.IsValid() || view.progressBarInner.IsValid());
}

TEST_F(GuardTest, ObjectsArePlacedOnlyForGuardMissionsOutsideTheArenaWhileTheRewardIsOpen) {
    struct Case {
        Mission mission;
        int stage;
        bool rewardCollected;
        size_t placed;
    };
    const Case cases[] = {
        {Mission::GUARD_TOXIN_CONVERTER, 5, false, 3},
        {Mission::GUARD_RADIO_STATION, 5, false, 3},
        {Mission::DESTROY_RADIO_STATION, 5, false, 0},
        {Mission::GUARD_ENERGY_CONVERTER, LevelDataManager::ARENA_STAGE, false, 0},
        {Mission::GUARD_ENERGY_CONVERTER, 5, true, 0},
    };
    for (const Case& c : cases) {
        missions->Dispose();
        missions->Init();
        gm.playerData->currentLevelStage = c.stage;
        // The flag is written in each case, also when it is false, so that no case depends on what
        // an earlier one left in the stage record.
        if (auto* s = gm.levelProgressManager->GetLevelStage(2, 5))
            s->specialRewardCollected = c.rewardCollected;
        // Four markers for a target of three leave one over, which shows that the target sets the
        // number of objects and not the markers.
        Place(c.mission, 3, {{500, 500}, {1000, 500}, {1500, 500}, {2000, 500}});
        EXPECT_EQ(missions->missionObjectList.size(), c.placed) << static_cast<int>(c.mission);
        EXPECT_EQ(pf->missionMarkerList.size(), 4 - c.placed) << "each object takes its marker";
        if (c.placed > 0) {
            // The object type is the mission's number less 40, so the guard entries of both enums
            // must stay in the same order; moving one in only one of them would place the wrong
            // object.
            EXPECT_EQ(Data(0).mType, static_cast<Type>(static_cast<int>(c.mission) - 40));
        }
    }
}

TEST_F(GuardTest, AMapWithTooFewMarkersGetsOneObjectPerMarkerAndAMissionItCanFinish) {
    engine::Log::Capture capture;
    // Three objects are wanted but only two markers exist. The target in the level has to drop to
    // 2 as well, because a third object would never be there to finish and the mission could not
    // be completed.
    Place(Mission::GUARD_RADIO_STATION, 3, {{500, 500}, {1500, 900}});
    EXPECT_EQ(missions->missionObjectList.size(), 2u);
    EXPECT_EQ(missions->activeMissionObjects, 2);
    EXPECT_EQ(level.commanderTargetValue, 2) << "the mission counts the objects placed";
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("2 of 3"), std::string::npos);

    // A map without markers places nothing and draws nothing from an empty list.
    missions->Init();
    Place(Mission::GUARD_RADIO_STATION, 2, {});
    EXPECT_TRUE(missions->missionObjectList.empty());
    EXPECT_EQ(level.commanderTargetValue, 0);
}

TEST_F(GuardTest, ARandomActiveObjectIsFoundWhereverTheSearchStarts) {
    EXPECT_EQ(missions->GetRandomActiveMissionObject(), nullptr);
    Place(Mission::GUARD_RADIO_STATION, 1, {{500, 500}});
    EXPECT_EQ(missions->GetRandomActiveMissionObject(), &Data(0)) << "a single object is found";
    // Two objects, the first done: the other is found from either start.
    missions->Init();
    Place(Mission::GUARD_RADIO_STATION, 2, {{500, 500}, {1000, 500}});
    Data(0).done = true;
    // The seeds vary where the search begins. Beginning at the finished object, it has to move on
    // to the other one. Comparing addresses also shows that the object's own data is returned and
    // not a copy.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        EXPECT_EQ(missions->GetRandomActiveMissionObject(), &Data(1)) << seed;
    }
    missions->Init();
    Place(Mission::GUARD_RADIO_STATION, 3, {{500, 500}, {1000, 500}, {1500, 500}});
    // With only the middle object active, a search starting at the last one has to wrap round to
    // the beginning of the list to find it.
    Data(0).done = true;
    Data(2).done = true;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        EXPECT_EQ(missions->GetRandomActiveMissionObject(), &Data(1)) << seed;
    }
    Data(1).done = true;
    EXPECT_EQ(missions->GetRandomActiveMissionObject(), nullptr);
}

TEST_F(GuardTest, NothingChargesWhileTheGameIsPaused) {
    Place(Mission::GUARD_RADIO_STATION, 1, {{1000, 1000}});
    SquadAt(1000, 1000);
    gm.isPaused = 1;
    StepFor(1);
    EXPECT_FLOAT_EQ(Data(0).effectStatus, 0);
    gm.isPaused = 0;
    StepFor(1);
    // The charge is 1 and not 2: the second spent paused is lost and not made up for afterwards.
    EXPECT_NEAR(Data(0).effectStatus, 1, 0.02f);
}

}  // namespace
