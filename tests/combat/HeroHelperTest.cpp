// Helper gadgets: the time bomb's fuse, the turret's cadence and dead zone, the decoy's lure,
// blows and release, the boss isolator's radii, the run-down during the drone's final blast, and
// the view's frames, grow-in and bar.

#include <gtest/gtest.h>

#include <memory>

#include "combat/units/HeroHelper.h"
#include "combat/units/HeroHelperData.h"
#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using CT = CraftingData::CraftingType;
using PT = ProjectileTypes::ProjectileType;
using Kind = AlienData::AlienKind;

class HeroHelperTest : public AlienTest {
protected:
    // A gadget of the type at level 1 placed at (x, y) the way a hero places one.
    HeroHelperData& Gadget(CT type, float x, float y) {
        auto hhd = std::make_unique<HeroHelperData>();
        hhd->Create(Item(type, 1), x, y);
        pf->CreateHeroHelper(std::move(hhd));
        return *pf->heroHelperData.back();
    }
    int Count(PT pt) {
        int n = 0;
        for (const ProjectileData& s : Shots()) n += s.pType == pt ? 1 : 0;
        return n;
    }
    Alien* Meat(float x, float y, Kind k = Kind::FLESHY_1) {
        Alien* a = Spawn(k, x, y);
        a->alienData.hp = a->alienData.maxHp = 1e6f;
        return a;
    }
};

TEST_F(HeroHelperTest, ALevelOneBombExplodesAtTwoSecondsAndGoesAQuarterSecondLaterWithoutAShakeAtPlacement) {
    HeroHelperData& bomb = Gadget(CT::HELPER_TIME_BOMB, 1000, 1000);
    EXPECT_FLOAT_EQ(bomb.maxLifeTime, 2);
    EXPECT_FLOAT_EQ(pf->screenShakeTimer, 0) << "the bomb is set down quietly";
    EXPECT_TRUE(Played(SoundManager::SFX::DRONE_BLAST));
    float explodedAt = -1, goneAt = -1;
    for (int frame = 1; frame <= 180 && goneAt < 0; ++frame) {
        bomb.Update(kDt);
        const float t = static_cast<float>(frame) * kDt;
        if (explodedAt < 0 && Count(PT::HELPER_EXPLOSION) == 1) explodedAt = t;
        if (bomb.removeMe) goneAt = t;
    }
    EXPECT_NEAR(explodedAt, 2, 1.5f * kDt);
    EXPECT_NEAR(goneAt, 2.25f, 1.5f * kDt);
    EXPECT_EQ(Count(PT::HELPER_EXPLOSION), 1) << "once";
    // Its damage base: a third of the squad's weapon damage, times 500 %.
    float a = 0;
    for (const HeroData& hd : squad->squadData) a += hd.weapon->GetDamage();
    EXPECT_NEAR(bomb.baseDamage, 0.33f * a * 5, 1e-2f);
    // Any other gadget shakes the screen when it lands.
    Gadget(CT::HELPER_DECOY, 1200, 1000);
    EXPECT_GT(pf->screenShakeTimer, 0);
}

TEST_F(HeroHelperTest, TheTurretLooksAgainEvery10thSecondAndFiresAtMostEvery30thsIgnoringAliensWithin50) {
    HeroHelperData& turret = Gadget(CT::HELPER_AUTO_TURRET, 1000, 1000);
    EXPECT_FLOAT_EQ(turret.baseRange, 600);
    Meat(1030, 1000);  // too close
    Meat(1700, 1000);  // out of range
    turret.Update(kDt);
    EXPECT_EQ(Count(PT::HELPER_BULLET), 0);
    EXPECT_FLOAT_EQ(turret.shootingCooldown, 0.1f);

    Alien* target = Meat(1300, 1000);
    Meat(1450, 1000);  // farther than the first
    float firstAt = -1;
    std::vector<float> shots;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = Count(PT::HELPER_BULLET);
        turret.Update(kDt);
        if (Count(PT::HELPER_BULLET) > before) shots.push_back(static_cast<float>(frame) * kDt);
    }
    ASSERT_GE(shots.size(), 3u);
    firstAt = shots[0];
    EXPECT_LE(firstAt, 0.1f + 2 * kDt) << "it looked again within a tenth";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.3f, 1.5f * kDt);
    for (const ProjectileData& s : Shots())
        if (s.pType == PT::HELPER_BULLET) {
            EXPECT_EQ(s.target, target->Object().Handle()) << "always the nearest in range";
        }
    EXPECT_EQ(turret.unit->GetDirection(), 3) << "turned to face it";
}

TEST_F(HeroHelperTest, TheDecoyLuresOnlyOrdinaryAliensNearerToItThanToTheSquadAndStrikesBackAtEachBlow) {
    SquadAt(1500, 1000);
    HeroHelperData& decoy = Gadget(CT::HELPER_DECOY, 1000, 1000);
    EXPECT_FLOAT_EQ(decoy.baseRange, 400);
    Alien* lured = Meat(800, 1000);
    Alien* nearSquad = Meat(1300, 1000);  // within the decoy's 400, but nearer to the squad
    Alien* commander = Meat(1100, 1000, Kind::COMMANDER_1);
    Alien* ufo = Meat(900, 1000, Kind::UFO_1);
    decoy.Update(kDt);
    EXPECT_TRUE(lured->alienData.decoyAttracted);
    EXPECT_EQ(lured->alienData.targetDecoy, decoy.unit);
    EXPECT_FALSE(nearSquad->alienData.decoyAttracted);
    EXPECT_FALSE(commander->alienData.decoyAttracted);
    EXPECT_FALSE(ufo->alienData.decoyAttracted);

    // A blow from an alien: the number, 0.1 s off the working time, and a stroke back at it.
    ClearShots();
    engine::Scene::Get().EndFrame();
    ProjectileData blow;
    blow.SetSource(lured->Object().Handle());
    const float life = decoy.lifeTime;
    decoy.TakeDamage(blow, 12);
    EXPECT_NEAR(decoy.lifeTime, life + 0.1f, 1e-5f);
    EXPECT_TRUE(decoy.isShooting);
    ASSERT_EQ(Count(PT::HELPER_STROKE), 1);
    EXPECT_EQ(Shots()[0].target, lured->Object().Handle());
    // A blow without an alien source only shows its number.
    decoy.TakeDamage(ProjectileData{}, 5);
    EXPECT_EQ(Count(PT::HELPER_STROKE), 1);

    // When its time is up it lets its aliens go.
    decoy.lifeTime = decoy.maxLifeTime;
    decoy.Update(kDt);
    EXPECT_FALSE(lured->alienData.decoyAttracted);
    EXPECT_FALSE(lured->alienData.targetDecoy.IsValid());
    EXPECT_TRUE(decoy.triggered);
}

TEST_F(HeroHelperTest, TheIsolatorScaresMeleeAliensWithin600AndRangedOnesFromFurther) {
    SquadAt(3800, 3800);
    HeroHelperData& isolator = Gadget(CT::HELPER_BOSS_ISOLATOR, 2000, 2000);
    struct Case {
        const char* what;
        Kind kind;
        float dx;
        bool flees;
    };
    const Case cases[] = {
        {"melee at 500: 250,000 < 360,000", Kind::FLESHY_1, 500, true},
        {"melee at 800", Kind::FLESHY_1, 800, false},
        {"ranged at 800: 640,000 halved", Kind::FLESHY_RANGED_1, 800, true},
        {"ranged at 900", Kind::FLESHY_RANGED_1, 900, false},
        {"a sub-commander", Kind::SUB_COMMANDER_1, 100, false},
    };
    std::vector<Alien*> units;
    for (const Case& c : cases) units.push_back(Meat(2000 + c.dx, 2000, c.kind));
    isolator.Update(kDt);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(units[i]->alienData.fleeingTime > 0, cases[i].flees);
    }
    // A fleeing alien is not renewed until its flight has ended.
    units[0]->alienData.fleeingTime = 0.5f;
    isolator.Update(kDt);
    EXPECT_FLOAT_EQ(units[0]->alienData.fleeingTime, 0.5f);
}

TEST_F(HeroHelperTest, DuringTheDronesFinalBlastATurretWithFiveSecondsLeftStopsAfterHalfASecond) {
    HeroHelperData& turret = Gadget(CT::HELPER_AUTO_TURRET, 1000, 1000);
    turret.lifeTime = turret.maxLifeTime - 5;
    squad->droneBlast = true;
    float t = 0;
    while (turret.lifeTime <= turret.maxLifeTime && t < 10) {
        turret.Update(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 0.5f, 1.5f * kDt);
}

TEST_F(HeroHelperTest, TheViewBlinksTheBombGrowsInAndEmptiesItsBar) {
    struct Case {
        CT type;
        float lifeTime, animationTimer;
        bool shooting;
        int row, frame;
    };
    const Case cases[] = {
        {CT::HELPER_TIME_BOMB, 0.5f, 0, false, 0, 1},  // blinks every 0.4 s first
        {CT::HELPER_TIME_BOMB, 1.3f, 0, false, 0, 0},  // then every 0.2 s
        {CT::HELPER_TIME_BOMB, 1.5f, 0, false, 0, 1},
        {CT::HELPER_AUTO_TURRET, 0, 0.15f, true, 2, 11},  // shooting, side row
        {CT::HELPER_DECOY, 0, 0.35f, false, 0, 2},        // idle 0, 1, 2, 1
        {CT::HELPER_DECOY, 0, 0.5f, false, 0, 1},
        {CT::HELPER_DECOY, 0, 0.15f, true, 0, 4},  // striking
    };
    for (const Case& c : cases) {
        const int fpd = HeroHelperData::GetGadgetLook(c.type).framesPerDirection;
        EXPECT_EQ(
            HeroHelper::Frame(static_cast<int>(c.type), c.lifeTime, c.animationTimer, c.shooting, c.row, fpd),
            c.frame)
            << static_cast<int>(c.type) << " " << c.lifeTime << " " << c.animationTimer;
    }
    HeroHelperData& decoy = Gadget(CT::HELPER_DECOY, 1000, 1000);
    HeroHelper& view = *decoy.unit;
    decoy.lifeTime = 0.1f;
    view.Update(0);
    EXPECT_NEAR(view.helperSprite->transform.localScale.y, 0.4f, 1e-5f) << "grows in over 0.25 s";
    decoy.lifeTime = decoy.maxLifeTime / 2;
    for (int i = 0; i < 120; ++i) view.Update(kDt);
    EXPECT_NEAR(view.visualHealthBarStatus, 0.5f, 1e-4f);
    EXPECT_NEAR(view.healthBarInner->transform.localScale.x, 0.5f * 122 / 32, 1e-4f);
    // Dropped by the playfield, the view no longer reaches its logic.
    pf->heroHelperData.clear();
    EXPECT_EQ(view.heroHelperData, nullptr);
}

}  // namespace
