// Projectiles: the type table, flight time, hit resolution (direct, area, melee reach, the double
// hammer's second blow, dodging, a dead shooter), crit knock-back, the drone's blast, the dodge
// counters of the commander missions, time freeze, the view's arc and delay, and disposal.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/WeaponData.h"
#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using PT = ProjectileTypes::ProjectileType;
using Kind = AlienData::AlienKind;
using FX = PlayfieldFX::FXType;
using CMT = LevelDataManager::LevelData::CommanderMissionType;

// Every member of the enumeration, for walking the table.
const PT kAllTypes[] = {PT::PROJECTILE_DAD_START,
                        PT::BULLET,
                        PT::BULLET_EXPLOSIVE,
                        PT::BULLET_SHRINK,
                        PT::BULLET_PANIC,
                        PT::BULLET_SMALL_EXPLOSIVE,
                        PT::PROJECTILE_DAD_END,
                        PT::PROJECTILE_DAUGHTER_START,
                        PT::AXE,
                        PT::AXE_POWER,
                        PT::AXE_LEECH_POWER,
                        PT::AXE_BIG,
                        PT::AXE_BIG_POWER,
                        PT::AXE_GRENADE,
                        PT::AXE_LEECH_AOE,
                        PT::PROJECTILE_DAUGHTER_END,
                        PT::PROJECTILE_MOM_START,
                        PT::ROLLING_PIN,
                        PT::ROLLING_PIN_POWER,
                        PT::ROLLING_PIN_DOUBLE,
                        PT::ROLLING_PIN_DOUBLE_POWER,
                        PT::ROLLING_PIN_LEECH_POWER,
                        PT::PROJECTILE_MOM_END,
                        PT::ALIEN_START,
                        PT::ALIEN_MELEE_CLAW,
                        PT::ALIEN_RANGED_SPIT,
                        PT::ALIEN_RANGED_PLASMA,
                        PT::ALIEN_UFO_RANGED_GRENADE,
                        PT::ALIEN_RANGED_EGG,
                        PT::ALIEN_FISH_EXPLOSION,
                        PT::ALIEN_FISH_PRE_EXPLOSION,
                        PT::ALIEN_COMMANDER_RAGE_AOE,
                        PT::ALIEN_END,
                        PT::ULTI_DAMAGE_START,
                        PT::ROLLING_PIN_MASS_PANIC,
                        PT::BULLET_NUKE,
                        PT::RING_OF_FIRE,
                        PT::DRONE_NUKE,
                        PT::HELPER_BULLET,
                        PT::HELPER_EXPLOSION,
                        PT::HELPER_STROKE,
                        PT::ULTI_DAMAGE_END,
                        PT::SWAMP_GAS,
                        PT::NONE};

// Walks the whole enumeration, so a type added to it needs an entry in kAllTypes as well, or its
// row goes unchecked.
TEST(ProjectileTable, RowsKeepTheTypesInvariants) {
    for (const PT pt : kAllTypes) {
        SCOPED_TRACE(static_cast<int>(pt));
        const auto row = ProjectileData::GetTypeRow(pt);
        const int t = static_cast<int>(pt);
        // The START and END members only bracket a group of types and are not projectiles
        // themselves, so they must have no row, and a real type must have one.
        const bool marker = pt == PT::NONE || pt == PT::PROJECTILE_DAD_START ||
                            pt == PT::PROJECTILE_DAD_END || pt == PT::PROJECTILE_DAUGHTER_START ||
                            pt == PT::PROJECTILE_DAUGHTER_END || pt == PT::PROJECTILE_MOM_START ||
                            pt == PT::PROJECTILE_MOM_END || pt == PT::ALIEN_START || pt == PT::ALIEN_END ||
                            pt == PT::ULTI_DAMAGE_START || pt == PT::ULTI_DAMAGE_END;
        ASSERT_EQ(row.has_value(), !marker) << "range markers and NONE have no row";
        if (!row) continue;
        EXPECT_GT(row->maxTime, 0);
        EXPECT_GT(row->factor, 0);
        EXPECT_GE(row->maxEffectedEnemies, 1);
        // Unequal flags mean exactly one of them is set; a row that hits both sides or neither
        // fails here.
        EXPECT_NE(row->affectsAliens, row->affectsPlayer) << "one side only";
        // The side follows from the number: 300 to 499 are the aliens' types. The swamp gas lies
        // outside that band but still hurts the squad, hence the exception. A new alien type needs
        // a value inside the band.
        EXPECT_EQ(row->affectsPlayer, (t >= 300 && t <= 499) || pt == PT::SWAMP_GAS) << "alien shots and gas";
        if (row->isMelee) {
            EXPECT_TRUE(row->isInvisible) << "blows are not drawn";
        }
        // Only the bullets hit nothing but their target object.
        const bool bullet =
            pt == PT::BULLET || pt == PT::BULLET_SHRINK || pt == PT::BULLET_PANIC || pt == PT::HELPER_BULLET;
        // A damage range of 0 marks a shot that resolves against its target alone. The check works
        // both ways: these four have none, and all other rows must have one.
        EXPECT_EQ(row->damageRange == 0, bullet);
    }
    // A few rows the rest of the game leans on.
    struct Spot {
        PT pt;
        float maxTime, factor;
        int targets;
        float range, knockBack;
        FX fx;
    };
    const Spot spots[] = {
        {PT::AXE, 0.1f, 1, 9, 90, 200, FX::NONE},
        {PT::ROLLING_PIN_DOUBLE, 0.1f, 1, 2, 90, 150, FX::NONE},
        {PT::ALIEN_RANGED_SPIT, 2, 1, 99, 75, 0, FX::TOXIC_EXPLOSION},
        {PT::BULLET_NUKE, 0.1f, 3, 99, 750, 600, FX::SHOCKWAVE_ELECTRIC},
        {PT::DRONE_NUKE, 0.1f, 3, 99, 900, 0, FX::SHOCKWAVE_ELECTRIC},
        {PT::HELPER_EXPLOSION, 0.1f, 0.7f, 99, 225, 375, FX::HELPER_EXPLOSION},
        {PT::SWAMP_GAS, 0.1f, 1, 99, 100, 0, FX::TOXIC_CLOUD},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(static_cast<int>(s.pt));
        const auto row = ProjectileData::GetTypeRow(s.pt);
        // Stops before the row is dereferenced, as GetTypeRow gives an empty optional for a type
        // without one.
        ASSERT_TRUE(row);
        EXPECT_FLOAT_EQ(row->maxTime, s.maxTime);
        EXPECT_FLOAT_EQ(row->factor, s.factor);
        EXPECT_EQ(row->maxEffectedEnemies, s.targets);
        EXPECT_FLOAT_EQ(row->damageRange, s.range);
        EXPECT_FLOAT_EQ(row->knockBack, s.knockBack);
        EXPECT_EQ(row->triggerFx, s.fx);
    }
}

TEST(ProjectileTable, CreditAndCritKnockBack) {
    // An ulti's nuke is credited to no hero, though its name reads like one of dad's bullets. The
    // other three get their hero from the group they belong to.
    EXPECT_EQ(ProjectileData::GetHeroDD(PT::BULLET_NUKE), HeroData::HeroID::NONE);
    EXPECT_EQ(ProjectileData::GetHeroDD(PT::AXE_LEECH_AOE), HeroData::HeroID::DAUGHTER);
    EXPECT_EQ(ProjectileData::GetHeroDD(PT::ROLLING_PIN_LEECH_POWER), HeroData::HeroID::MOM);
    EXPECT_EQ(ProjectileData::GetHeroDD(PT::BULLET_SMALL_EXPLOSIVE), HeroData::HeroID::DAD);
    AlienData meat, commander, ufo;
    meat.kind = Kind::FLESHY_1;
    commander.kind = Kind::COMMANDER_1;
    ufo.kind = Kind::UFO_1;
    // An ordinary alien gets half the row's knock-back plus 400: 0.5 x 200 + 400 = 500. The
    // commander's 250 and the UFO's 150 both fit half plus 150, so the heavier kinds are pushed
    // less, and a blow with no knock-back of its own still pushes.
    EXPECT_FLOAT_EQ(ProjectileData::GetKritKnockback(meat, 200), 500) << "a critical axe";
    EXPECT_FLOAT_EQ(ProjectileData::GetKritKnockback(commander, 200), 250);
    EXPECT_FLOAT_EQ(ProjectileData::GetKritKnockback(ufo, 0), 150);
}

class ProjectileTest : public AlienTest {
protected:
    // A unit of the kind with plenty of life on the ground at (x, y).
    Alien* Target(float x, float y, Kind k = Kind::FLESHY_1, float hp = 10000) {
        Alien* a = Spawn(k, x, y);
        // Both values are raised together so that the life stays within its maximum. 10000 is far
        // above the damage dealt here, so a target survives its hits and a drop below 10000 is the
        // sign of one.
        a->alienData.hp = a->alienData.maxHp = hp;
        return a;
    }
    // Runs the projectiles (only) until none is left, at most 5 s.
    void Fly() {
        // The aliens are not updated, so they stay where the test put them and a miss can only
        // come from the hit rules. The frame limit keeps a projectile that does not end from
        // hanging the test.
        for (int i = 0; i < 300 && !projectiles->projectileList.empty(); ++i) {
            projectiles->Update(kDt);
            engine::Scene::Get().EndFrame();
        }
    }
    // A record made the way the alien overloads make one, for direct tests of Create.
    static ProjectileData Record(PT pt, float sx, float sy, float ex, float ey) {
        ProjectileData pd;
        // The end point comes first, because Create works out the start offset and the flight time
        // from the path. The last argument is the crit multiplier; 1 means an ordinary hit.
        pd.SetTarget(ex, ey);
        pd.Create(10, pt, sx, sy, 0, 0, 1);
        return pd;
    }
};

// Distance shortens a flight down to half the table time, not to zero, so a shot at point-blank
// range can still be seen.
TEST_F(ProjectileTest, AVisibleShotTakesItsFullTimeOver500UnitsAndHalfOfItOverNone) {
    EXPECT_FLOAT_EQ(ProjectileData::FlightTime(0.25f, 500), 0.25f);
    EXPECT_FLOAT_EQ(ProjectileData::FlightTime(0.25f, 0), 0.125f);
    // The plasma orb leaves 40 units toward its end point: 540 away is a path of 500.
    const ProjectileData plasma = Record(PT::ALIEN_RANGED_PLASMA, 0, 0, 540, 0);
    // The start moves along the path before its length is taken: 540 less 40 leaves 500, which
    // earns the full 1.5 s. Measured before the shift, the path would be longer than 500.
    EXPECT_FLOAT_EQ(plasma.startX, 40);
    EXPECT_NEAR(plasma.maxTime, 1.5f, 1e-4f);
    const ProjectileData grenade = Record(PT::ALIEN_UFO_RANGED_GRENADE, 100, 100, 100, 100);
    // Start and end are the same point, so the path is 0 and the flight takes half its table time,
    // here 1 s.
    EXPECT_FLOAT_EQ(grenade.maxTime, 1);
    // Blows keep their table time however far they reach.
    EXPECT_FLOAT_EQ(Record(PT::ALIEN_MELEE_CLAW, 0, 0, 900, 0).maxTime, 0.2f);
    // The egg waits 0.1 s; a type without a row finishes at once and deals nothing.
    EXPECT_FLOAT_EQ(Record(PT::ALIEN_RANGED_EGG, 0, 0, 100, 0).startDelay, 0.1f);
    ProjectileData none = Record(PT::NONE, 0, 0, 100, 0);
    // Record asked for 10 damage; without a row it is dropped to 0, so such a projectile can do no
    // harm when it ends on its first update.
    EXPECT_FLOAT_EQ(none.damage, 0);
    none.Update(kDt);
    EXPECT_TRUE(none.removeMe);
    EXPECT_FLOAT_EQ(none.x, 100) << "no time: straight to the end point";
}

TEST_F(ProjectileTest, HitsByTargetAreaAndReach) {
    HeroData& kid = squad->squadData[0];
    const float range = kid.weapon->GetRange();
    struct Case {
        const char* what;
        PT pt;
        bool atTarget;
        float ox, oy;  // the other alien, from the target
        bool otherHit;
    };
    // The axe's damage range is 90, so a neighbour 40 away is hit and one 120 away is not. The
    // plain bullet ignores a neighbour just 30 away, because it has no damage range at all.
    const Case cases[] = {
        {"an axe at a target also hits a neighbour of its end point", PT::AXE, true, 40, 0, true},
        {"but not one outside its damage range", PT::AXE, true, 0, 120, false},
        {"a bullet at a target hits that one only", PT::BULLET, true, 30, 0, false},
        {"an explosive bullet at a point hits around it", PT::BULLET_EXPLOSIVE, false, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Aliens of the previous case would still stand near the end point and take hits, so the
        // field is cleared and the frame ended before new ones are placed.
        aliens->Dispose();
        engine::Scene::Get().EndFrame();
        // Half the hero's range keeps the target well within a blow's reach, so the cases differ
        // by the damage area alone.
        Alien* target = Target(kid.x + range * 0.5f, kid.y);
        Alien* other = Target(target->alienData.x + c.ox, target->alienData.y + c.oy);
        // The two overloads aim differently: one follows an object, the other flies to a fixed
        // point. The explosive bullet is aimed at the point to show that its area finds the target
        // without being given it.
        if (c.atTarget)
            projectiles->Create(c.pt, kid, target->Object().Handle());
        else
            projectiles->Create(c.pt, kid, target->alienData.x, target->alienData.y);
        Fly();
        EXPECT_LT(target->alienData.hp, 10000) << "the target";
        EXPECT_EQ(other->alienData.hp < 10000, c.otherHit);
    }

    // A blow reaches only aliens within 1.9 times the hero's range of the hero.
    aliens->Dispose();
    engine::Scene::Get().EndFrame();
    Alien* near = Target(kid.x + range, kid.y);
    // 1.95 times the range is just past the limit of 1.9, while the alien at one range is well
    // inside it. The end point lies 10 units from the far one, so distance from the end point
    // cannot be what spares it.
    Alien* far = Target(kid.x + 1.95f * range, kid.y);
    ProjectileData blow;
    blow.SetTarget(far->alienData.x - 10, far->alienData.y);
    blow.Create(50, PT::AXE, kid.x, kid.y, 0, 0, 1);
    // The reach is not part of Create and has to be set on a record built by hand. The wider
    // damage range likewise goes in after Create, which fills the record from the type's row.
    blow.SetAttackRange(range);
    blow.damageRange = 2 * range;  // the area covers both; only the reach decides
    projectiles->AddProjectile(blow);
    Fly();
    EXPECT_LT(near->alienData.hp, 10000);
    EXPECT_FLOAT_EQ(far->alienData.hp, 10000);
}

TEST_F(ProjectileTest, TheDoubleHammersSecondBlowGoesToAnotherAlienNearMom) {
    HeroData& mom = squad->squadData[1];
    const float range = mom.weapon->GetRange();
    // The two stand on opposite sides of mom, two ranges apart. The second blow therefore has to
    // search around her and not around the end point.
    Alien* target = Target(mom.x + range, mom.y);
    Alien* beside = Target(mom.x - range, mom.y);  // far from the end point, near mom
    projectiles->Create(PT::ROLLING_PIN_DOUBLE, mom, target->Object().Handle());
    Fly();
    EXPECT_LT(target->alienData.hp, 10000);
    EXPECT_LT(beside->alienData.hp, 10000);
    // Without a second alien in reach only the target is hit.
    const float before = target->alienData.hp;
    // Twice the range is out of the hammer's reach. Moving the record is enough, as no alien
    // update runs that could bring it back. Its life is noted first because the earlier blow
    // already lowered it.
    beside->alienData.x = mom.x - 2 * range;
    const float besideHp = beside->alienData.hp;
    projectiles->Create(PT::ROLLING_PIN_DOUBLE, mom, target->Object().Handle());
    Fly();
    EXPECT_LT(target->alienData.hp, before);
    EXPECT_FLOAT_EQ(beside->alienData.hp, besideHp);
}

TEST_F(ProjectileTest, AHeroDodgesABlowByLeavingTheReachAndADeadAliensBlowDoesNoHarm) {
    // A dodge mission is active so that a blow wrongly counted as a dodged shot would raise the
    // progress checked after the loop.
    level.commanderMissionType = CMT::AVOID_ORGANIC_SHOTS;
    HeroData& kid = squad->squadData[0];
    // Life and its maximum are both raised, so she survives the claw and the same hero serves all
    // cases.
    kid.life = kid.maxLife = 1000;
    struct Case {
        const char* what;
        float moveAway;
        bool killShooter;
        bool hurt;
    };
    const Case cases[] = {{"in reach", 10, false, true},
                          {"out of reach", 80, false, false},
                          {"the shooter died", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliens->Dispose();
        engine::Scene::Get().EndFrame();
        Alien* claw = Target(kid.x + 50, kid.y);
        kid.life = 1000;
        projectiles->Create(PT::ALIEN_MELEE_CLAW, claw->alienData, kid.unit->Object().Handle());
        // She moves after the blow has been struck and before it lands, which is what dodging
        // means here. The claw stands 50 to her right, so stepping 10 left makes 60, still in
        // reach, and 80 makes 130, out of it.
        kid.x -= c.moveAway;
        // The shooter is dead before the blow lands but was alive when it was struck, so the check
        // has to happen at the hit.
        if (c.killShooter) claw->alienData.hp = 0;
        Fly();
        // Steps back to the old place, so the next case starts from the same distances.
        kid.x += c.moveAway;
        EXPECT_EQ(kid.life < 1000, c.hurt);
    }
    EXPECT_EQ(gm->playerData->currentCommanderMissionProgress, 0) << "a dodged blow is no dodged shot";
}

TEST_F(ProjectileTest, AMissedAlienShotCountsForItsDodgeMission) {
    struct Case {
        PT pt;
        CMT mission;
        int points;
    };
    // The same spit appears under two missions: it scores 10 when organic shots are to be avoided
    // and nothing when plasma is. Score and progress are separate: one miss is one step of
    // progress, whatever its points.
    const Case cases[] = {{PT::ALIEN_RANGED_SPIT, CMT::AVOID_ORGANIC_SHOTS, 10},
                          {PT::ALIEN_RANGED_SPIT, CMT::AVOID_PLASMA_SHOTS, 0},
                          {PT::ALIEN_RANGED_PLASMA, CMT::AVOID_PLASMA_SHOTS, 50},
                          {PT::ALIEN_FISH_EXPLOSION, CMT::AVOID_TOXIC_EXPLOSIONS, 50}};
    Alien* shooter = Target(100, 100, Kind::FLESHY_RANGED_1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pt));
        level.commanderMissionType = c.mission;
        PlayerData& pd = *gm->playerData;
        // Both counters add up over shots, so they are cleared to make each case's expected value
        // its own.
        pd.currentLevelScore = 0;
        pd.currentCommanderMissionProgress = 0;
        projectiles->Create(c.pt, shooter->alienData, 300, 300);  // where no hero stands
        Fly();
        EXPECT_EQ(pd.currentLevelScore, c.points);
        EXPECT_EQ(pd.currentCommanderMissionProgress, c.points > 0 ? 1 : 0);
    }
}

TEST_F(ProjectileTest, ACriticalAxeKnocksAnOrdinaryAlienBack500AndNoCritDuringTheTutorial) {
    HeroData& kid = squad->squadData[0];
    // Placed on her own height, 60 to the right, so the push has no vertical part and the x value
    // is its whole strength.
    Alien* meat = Target(kid.x + 60, kid.y);
    ProjectileData axe;
    axe.SetTarget(meat->Object().Handle());
    // The final 2 is the crit multiplier: 100 damage becomes 200. It is passed in directly, which
    // keeps the hit from depending on a random roll.
    axe.Create(100, PT::AXE, kid.x, kid.y, 0, 0, 2);
    axe.SetAttackRange(kid.weapon->GetRange());
    ASSERT_FLOAT_EQ(axe.critMultiplier, 2);
    EXPECT_FLOAT_EQ(axe.damage, 200);
    projectiles->AddProjectile(axe);
    Fly();
    // The 200 in this sum is the knock-back from the axe's row, not the damage, which also happens
    // to be 200 here. The multiplier does not enter the push.
    EXPECT_FLOAT_EQ(meat->alienData.knockBackPulseX, 500) << "0.5 x 200 + 400, straight away from her";
    EXPECT_FLOAT_EQ(meat->alienData.knockBackPulseY, 0);
    EXPECT_TRUE(Played(SoundManager::SFX::CRIT));

    // Until the combat tutorial is cleared, Create puts the multiplier back to 1 even when 2 is
    // asked for. The flag is read at creation, so the record need not be flown.
    gm->tutorialManager->combatTutorialCleared = false;
    ProjectileData early;
    early.Create(100, PT::AXE, kid.x, kid.y, 0, 0, 2);
    EXPECT_FLOAT_EQ(early.critMultiplier, 1);
    EXPECT_FLOAT_EQ(early.damage, 100);
}

TEST_F(ProjectileTest, TheDroneBlastDealsThreeTimesAThirdOfTheSquadsWeaponDamage) {
    std::vector<WeaponData> weapons;
    const float damages[] = {100, 150, 200};
    for (size_t i = 0; i < 3; ++i) {
        WeaponData w = *squad->squadData[i].weapon;
        w.level = 0;
        // Divides by the level factor that the weapon will multiply in again, so the three weapons
        // deal 100, 150 and 200 whatever the lookup holds.
        w.baseDamage = damages[i] / WeaponData::DAMAGE_LEVEL_LOOKUP[0];
        weapons.push_back(w);
    }
    // A separate loop, because adding to the vector may move its elements; pointers taken during
    // the first loop could be left dangling.
    for (size_t i = 0; i < 3; ++i) squad->squadData[i].weapon = &weapons[i];
    // The blast reaches 900 from the squad, so 800 is inside and 950 outside.
    Alien* near = Target(squad->x + 800, squad->y);
    Alien* outside = Target(squad->x + 950, squad->y);
    projectiles->Create(PT::DRONE_NUKE, *squad, 1);
    const Projectile* p = LastProjectile();
    ASSERT_NE(p, nullptr);
    // The third is 0.33, not an exact third: 450 x 0.33 = 148.5, where an exact one would give
    // 150. The type's factor of 3 then makes it 445.5. Both are read before Fly, which removes the
    // projectile.
    EXPECT_NEAR(p->projectileData.baseDamage, 148.5f, 1e-3f);
    EXPECT_NEAR(p->projectileData.damage, 445.5f, 1e-3f);
    Fly();
    EXPECT_NEAR(near->alienData.hp, 10000 - 445.5f, 0.01f);
    EXPECT_FLOAT_EQ(outside->alienData.hp, 10000);
    EXPECT_TRUE(near->alienData.hasLightningDamage) << "and it electrifies";
}

TEST_F(ProjectileTest, AlienShotsScaleWithSizeAndCrawlDuringATimeFreeze) {
    struct Case {
        float size, maxSize, efficiency;
    };
    // Below full size the factor falls with the square, 0.5 giving 0.25, so small aliens hit much
    // more weakly. Above it the growth is linear: 1.2 gives 1.2, not 1.44.
    const Case cases[] = {{0.5f, 1, 0.25f}, {1, 1, 1}, {1.2f, 1, 1.2f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ProjectileManager::AlienEfficiency(c.size, c.maxSize), c.efficiency);

    Alien* spitter = Target(200, 200, Kind::FLESHY_RANGED_1);
    HeroData& dad = squad->squadData[2];
    pf->SetTimeFreeze(10);
    // The order of these two calls fixes the positions 0 and 1 used below. The freeze is already
    // on when they are made, so both flights are spent under it.
    projectiles->Create(PT::ALIEN_RANGED_SPIT, spitter->alienData, 700, 200);
    projectiles->Create(PT::BULLET, dad, 700, 200);
    const Projectile* spit = projectiles->projectileList[0].Get();
    const Projectile* bullet = projectiles->projectileList[1].Get();
    // The time counts down from the flight time, so the starting values are kept to measure what a
    // single update takes off.
    const float spitTime = spit->projectileData.time, bulletTime = bullet->projectileData.time;
    projectiles->Update(0.1f);
    EXPECT_NEAR(spit->projectileData.time, spitTime - 0.01f, 1e-4f) << "a tenth of the frame";
    EXPECT_NEAR(bullet->projectileData.time, bulletTime - 0.1f, 1e-4f)
        << "the squad's shots keep their speed";
}

TEST_F(ProjectileTest, TheViewArcsTheShotShowsTheEggsShadowFirstAndDisposeDropsAllWithoutEffects) {
    EXPECT_FLOAT_EQ(Projectile::Progress(0, 5), 1) << "no time: done";
    // The first argument is the whole time. When it is 0 the progress is 1 at once, which avoids
    // dividing by it.
    EXPECT_FLOAT_EQ(Projectile::Progress(2, 1), 0.5f);
    // Halfway, the base line lies between 10 and 30, at 20, and the arc adds its full peak of 200.
    EXPECT_FLOAT_EQ(Projectile::ArcHeight(10, 30, 200, 0.5f), 220);
    // The shadow fades in with time: 0.05 s gives half, and by 0.5 s it is held at 1.
    EXPECT_FLOAT_EQ(Projectile::ShadowAlpha(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(Projectile::ShadowAlpha(0.5f), 1);

    Alien* fish = Target(200, 200, Kind::FISHY_RANGED_1);
    projectiles->Create(PT::ALIEN_RANGED_EGG, fish->alienData, 600, 200);
    const Projectile* egg = LastProjectile();
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(Played(SoundManager::SFX::THROW));
    // An inactive projectile is still in the list and being updated; its start delay has to run
    // out before it flies and its sprite appears.
    EXPECT_FALSE(egg->isActive);
    EXPECT_FALSE(egg->projectileSprite->ActiveSelf()) << "the egg waits unseen";
    EXPECT_TRUE(egg->shadowSprite->ActiveSelf()) << "its shadow already shows";
    // 0.12 s is just past the egg's delay of 0.1 s, so it has started but is far from its end and
    // still in the list for the disposal below.
    projectiles->Update(0.12f);
    EXPECT_TRUE(egg->isActive);
    EXPECT_TRUE(egg->projectileSprite->ActiveSelf());

    projectiles->Create(PT::BULLET_EXPLOSIVE, squad->squadData[2], 900, 900);
    ASSERT_EQ(projectiles->projectileList.size(), 2u);
    // Counted after both shots exist, so that only the disposal can change the number. Projectiles
    // dropped with the mission must not go through the steps of a normal end.
    const size_t effects = gm->fxManager->fxList.size();
    projectiles->Dispose();
    EXPECT_TRUE(projectiles->projectileList.empty());
    EXPECT_EQ(gm->fxManager->fxList.size(), effects) << "no end effect";
}

TEST_F(ProjectileTest, TwoProjectilesEndingInOneFrameAreBothRemoved) {
    HeroData& dad = squad->squadData[2];
    projectiles->Create(PT::BULLET, dad, dad.x + 10, dad.y);
    projectiles->Create(PT::BULLET, dad, dad.x + 20, dad.y);
    // One second outlasts both short flights, so the two end in the same pass over the list.
    // Removing the first must not make the loop skip the second or use a stale position.
    projectiles->Update(1);
    EXPECT_TRUE(projectiles->projectileList.empty());
}

}  // namespace
