// The drone: it carries the family in, answers calls for help by timer and by life, ends the
// mission with its blasts and carries the family out; and the dog's loot choice.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/units/Dog.h"
#include "combat/units/DogData.h"
#include "combat/units/Drone.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "tests/combat/SquadTestSupport.h"

namespace combattest {
namespace {

constexpr float kDt = 1.0f / 60;
using PT = ProjectileTypes::ProjectileType;

class DroneTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        // The first stage's star thresholds, as a prepared level has them.
        gm->playerData->currentLevelStarScore = {4000, 5250, 6500};
    }
    PlayerData& Player() { return *gm->playerData; }
    // The squad of a mission just begun, with two minutes on the clock: its first frame has set
    // the family down, and the drone that brought them has flown off.
    Squad& Landed() {
        Player().currentLevelTimer = 120;
        Squad& sq = MakeSquad();
        sq.Update(kDt);
        EXPECT_FALSE(sq.droneTransportEnterMode);
        Run(sq, 4, [&] { return !sq.dismissDrone; });
        EXPECT_FALSE(sq.dismissDrone);
        return sq;
    }
    // Frames of the squad for `seconds`; stops early when `until` holds. The seconds run.
    template <class F>
    float Run(Squad& sq, float seconds, F until) {
        float t = 0;
        while (t < seconds && !until()) {
            sq.Update(kDt);
            t += kDt;
        }
        return t;
    }
    void Run(Squad& sq, float seconds) {
        Run(sq, seconds, [] { return false; });
    }
    // Brings the drone, called by the timer's last seconds, over the squad: it hovers there,
    // within 75.
    void Hover(Squad& sq) {
        gm->playerData->currentLevelTimer = 3;
        Run(sq, 5, [&] { return sq.requestDroneCompleted; });
        ASSERT_TRUE(sq.requestDroneCompleted);
    }
    void SetLife(Squad& sq, size_t i, float share) {
        HeroData& hd = sq.squadData[i];
        hd.life = hd.maxLife * share;
    }
    static float Dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }
};

TEST_F(DroneTest, TheDroneCarriesTheFamilyDownFromOneScreenAboveAndLeaves) {
    pf = Make(Ground(16, 16), true);
    gm->playfieldManager = engine::Ref<PlayfieldManager>(pf);
    Squad& sq = *pf->squad;
    const float landX = sq.droneTargetX, landY = sq.droneTargetY;
    EXPECT_TRUE(sq.droneTransportEnterMode);
    EXPECT_FLOAT_EQ(sq.droneData.y, landY + static_cast<float>(engine::Screen::Height()));
    EXPECT_FLOAT_EQ(sq.droneData.h, DroneData::DRONE_FLIGHT_HEIGHT);
    // Seated on the drone: the daughter under it, the parents beside her.
    EXPECT_FLOAT_EQ(sq.squadData[0].x, sq.droneData.x);
    EXPECT_FLOAT_EQ(sq.squadData[1].x, sq.droneData.x + 50);
    EXPECT_FLOAT_EQ(sq.squadData[2].y, sq.droneData.y + 15);
    EXPECT_FLOAT_EQ(sq.squadData[0].h, sq.droneData.h);
    ASSERT_NE(sq.DroneView(), nullptr);
    EXPECT_FALSE(pf->showControlElements);

    // 1080 units at 625 a second, the slow-down inside 125, then 115 down at 150 a second.
    const float landed = Run(sq, 5, [&] { return !sq.droneTransportEnterMode; });
    EXPECT_NEAR(landed, 2.63f, 0.15f);
    EXPECT_LT(Dist(sq.squadData[0].x, sq.squadData[0].y, landX, landY), 25);
    EXPECT_FLOAT_EQ(sq.squadData[0].h, 0);
    EXPECT_TRUE(pf->showControlElements);
    EXPECT_TRUE(sq.dismissDrone) << "the drone leaves upwards";
    EXPECT_EQ(sq.DroneView()->body, DroneData::DroneBody::HAPPY);
    Run(sq, 4, [&] { return sq.hideDrone; });
    EXPECT_TRUE(sq.hideDrone);
    EXPECT_FALSE(sq.dismissDrone);
    EXPECT_GT(sq.droneData.y, landY + 0.9f * static_cast<float>(engine::Screen::Height()));
}

// Calls and dismissals by the timer and by the heroes' life, one frame of checks each.
TEST_F(DroneTest, CallsAndDismissalsByTimerAndLife) {
    struct Case {
        std::string name;
        float timer;
        float life;         // share of the daughter's life
        bool calledBefore;  // the drone was already called
        bool requested;     // called after the frame
        bool dismissing;    // sent away after the frame
    } cases[] = {
        {"4 s left call it", 4.0f, 1, false, true, false},
        {"4.1 s left do not", 4.1f, 1, false, false, false},
        {"24 % life does not call", 100, 0.24f, false, false, false},
        {"22 % life calls", 100, 0.22f, false, true, false},
        {"24 % keeps it while not all at 25 %", 100, 0.24f, true, true, false},
        {"all healthy with 7 s left send it away", 7, 0.25f, true, false, true},
        {"all healthy with 6.5 s left keep it", 6.5f, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Squad& sq = Landed();
        if (c.calledBefore) sq.RequestDrone();
        Player().currentLevelTimer = c.timer;
        SetLife(sq, 0, c.life);
        sq.Update(kDt);
        EXPECT_EQ(sq.requestDrone, c.requested);
        EXPECT_EQ(sq.dismissDrone, c.dismissing);
        EXPECT_FALSE(sq.droneBlast);
    }
}

TEST_F(DroneTest, AtTimeUpTheDroneBlastsOnceWithin75AndCarriesTheFamilyOut) {
    Squad& sq = Landed();
    Player().currentLevelTimer = 4;
    sq.Update(kDt);
    ASSERT_TRUE(sq.requestDrone);
    Player().currentLevelTimer = 0;
    // Still far: no blast yet.
    ASSERT_GT(Dist(sq.droneData.x, sq.droneData.y, sq.x, sq.y), 75);
    sq.Update(kDt);
    EXPECT_FALSE(sq.droneBlast);
    Run(sq, 5, [&] { return sq.droneBlast; });
    ASSERT_TRUE(sq.droneBlast);
    EXPECT_TRUE(sq.droneBlastPositiveResult);
    EXPECT_LT(Dist(sq.droneData.x, sq.droneData.y, sq.x, sq.y), 75);
    EXPECT_TRUE(sq.droneTransportExitMode);
    EXPECT_EQ(sq.droneTransportExitPhase, 0);
    EXPECT_GT(sq.DroneView()->blastTimer, 0) << "the blast picture";
    EXPECT_EQ(sq.DroneView()->body, DroneData::DroneBody::HAPPY);

    // It comes down, picks the family up, and climbs off the top of the screen.
    Run(sq, 3, [&] { return sq.droneTransportExitPhase == 1; });
    ASSERT_EQ(sq.droneTransportExitPhase, 1);
    const float startY = sq.droneData.y;
    Run(sq, 3);
    EXPECT_GT(sq.droneData.y, startY + 500);
    EXPECT_FLOAT_EQ(sq.squadData[0].y, sq.droneData.y) << "the family rides along";
    EXPECT_FLOAT_EQ(sq.squadData[0].h, sq.droneData.h);
}

TEST_F(DroneTest, AHeroOutOfLifeEndsTheMissionWithANegativeBlast) {
    Squad& sq = Landed();
    Hover(sq);
    sq.squadData[2].life = 0;
    sq.squadData[2].outOfLife = true;
    sq.Update(kDt);
    EXPECT_TRUE(sq.droneBlast);
    EXPECT_FALSE(sq.droneBlastPositiveResult);
    EXPECT_EQ(sq.DroneView()->body, DroneData::DroneBody::ALERTED);
    EXPECT_TRUE(gm->hintManager->loadingHintKilledByAliens);
}

TEST_F(DroneTest, CancellingWithoutThreeStarsBlastsNegativeWhenTheDroneArrives) {
    Squad& sq = Landed();
    Player().currentLevelScore = 100;
    pf->cancelMission = true;
    sq.Update(kDt);
    EXPECT_TRUE(sq.requestDrone) << "the cancel calls the drone";
    Run(sq, 5, [&] { return sq.droneBlast; });
    ASSERT_TRUE(sq.droneBlast);
    EXPECT_FALSE(sq.droneBlastPositiveResult);
    EXPECT_FALSE(sq.triggeredDroneDamageBlast);
    EXPECT_EQ(Player().currentLevelScore, 100) << "no time bonus";
}

TEST_F(DroneTest, ThreeStarsCalledEarlyGiveTheDamageBlastThenTheFinalBlastAndTheTimeBonus) {
    EXPECT_NEAR(Squad::DamageBlastFactor(100), 7.78f, 0.01f);
    EXPECT_FLOAT_EQ(Squad::TimeBonusStep(60), 2);
    EXPECT_FLOAT_EQ(Squad::TimeBonusStep(59.5f), 1);
    EXPECT_FLOAT_EQ(Squad::TimeBonusStep(130), 3);

    Squad& sq = Landed();
    Player().currentLevelScore = 9000;
    ASSERT_EQ(Player().GetStarValue(9000), 3);
    Player().currentLevelTimer = 100;
    pf->cancelMission = true;
    float t = 0;
    while (t < 5 && !sq.triggeredDroneDamageBlast) {
        sq.Update(kDt);
        t += kDt;
    }
    ASSERT_TRUE(sq.triggeredDroneDamageBlast);
    EXPECT_FALSE(sq.droneBlast);
    bool nuke = false;
    for (const ProjectileData& p : Shots())
        if (p.pType == PT::DRONE_NUKE) nuke = true;
    EXPECT_TRUE(nuke) << "the damage blast is a drone nuke";

    // 60 whole seconds left at the final blast, which follows 2 s later.
    Player().currentLevelTimer = 60;
    const float delay = Run(sq, 4, [&] { return sq.droneBlast; });
    ASSERT_TRUE(sq.droneBlast);
    EXPECT_NEAR(delay, 2, 0.05f);
    EXPECT_TRUE(sq.droneBlastPositiveResult);
    // The frame of the blast drained its first two seconds.
    EXPECT_FLOAT_EQ(Player().currentLevelTimer, 58);
    sq.Update(kDt);
    EXPECT_FLOAT_EQ(Player().currentLevelTimer, 57) << "one second a frame below a minute";
    Run(sq, 2, [&] { return Player().currentLevelTimer <= 0; });
    EXPECT_EQ(Player().currentLevelScore, 9000 + 6000);
    // The drone waits in the air while the seconds turn into score, then fetches the family.
    EXPECT_EQ(sq.droneTransportExitPhase, 0);
    Run(sq, 3, [&] { return sq.droneTransportExitPhase == 1; });
    EXPECT_EQ(sq.droneTransportExitPhase, 1);
}

TEST_F(DroneTest, TheDepartingDroneTakesNearLootAndEveryCommanderReward) {
    Squad& sq = Landed();
    engine::SceneObject* lmo = engine::Scene::Get().CreateObject("LootManager");
    gm->lootManager = engine::Ref<LootManager>(lmo->AddComponent<LootManager>());
    gm->lootManager->Init();
    auto drop = [&](LootData::LootType lt, float dx) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::LOOT);
        Loot* loot = o->GetComponent<Loot>();
        LootData ld;
        ld.Create(lt, sq.x + dx, sq.y, 0, 0);
        loot->Create(ld, gm->lootManager.Get());
        gm->lootManager->lootList.emplace_back(loot);
        return loot;
    };
    Loot* near = drop(LootData::LootType::CRYSTAL, 300);
    Loot* far = drop(LootData::LootType::CRYSTAL, 400);
    Loot* reward = drop(LootData::LootType::COMMANDER_REWARD_CRYSTALS, 3000);
    sq.CollectNearestLoot(350);
    EXPECT_TRUE(near->lootData.collected);
    EXPECT_TRUE(near->lootData.pickupByDrone);
    EXPECT_FALSE(far->lootData.collected);
    EXPECT_TRUE(reward->lootData.collected) << "wherever it lies";
}

// The dog's choice of loot. Distances are from the squad centre (c) and from the dog (g); the
// dog fetches the loot with the smallest c^2 + g^2 below 700^2, away from the heroes.
TEST_F(DroneTest, TheDogChoosesLootAwayFromTheHeroesWithinItsRange) {
    MakeSquad();
    engine::SceneObject* lmo = engine::Scene::Get().CreateObject("LootManager");
    gm->lootManager = engine::Ref<LootManager>(lmo->AddComponent<LootManager>());
    gm->lootManager->Init();
    using LT = LootData::LootType;
    struct Item {
        LT type;
        float x, y;       // relative to the squad centre at (1000, 1000)
        float left = 10;  // seconds before it vanishes
    };
    // A point 200 from the squad centre and g from a dog standing 300 below it.
    auto ring = [](LT type, float g) {
        const float y = (g * g - 200.0f * 200.0f - 300.0f * 300.0f) / 600;
        return Item{type, std::sqrt(200.0f * 200.0f - y * y), y};
    };
    struct Case {
        std::string name;
        float dogX, dogY;  // relative to the squad centre
        std::vector<Item> items;
        int chosen;  // index into items, or -1
    } cases[] = {
        {"loot within 100 of the squad is never fetched", 300, 0, {{LT::FLESH_1, 90, 0}}, -1},
        {"loot 110 from the squad is fetched", 300, 0, {{LT::FLESH_1, 110, 0}}, 0},
        // Both 200 from the squad centre: a crystal 300 from the dog ranks like loot 268.3 away.
        {"loot 268 away beats a crystal 300 away",
         0,
         -300,
         {ring(LT::CRYSTAL, 300), ring(LT::FLESH_1, 268)},
         1},
        {"a crystal 300 away beats loot 269 away",
         0,
         -300,
         {ring(LT::CRYSTAL, 300), ring(LT::FLESH_1, 269)},
         0},
        {"an earlier loot wins a tie", 0, 0, {{LT::FLESH_1, 300, 0}, {LT::FLESH_1, -300, 0}}, 0},
        {"loot beyond the range is left", 0, 0, {{LT::FLESH_1, 500, 0}}, -1},
        {"loot with less than a second left is ignored", 300, 0, {{LT::FLESH_1, 200, 0, 0.9f}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->lootManager->Dispose();
        std::vector<Loot*> items;
        for (const Item& it : c.items) {
            Loot* loot = PrefabFactory::Create(PrefabFactory::LOOT)->GetComponent<Loot>();
            LootData ld;
            ld.Create(it.type, 1000 + it.x, 1000 + it.y, 0, 0);
            ld.removeTimer = it.left;
            loot->Create(ld, gm->lootManager.Get());
            gm->lootManager->lootList.emplace_back(loot);
            items.push_back(loot);
        }
        DogData dog;
        dog.Create(1000 + c.dogX, 1000 + c.dogY);
        dog.UpdateLootFind(1000, 1000);
        if (c.chosen < 0)
            EXPECT_EQ(dog.Target(), nullptr);
        else
            EXPECT_EQ(dog.Target(), items[static_cast<size_t>(c.chosen)]);
    }
}

TEST_F(DroneTest, TheDogKeepsATargetWithin800AndDropsItBeyond) {
    MakeSquad();
    engine::SceneObject* lmo = engine::Scene::Get().CreateObject("LootManager");
    gm->lootManager = engine::Ref<LootManager>(lmo->AddComponent<LootManager>());
    gm->lootManager->Init();
    Loot* loot = PrefabFactory::Create(PrefabFactory::LOOT)->GetComponent<Loot>();
    LootData ld;
    ld.Create(LootData::LootType::FLESH_1, 1500, 1000, 0, 0);
    loot->Create(ld, gm->lootManager.Get());
    gm->lootManager->lootList.emplace_back(loot);
    DogData dog;
    dog.Create(1500, 500);
    dog.targetLoot = engine::Ref<Loot>(loot);
    dog.UpdateLootFind(1000, 1000);  // 500 from the squad and 500 from the dog: 500000
    EXPECT_EQ(dog.Target(), loot);
    loot->lootData.x = 1600;
    dog.x = 1600;
    dog.y = 400;
    dog.UpdateLootFind(1000, 1000);  // 600 and 600: 720000 > 640000, and too far to choose again
    EXPECT_EQ(dog.Target(), nullptr);
    dog.targetLoot = engine::Ref<Loot>(loot);
    loot->lootData.collected = true;
    dog.UpdateLootFind(1000, 1000);
    EXPECT_EQ(dog.Target(), nullptr) << "collected by someone else";
}

TEST_F(DroneTest, TheDogBarksAtMostEvery7Point5SecondsWhenItDashesForFarLoot) {
    MakeSquad();
    engine::SceneObject* lmo = engine::Scene::Get().CreateObject("LootManager");
    gm->lootManager = engine::Ref<LootManager>(lmo->AddComponent<LootManager>());
    gm->lootManager->Init();
    Loot* loot = PrefabFactory::Create(PrefabFactory::LOOT)->GetComponent<Loot>();
    LootData ld;
    ld.Create(LootData::LootType::FLESH_1, 1400, 1000, 0, 0);
    loot->Create(ld, gm->lootManager.Get());
    gm->lootManager->lootList.emplace_back(loot);

    DogData dog;
    dog.Create(1000, 1000);
    dog.barkCooldown = -0.01f;
    dog.UpdateLootFind(1000, 1000);  // 400 away: it dashes off and barks
    ASSERT_EQ(dog.Target(), loot);
    EXPECT_FLOAT_EQ(dog.barkCooldown, DogData::BARK_COOLDOWN);
    // 7.4 s later it sets off again: silent; at 7.5 s it barks again.
    dog.targetLoot.Reset();
    dog.Update(7.4f);
    dog.UpdateLootFind(1000, 1000);
    EXPECT_NEAR(dog.barkCooldown, 0.1f, 1e-4f);
    dog.targetLoot.Reset();
    dog.Update(0.11f);
    dog.UpdateLootFind(1000, 1000);
    EXPECT_FLOAT_EQ(dog.barkCooldown, DogData::BARK_COOLDOWN);
    // Far from the squad itself it runs without a bark.
    dog.targetLoot.Reset();
    dog.barkCooldown = -1;
    dog.x = 1000;
    dog.y = 700;
    dog.UpdateLootFind(1000, 1000);
    EXPECT_FLOAT_EQ(dog.barkCooldown, -1);
}

TEST_F(DroneTest, TheDogRunsToFarLootAndHandsItToTheSelectedHero) {
    gm->playerData->currentLevelDogSelected = true;
    Squad& sq = Landed();
    ASSERT_TRUE(sq.dogData);
    engine::SceneObject* lmo = engine::Scene::Get().CreateObject("LootManager");
    gm->lootManager = engine::Ref<LootManager>(lmo->AddComponent<LootManager>());
    gm->lootManager->Init();
    sq.dogData->h = 0;
    sq.dogData->x = sq.x;
    sq.dogData->y = sq.y;
    Loot* loot = PrefabFactory::Create(PrefabFactory::LOOT)->GetComponent<Loot>();
    LootData ld;
    ld.Create(LootData::LootType::FLESH_1, sq.x + 400, sq.y, 0, 0);
    loot->Create(ld, gm->lootManager.Get());
    gm->lootManager->lootList.emplace_back(loot);
    const int score = gm->playerData->currentLevelScore;
    for (int i = 0; i < 120 && !loot->lootData.collected; ++i) sq.UpdateDogPosition(kDt);
    EXPECT_TRUE(loot->lootData.collected);
    EXPECT_FALSE(loot->lootData.pickupByDrone);
    EXPECT_EQ(gm->playerData->currentLevelScore, score + loot->lootData.score) << "booked for the squad";
}

TEST(DogView, WalkAndRunFramesByFacing) {
    bool run = false;
    EXPECT_EQ(Dog::FrameFor(100, 0, 0, run), 0);
    EXPECT_FALSE(run);
    EXPECT_EQ(Dog::FrameFor(100, 1, 0.16f, run), 3 + 1) << "second walk step of the up row";
    EXPECT_EQ(Dog::FrameFor(100, 3, 0.46f, run), 6 + 2) << "facing right uses the side row";
    EXPECT_EQ(Dog::FrameFor(400, 0, 0.41f, run), 2);
    EXPECT_TRUE(run);
}

}  // namespace
}  // namespace combattest
