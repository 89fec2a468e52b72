// A hero's combat state in a mission: creation from the player record, damage and the life floor,
// the energy and heat of attacks, the charges of the ulti and the helper, heals and energy, and
// the father's super-burst.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/units/HeroFeedback.h"
#include "engine/platform/Log.h"
#include "state/HeroUpgradeData.h"
#include "tests/combat/SquadTestSupport.h"

namespace {

using combattest::SquadTest;
using HeroID = HeroData::HeroID;
using CraftingType = CraftingData::CraftingType;
using PT = ProjectileTypes::ProjectileType;

class HeroDataTest : public SquadTest {
protected:
    // Returns the live record, so a test edits it before the hero is created from it. The pointer
    // is not checked: pass only a hero that has a record.
    HeroUpgradeData& Record(HeroID id) { return *gm->playerData->GetHeroUpgradeData(id); }
    // A hero made as the squad makes it, outside any mission.
    HeroData Make(HeroID id) {
        // This hero belongs to no squad, so tests that need its unit, its shots or the playfield
        // use MakeSquad instead.
        HeroData hd;
        hd.Create(id, 100, 200);
        return hd;
    }
    // Runs a hero's update for `seconds` in frames of dt.
    static void Run(HeroData& hd, float seconds, float dt = 0.05f) {
        // The margin absorbs rounding in the sum: 0.2 s in steps of 0.05 must give 4 frames, and
        // without it a t just below 0.2 could start a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) hd.Update(dt);
    }
};

TEST_F(HeroDataTest, CreationReadsTheRecordTheWeaponTheItemsAndTheSheets) {
    // Both values differ from the usual 100, so the hero can only have them from the record.
    Record(HeroID::DAD).SetAttribute(HeroUpgradeData::Attributes::LIFE, 140);
    Record(HeroID::DAD).SetAttribute(HeroUpgradeData::Attributes::ENDURANCE, 90);
    const HeroData dad = Make(HeroID::DAD);
    // The hero points at the record itself and holds no copy, so the record has to outlive it.
    EXPECT_EQ(dad.heroUpgradeData, &Record(HeroID::DAD));
    EXPECT_FLOAT_EQ(dad.maxLife, 140);
    EXPECT_FLOAT_EQ(dad.life, 140);
    EXPECT_FLOAT_EQ(dad.maxEnergy, 90);
    EXPECT_FLOAT_EQ(dad.energy, 90);
    ASSERT_NE(dad.weapon, nullptr);
    // The starter weapons are 1 for the daughter, 2 for the father and 3 for the mother.
    EXPECT_EQ(dad.weapon->uniqueID, 2);
    EXPECT_EQ(dad.heroUnitSpriteSheetWalk, "Heroes/unit_sprite_sheet_dad_walk");
    EXPECT_EQ(dad.heroUnitSpriteSheetAttack, "Heroes/unit_sprite_sheet_dad_attack") << "no 1 for the father";
    EXPECT_EQ(dad.heroUnitSpriteSheetTransport, "Heroes/unit_sprite_sheet_dad_transport");
    EXPECT_EQ(dad.heroWeaponSpriteSheetWalk, "Heroes/unit_sprite_sheet_dad_weapon1");
    EXPECT_EQ(dad.heroWeaponSpriteSheetAttack, "Heroes/unit_sprite_sheet_dad_weapon1_attack");
    EXPECT_EQ(dad.heroUnitSpriteIconWarningHot, "CombatHUD/icon_warning_gun_hot");
    EXPECT_EQ(dad.GetCombatHUDIcon(), "GFX/CombatHUD/UI_portrait_dad");
    EXPECT_FALSE(dad.hasUlti);
    EXPECT_FALSE(dad.hasHelper);
    EXPECT_TRUE(dad.heatHintAvailable);

    const HeroData mom = Make(HeroID::MOM);
    EXPECT_EQ(mom.heroUnitSpriteSheetAttack, "Heroes/unit_sprite_sheet_mom_attack1");
    EXPECT_EQ(mom.weapon->uniqueID, 3);

    // A weapon with an ulti and a helper item.
    Record(HeroID::DAUGHTER).weaponSelectedID = 22;
    // Set before the hero is made: whether it has a helper, and how many, is settled at creation.
    Record(HeroID::DAUGHTER).heroHelperSelectedID = Item(CraftingType::HELPER_AUTO_TURRET, 3).uniqueID;
    const HeroData kid = Make(HeroID::DAUGHTER);
    EXPECT_EQ(kid.heroWeaponSpriteSheetWalk, "Heroes/unit_sprite_sheet_kid_weapon8");
    EXPECT_TRUE(kid.hasUlti);
    EXPECT_FLOAT_EQ(kid.ultiMaxStatus, HeroData::ULTI_MAX_STATUS);
    EXPECT_TRUE(kid.ultiHintAvailable);
    EXPECT_TRUE(kid.hasHelper);
    EXPECT_FLOAT_EQ(kid.helperMaxStatus, 20);
    EXPECT_EQ(kid.helperCount, 4);
    EXPECT_EQ(kid.helperMaxCount, 4);

    // An unknown hero: no record, no sheets, no portrait.
    const HeroData nobody = Make(HeroID::NONE);
    EXPECT_EQ(nobody.heroUpgradeData, nullptr);
    EXPECT_EQ(nobody.heroUnitSpriteSheetWalk, "");
    EXPECT_EQ(nobody.GetCombatHUDIcon(), "");
}

TEST_F(HeroDataTest, AMissingOrForeignWeaponIsReplacedByTheStarterWithOneLogLine) {
    struct Case {
        HeroID hero;
        // The weapon number in the record before creation, and the one the hero must carry after
        // it.
        int saved, carried;
    };
    // 999 is no weapon, 2 is the father's starter in the daughter's hands, and 0 means none
    // chosen. The last row is a weapon the father may carry, which must stay and log nothing.
    const Case cases[] = {{HeroID::DAUGHTER, 999, 1},
                          {HeroID::DAUGHTER, 2, 1},
                          {HeroID::MOM, 10, 3},
                          {HeroID::DAD, 0, 2},
                          {HeroID::DAD, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved));
        Record(c.hero).weaponSelectedID = c.saved;
        engine::Log::Capture capture;
        const HeroData hd = Make(c.hero);
        ASSERT_NE(hd.weapon, nullptr);
        EXPECT_EQ(hd.weapon->uniqueID, c.carried);
        // The replacement is written back to the record too; that is why a second creation finds
        // nothing to mend.
        EXPECT_EQ(Record(c.hero).weaponSelectedID, c.carried);
        EXPECT_EQ(capture.Lines().size(), c.saved == c.carried ? 0u : 1u);
        // Once mended, the next mission carries it without a word.
        engine::Log::Capture again;
        Make(c.hero);
        EXPECT_TRUE(again.Lines().empty());
    }
}

TEST_F(HeroDataTest, AHitLeavesOneToFiveLifeUnlessItOvershootsOrTheHeroIsNearlyDown) {
    // The life left by the floor is drawn at random, so a fixed seed keeps the runs repeatable.
    engine::Random::Seed(9);
    struct Case {
        float life, hit, lo, hi;
    };
    const Case cases[] = {
        {50, 30, 20, 20},                  // plenty left
        {50, 58, 1, 5},                    // 8 below 0, within 10 % of max life: the floor holds
        {50, 60, 1, 5},   {50, 61, 0, 0},  // 11 below: down to 0
        {4, 2, 2, 2},                      // below 5 % life: no floor
        {4, 10, 0, 0},    {100, 3, 97, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.life) + " hit by " + std::to_string(c.hit));
        // Twenty fresh heroes per row cover the spread of the draw. Where lo and hi are equal, no
        // draw may take part and every hit must end the same.
        for (int i = 0; i < 20; ++i) {
            HeroData hd = Make(HeroID::DAUGHTER);
            hd.life = c.life;
            hd.TakeDamage(ProjectileData{}, c.hit);
            EXPECT_GE(hd.life, c.lo);
            EXPECT_LE(hd.life, c.hi);
            EXPECT_FLOAT_EQ(hd.healthWarning, 0.15f);
            EXPECT_FALSE(hd.outOfLife) << "no rescue drone has come";
            // A hero brought down to 0 makes the loading screen remind of switching heroes.
            EXPECT_EQ(gm->hintManager->loadingHintKilledByAliens, hd.life <= 0);
            // The flag stays set once raised, so it is lowered by hand or the next hero would
            // inherit it.
            gm->hintManager->loadingHintKilledByAliens = false;
        }
    }
}

TEST_F(HeroDataTest, ArmourReducesItsKindOfShotAndOnlyADownedHeroAfterTheRescueIsOut) {
    Squad& sq = MakeSquad();
    CraftingData& toxic = Item(CraftingType::ARMOR_TOXIC, 3);  // 35 %
    HeroData& kid = sq.squadData[0];
    // The hero keeps a pointer to the item, which has to stay alive as long as the hero uses it.
    kid.armorImprovementData = &toxic;
    ProjectileData gas;
    gas.pType = PT::SWAMP_GAS;
    ProjectileData claw;
    claw.pType = PT::ALIEN_MELEE_CLAW;
    kid.TakeDamage(gas, 20);
    // The armour takes 35 % off the gas: 20 x 0.65 = 13, and 100 - 13 = 87. The claw that follows
    // is another kind of shot and costs its full 20.
    EXPECT_FLOAT_EQ(kid.life, 87);
    kid.TakeDamage(claw, 20);
    EXPECT_FLOAT_EQ(kid.life, 67);
    EXPECT_FLOAT_EQ(kid.lastDamageTakenDT, 0);
    ASSERT_TRUE(kid.unit);
    EXPECT_FLOAT_EQ(kid.unit->isHitAnimation, 1);

    // 67 - 200 is far beyond the reach of the life floor, so life ends at 0. The hero still isn't
    // out, because the rescue has not been completed.
    kid.TakeDamage(claw, 200);
    EXPECT_FLOAT_EQ(kid.life, 0);
    EXPECT_FALSE(kid.outOfLife);
    sq.requestDroneCompleted = true;
    // Being out is decided when a hit lands, so a hero already at 0 needs one more after the
    // rescue; any amount will do.
    kid.TakeDamage(claw, 1);
    EXPECT_TRUE(kid.outOfLife);
    // Down for good: timers stand.
    kid.reloadTime = 1;
    kid.Update(0.5f);
    EXPECT_FLOAT_EQ(kid.reloadTime, 1);
}

TEST_F(HeroDataTest, TheSpecialAttackCostsMoreTheHotterTheWeaponIs) {
    struct Case {
        HeroID hero;
        float heat, factor, heatAfter;
    };
    // The factor is 1 below heat 15, 2 below 25, and from there 3 + (heat - 25) / 4, so heat 30
    // gives 4.25. It is taken from the heat before the shot: 14.9 still costs 1 though the shot
    // ends at 15.75. A shot adds 0.85 for the daughter, 0.7 for the mother and 1 for the father.
    const Case cases[] = {
        {HeroID::DAUGHTER, 0, 1, 0.85f},    {HeroID::DAUGHTER, 14.9f, 1, 15.75f},
        {HeroID::DAUGHTER, 15, 2, 15.85f},  {HeroID::MOM, 24.9f, 2, 25.6f},
        {HeroID::DAD, 25, 3, 26},           {HeroID::DAD, 30, 4.25f, 31},
        {HeroID::DAD, 99.5f, 21.625f, 100},  // the heat never passes 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.hero)) + " at heat " + std::to_string(c.heat));
        HeroData hd = Make(c.hero);
        // Enough energy for the dearest row, so the cost can be read off as a plain difference.
        hd.energy = 1000;
        hd.specialAttackHeatValue = c.heat;
        // Any value but 0 will do, so that the reset by the attack can be seen.
        hd.specialAttackNoUseTimer = 3;
        hd.AttackWithSpecial();
        EXPECT_FLOAT_EQ(hd.energy, 1000 - c.factor * hd.weapon->GetSpecialAttackEnergyCost());
        EXPECT_FLOAT_EQ(hd.specialAttackHeatValue, c.heatAfter);
        EXPECT_FLOAT_EQ(hd.specialAttackNoUseTimer, 0);
        EXPECT_FLOAT_EQ(hd.attackTime, hd.weapon->baseSpecialAttackTime);
        EXPECT_FLOAT_EQ(hd.specialReloadTime, hd.weapon->baseSpecialReloadTime * 2) << "a follower";
    }
    // Energy may go below 0; the selected hero reloads at the weapon's pace.
    HeroData hd = Make(HeroID::DAD);
    hd.SetSelected(true);
    hd.energy = 1;
    hd.AttackWithSpecial();
    EXPECT_LT(hd.energy, 0);
    EXPECT_FLOAT_EQ(hd.specialReloadTime, 0.8f);
    EXPECT_TRUE(gm->hintManager->loadingHintWeaponOverheat == false);
    // The father's shot adds 1, so the heat ends at 20.5 and raises the hint; the first shot only
    // brought it to 1.
    hd.specialAttackHeatValue = 19.5f;
    hd.AttackWithSpecial();
    EXPECT_TRUE(gm->hintManager->loadingHintWeaponOverheat) << "heat 20.5 on the selected hero";
}

TEST_F(HeroDataTest, TheNormalAttackReloadsAndExhaustsTheHero) {
    HeroData hd = Make(HeroID::DAUGHTER);
    hd.Attack();
    EXPECT_FLOAT_EQ(hd.reloadTime, 0.3f * 2.5f) << "a follower reloads slower";
    EXPECT_FLOAT_EQ(hd.energy, 98);
    hd.SetSelected(true);
    // The attack costs 2, one more than is left. Unlike the special attack, the normal one stops
    // at 0, and reaching 0 starts the 3 s of recovery.
    hd.energy = 1;
    hd.Attack();
    EXPECT_FLOAT_EQ(hd.reloadTime, 0.3f);
    EXPECT_FLOAT_EQ(hd.energy, 0) << "clamped at 0";
    EXPECT_FLOAT_EQ(hd.energyRecoveryTime, 3);
    // Attacking is still allowed during the recovery, but the reload doubles from 0.3 to 0.6. No
    // update has run between, so the recovery still stands at 3.
    hd.Attack();
    EXPECT_FLOAT_EQ(hd.reloadTime, 0.6f) << "doubled while exhausted";
    EXPECT_FLOAT_EQ(hd.energyRecoveryTime, 3);
    EXPECT_EQ(gm->hintManager->currentHint, HintManager::GeneralHint::ENERGY_LOW);
}

TEST_F(HeroDataTest, AttackDirectionsByTheLargerAxis) {
    // The facing is checked on a hero standing on the ground, so the squad has to land first.
    combattest::Land(MakeSquad());
    HeroData& hd = pf->squad->squadData[0];
    struct Case {
        float dx, dy;
        int facing;
        float bearing;
    };
    // The bearing is the angle from the positive y axis towards positive x, atan2(dx, dy): for
    // (10, 2) that is 1.3734. Facing 3 is right, 2 left, 1 positive y and 0 negative y; a tie such
    // as (5, 5) goes to the y axis. With no direction at all the bearing is pi / 2 and the facing
    // 0.
    const Case cases[] = {{10, 2, 3, 1.3734f},  {-10, 2, 2, -1.3734f}, {2, 10, 1, 0.1974f},
                          {2, -10, 0, 2.9442f}, {0, 0, 0, 1.5708f},    {5, 5, 1, 0.7854f}};
    for (const Case& c : cases) {
        hd.SetAttackDirection(c.dx, c.dy);
        EXPECT_NEAR(hd.attackAngle, c.bearing, 1e-3) << c.dx << ", " << c.dy;
        // Once a standing hero's attack has ended, it faces the way it attacked.
        hd.unit->OnAttack(0.01f, 0);
        hd.unit->Update(0.02f);
        EXPECT_EQ(hd.unit->GetDirection(), c.facing) << c.dx << ", " << c.dy;
    }
}

TEST_F(HeroDataTest, TheHelperChargesTwiceAsFastUntilItsFirstUse) {
    Record(HeroID::DAUGHTER).heroHelperSelectedID = Item(CraftingType::HELPER_AUTO_TURRET, 1).uniqueID;
    MakeSquad();
    HeroData& hd = pf->squad->squadData[0];
    ASSERT_TRUE(hd.hasHelper);
    // 9.9 s of the first charge must read as 0.99 of it: the share is measured against the halved
    // time of 10 s, not against the later 20 s.
    Run(hd, 9.9f);
    EXPECT_FALSE(hd.IsHelperReady());
    EXPECT_NEAR(hd.GetHelperPerc(), 0.99f, 1e-3);
    Run(hd, 0.2f);
    EXPECT_TRUE(hd.IsHelperReady()) << "the first charge takes 10 s";
    EXPECT_EQ(gm->hintManager->currentHint, HintManager::GeneralHint::HELPER_READY);

    ASSERT_TRUE(pf->squad->UseHelper(0));
    EXPECT_EQ(hd.helperCount, 2);
    EXPECT_EQ(pf->heroHelperData.size(), 1u) << "the turret stands on the field";
    EXPECT_FALSE(hd.IsHelperReady());
    // A refused use must cost nothing; the charge begun by the first use simply goes on.
    EXPECT_FALSE(pf->squad->UseHelper(0)) << "not charged";
    Run(hd, 19.9f);
    EXPECT_FALSE(hd.IsHelperReady());
    Run(hd, 0.2f);
    EXPECT_TRUE(hd.IsHelperReady()) << "later charges take 20 s";
    // The turret stands 75 ahead along the heading arrow (pi/2: to the right).
    EXPECT_NEAR(pf->heroHelperData[0]->x, hd.x + 75, 1);
}

TEST_F(HeroDataTest, TheUltiChargesByTimeAndHitsFasterWithTheCharger) {
    Record(HeroID::DAUGHTER).weaponSelectedID = 22;
    Record(HeroID::DAUGHTER).weaponImprovementSelectedID =
        Item(CraftingType::WEAPON_FAST_CHARGER, 21).uniqueID;
    Squad& sq = MakeSquad();
    HeroData& hd = sq.squadData[0];
    Run(hd, 2, 0.1f);
    // The charger speeds up only the hits. Two seconds still bring 2 x 1.5 = 3, while the
    // daughter's hit brings 1.5 x 1.4 = 2.1 and makes 5.1.
    EXPECT_NEAR(hd.ultiStatus, 3, 1e-3) << "1.5 per second at value 50";
    sq.OnDamageMade(HeroID::DAUGHTER);
    EXPECT_NEAR(hd.ultiStatus, 3 + 1.5f * 1.4f, 1e-3);
    sq.OnDamageMade(HeroID::DAD);
    EXPECT_NEAR(hd.ultiStatus, 3 + 1.5f * 1.4f, 1e-3) << "another hero's hit";
    EXPECT_FALSE(sq.AttackUltiWithSelected());
    // Above the maximum on purpose: the share shown must still stop at 1, and the use must bring
    // the status to 0 without a remainder.
    hd.ultiStatus = 110;
    EXPECT_TRUE(hd.IsUltiReady());
    EXPECT_FLOAT_EQ(hd.GetUltiPerc(), 1);
    EXPECT_TRUE(sq.AttackUltiWithSelected());
    EXPECT_FLOAT_EQ(hd.ultiStatus, 0);
    EXPECT_FLOAT_EQ(pf->timeFreeze, HeroData::TIME_FREEZE_DURATION);
}

TEST_F(HeroDataTest, HealsOverTimeAndEnergyArriveAtTheNextUpdate) {
    Squad& sq = MakeSquad();
    // Starting at 1 leaves room for the full 80 %, so no tick is cut short at the maximum.
    for (HeroData& hd : sq.squadData) hd.life = 1;
    // 80 % spread over 10 ticks is 8 each. The first waits in tmpHealValue for the next update,
    // which leaves 9 ticks to count down.
    sq.HealAllPlayers(80, true, 10, true);
    HeroData& dad = sq.squadData[2];
    EXPECT_FLOAT_EQ(dad.tmpHealValue, 8);
    EXPECT_EQ(dad.healOverTimeTicks, 9);
    EXPECT_TRUE(pf->HasDoctorDamage());
    // 8 % at once, then 9 ticks of 8 % a second apart (plus a little regeneration).
    std::vector<float> gains;
    float last = dad.life;
    for (int frame = 0; frame < 240; ++frame) {
        dad.Update(0.05f);
        // A tick gains 8 while a frame of regeneration gains well under 1, so the threshold tells
        // the two apart.
        if (dad.life - last > 1) gains.push_back(dad.life - last);
        last = dad.life;
    }
    ASSERT_EQ(gains.size(), 10u);
    for (const float g : gains) EXPECT_NEAR(g, 8, 0.1f);
    EXPECT_EQ(dad.healOverTimeTicks, 0);
    EXPECT_FALSE(pf->HasDoctorDamage());

    sq.HealPlayer(HeroID::MOM, 25, true);
    sq.HealPlayer(HeroID::MOM, 5, false);
    // The mother has not been updated since, so her first tick of 8 is still waiting. Later heals
    // add to it and do not replace it.
    EXPECT_FLOAT_EQ(sq.squadData[1].tmpHealValue, 8 + 30) << "the first tick waits as well";

    // An energize of 30 on a hero of 60 life and 200 energy: 10 particles (life sets the count).
    HeroData& kid = sq.squadData[0];
    kid.maxLife = 60;
    kid.maxEnergy = 200;
    kid.energy = 100;
    // 15 % of the 200 energy is 30. Life and energy differ here so that a mix-up of the two maxima
    // would show.
    sq.EnergizeAllPlayers(15, true);
    EXPECT_FLOAT_EQ(kid.tmpEnergizeValue, 30);
    EXPECT_EQ(HeroFeedback::HealParticleCount(kid.tmpEnergizeValue, kid.maxLife), 10);
    kid.Update(0.01f);
    EXPECT_NEAR(kid.energy, 130, 0.1f);
    EXPECT_FLOAT_EQ(kid.tmpEnergizeValue, 0);
    // A maximum life of 0 must give no particles and no division by zero, and a huge heal stops at
    // 100 particles.
    EXPECT_EQ(HeroFeedback::HealParticleCount(5, 0), 0);
    EXPECT_EQ(HeroFeedback::HealParticleCount(1e9f, 1), 100);
}

TEST_F(HeroDataTest, RegenerationAndCooling) {
    HeroData hd = Make(HeroID::MOM);
    hd.life = 50;
    hd.energy = 50;
    hd.specialAttackHeatValue = 10;
    hd.Update(1);
    // 100 x 0.005 + 100 x 0.01 per second for life and energy.
    EXPECT_NEAR(hd.life, 51.5f, 1e-4);
    EXPECT_NEAR(hd.energy, 51.5f, 1e-4);
    // The update cools by the time since the last special as it stood before the frame. That was
    // 0, so a full second takes nothing off.
    EXPECT_FLOAT_EQ(hd.specialAttackHeatValue, 10) << "it cools faster the longer since the last special";
    hd.specialAttackNoUseTimer = 5;
    hd.Update(1);
    // With 5 s since the last special, one second takes off 5 x 0.33 = 1.65.
    EXPECT_NEAR(hd.specialAttackHeatValue, 10 - 5 * 0.33f, 1e-4);
}

TEST_F(HeroDataTest, TheSuperBurstShootsRandomlyWithoutATargetAndMostlyAtOneWithIt) {
    engine::Random::Seed(21);
    Record(HeroID::DAD).weaponSelectedID = 14;
    Squad& sq = MakeSquad();
    HeroData& dad = sq.squadData[2];
    dad.AttackWithUlti();
    EXPECT_EQ(dad.burstModeCount, HeroData::HERO_DAD_ULTI_BURST_COUNT);
    EXPECT_FLOAT_EQ(dad.attackTime, 2);
    // 125 frames are 2.08 s, a little more than the 2 s of the burst, so the last step isn't lost
    // to rounding.
    for (int frame = 0; frame < 125; ++frame) dad.Update(1.0f / 60);
    EXPECT_EQ(dad.burstModeCount, 0);
    // Two shots in each of 20 steps, so a step comes every 0.1 s.
    ASSERT_EQ(Shots().size(), 40u) << "two random shots a step for 2 seconds";
    const float range = dad.weapon->GetRange();
    for (size_t i = 0; i < Shots().size(); ++i) {
        const ProjectileData& s = Shots()[i];
        EXPECT_EQ(s.pType, PT::BULLET_SMALL_EXPLOSIVE);
        const float r = std::hypot(s.endX - dad.x, s.endY - dad.y);
        // The two shots of a step are stored one after the other: the even one lands between half
        // and full range, the odd one between 250 and 400 away. The check relies on that order.
        if (i % 2 == 0) {
            EXPECT_GE(r, range / 2 - 0.1f);
            EXPECT_LE(r, range + 0.1f);
        } else {
            EXPECT_GE(r, 249.9f);
            EXPECT_LE(r, 400.1f);
        }
    }

    // With one alien in range, a step shoots at it when a draw from 0..3 is below 1.
    ClearShots();
    Alien* alien = AddAlien(dad.x + 100, dad.y);
    AddAlien(dad.x + 5000, dad.y);  // out of range
    dad.ultiStatus = 200;
    dad.AttackWithUlti();
    for (int frame = 0; frame < 125; ++frame) dad.Update(1.0f / 60);
    int aimed = 0;
    // Only shots at the alien carry its handle; the random ones fly to a point.
    for (const ProjectileData& s : Shots()) aimed += s.target == alien->Object().Handle() ? 1 : 0;
    EXPECT_GT(aimed, 0);
    EXPECT_LT(aimed, 20);
    // An aimed step fires one shot and a random step two. With 5 aimed steps out of 20 that makes
    // 5 + 2 x 15 = 35.
    EXPECT_EQ(Shots().size(), static_cast<size_t>(aimed + 2 * (20 - aimed)));
}

TEST_F(HeroDataTest, TheFathersSpecialBurstFollowsItsTargetOrItsPoint) {
    Squad& sq = MakeSquad();
    HeroData& dad = sq.squadData[2];
    Alien* alien = AddAlien(dad.x, dad.y + 100);
    dad.StartBurst(HeroData::BurstMode::SPECIAL, PT::BULLET, 3, 0.1f, alien->Object().Handle());
    // 20 frames of 0.02 s are 0.4 s, enough for three shots 0.1 s apart.
    for (int frame = 0; frame < 20; ++frame) dad.Update(0.02f);
    ASSERT_EQ(Shots().size(), 3u);
    // The count on a shot is the number still to come, itself included, so it runs 3, 2, 1.
    EXPECT_EQ(Shots()[0].burstCount, 3);
    EXPECT_EQ(Shots()[2].burstCount, 1);
    EXPECT_EQ(Shots()[0].target, alien->Object().Handle());
    // Once the target is gone, the rest goes to the point.
    ClearShots();
    dad.StartBurst(HeroData::BurstMode::SPECIAL, PT::BULLET, 2, 0.1f, alien->Object().Handle());
    // The point is set after StartBurst, so that these values are the ones in force when the
    // target disappears.
    dad.burstModeTargetX = 7;
    dad.burstModeTargetY = 8;
    alien->Object().Destroy();
    // The handle goes dead only when the frame ends. No update has run since the burst started, so
    // both shots have to use the point.
    engine::Scene::Get().EndFrame();
    for (int frame = 0; frame < 20; ++frame) dad.Update(0.02f);
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_FLOAT_EQ(Shots()[1].endX, 7);
    EXPECT_FALSE(Shots()[1].target.IsValid());
}

}  // namespace
