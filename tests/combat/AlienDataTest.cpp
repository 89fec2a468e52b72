// Alien definitions and hits: the level, stage and hard-mode scaling, pack leaders and bar sizes;
// the damage modifiers, the credit of each hit, elements and their stun, leech, the floating number,
// interruptions, and the knock-back's resistance and direction.

#include <gtest/gtest.h>

#include "combat/playfield/NumberFX.h"
#include "combat/units/AlienImpactFX.h"
#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;
using Special = WeaponData::Special;
using HeroID = HeroData::HeroID;

// The rows lie around the levels where the slope changes. Life rises by 0.26 a level from 5 on:
// level 149 is 2.26 + 143 x 0.26 = 39.44. Damage rises by 0.075 a level up to 150, by 0.05 up to
// 200 and by 0.025 after that: 12.45 + 10 x 0.05 = 12.95 at 160, and 14.95 + 10 x 0.025 = 15.2 at
// 210.
TEST(AlienScaling, LifeAndDamageFactorsByLevel) {
    struct Case {
        int level;
        float life, damage;
    };
    const Case cases[] = {{0, 1, 1.2f},           {5, 2.0f, 1.575f},    {6, 2.26f, 1.65f},
                          {149, 39.44f, 12.375f}, {150, 39.7f, 12.45f}, {160, 42.3f, 12.95f},
                          {199, 52.44f, 14.9f},   {200, 52.7f, 14.95f}, {210, 55.3f, 15.2f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AlienData::LifeFactor(c.level), c.life, 1e-3f) << c.level;
        EXPECT_NEAR(AlienData::DamageFactor(c.level), c.damage, 1e-3f) << c.level;
    }
    struct Shot {
        int level;
        bool hard;
        int threshold;
    };
    // The rows fit 30 plus 5 a level for at most five levels, plus 20 in hard mode: level 4 gives
    // 30 + 20 = 50, level 20 in hard mode 30 + 25 + 20 = 75.
    for (const Shot s :
         {Shot{0, false, 30}, Shot{0, true, 50}, Shot{4, false, 50}, Shot{5, false, 55}, Shot{20, true, 75}})
        EXPECT_EQ(AlienData::HitThreshold(s.level, s.hard), s.threshold) << s.level;
}

// A sub-commander takes half of the push, a shielded one a third, while the drone's blast reaches
// the commander in full. The dummy rows fit a deduction of 250 that stops at 0: 300 leaves 50, 200
// leaves nothing.
TEST(AlienScaling, TheKnockBackResistanceOfKinds) {
    struct Case {
        const char* what;
        Kind kind;
        float in;
        bool shielded, drone;
        float out;
    };
    const Case cases[] = {
        {"an ordinary alien", Kind::FLESHY_1, 300, false, false, 300},
        {"a sub-commander", Kind::SUB_COMMANDER_1, 300, false, false, 150},
        {"a shielded sub-commander", Kind::SUB_COMMANDER_1, 300, true, false, 100},
        {"the commander in the drone's blast", Kind::COMMANDER_1, 300, false, true, 300},
        {"a dummy", Kind::DUMMY_SMALL, 300, false, false, 50},
        {"a dummy and a light blow", Kind::DUMMY_BIG, 200, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AlienData::KnockBackIntensity(c.kind, c.in, c.shielded, c.drone), c.out) << c.what;
}

// Adds two builders to the shared fixture: Make for a record without a unit in the scene, Hit for
// the projectile side of a blow. Tests that need the unit, such as those that look for its
// floating number, use Spawn instead.
class AlienDataTest : public AlienTest {
protected:
    void SetUp() override {
        AlienTest::SetUp();
        // Area 2 scales life by exactly 1.
        gm->playerData->currentLevelArea = 2;
    }
    // Level 0 by default, where the life factor is 1 and the damage factor 1.2, so expected values
    // can be written from the base values.
    static AlienData Make(Kind k, int l = 0) {
        AlienData ad;
        ad.Create(k, l, 1000, 1000);
        return ad;
    }
    // A hit of the projectile type from a projectile record with the given base and crit.
    static ProjectileData Hit(PT pt, float base = 100, float crit = 1, Special s = Special::NONE) {
        // The damage dealt is passed to TakeDamage separately. Base and crit given here matter for
        // the element values, which are worked out from the projectile and not from the dealt
        // amount.
        ProjectileData pd;
        pd.pType = pt;
        pd.baseDamage = base;
        pd.critMultiplier = crit;
        pd.weaponSpecial = s;
        return pd;
    }
};

// Changes one influence at a time: stage scales, then the area, then hard mode. Each is read when
// the record is created, so it has to be set before Make.
TEST_F(AlienDataTest, BaseValuesStageScalingAndHardMode) {
    const AlienData meat = Make(Kind::FLESHY_1);
    EXPECT_FLOAT_EQ(meat.hp, 200);
    EXPECT_FLOAT_EQ(meat.maxHp, 200);
    EXPECT_FLOAT_EQ(meat.attackDamage, 6 * 1.2f);
    EXPECT_EQ(meat.projectile, PT::ALIEN_MELEE_CLAW);
    EXPECT_FALSE(meat.squadAttracted);
    // The alert range is drawn at random, so only its bounds can be tested.
    EXPECT_GE(meat.alertRange, 75);
    EXPECT_LT(meat.alertRange, 125);
    const AlienData ufo = Make(Kind::UFO_1);
    EXPECT_FLOAT_EQ(ufo.h, AlienData::UFO_DEFAULT_HEIGHT);
    EXPECT_FLOAT_EQ(ufo.xp, 1) << "the UFO keeps the default experience";
    EXPECT_FLOAT_EQ(ufo.squadAttractionCheckTimerCurrent, 20) << "hunters start with twice their check";
    EXPECT_TRUE(Make(Kind::VEGGY_2).isStaticPosition) << "vegetables stand until grown";

    level.hpScale = 1.5f;
    level.damageScale = 2;
    EXPECT_FLOAT_EQ(Make(Kind::FLESHY_1).hp, 300);
    EXPECT_FLOAT_EQ(Make(Kind::FLESHY_1).attackDamage, 6 * 1.2f * 2);
    gm->playerData->currentLevelArea = 0;  // 0.96
    // 200 x 1.5 x 0.96 = 288: stage scale and area factor multiply.
    EXPECT_NEAR(Make(Kind::FLESHY_1).hp, 288, 1e-3f);
    // Back to neutral, so that the hard-mode values below carry no stage or area factor.
    level.hpScale = level.damageScale = 1;
    gm->playerData->currentLevelArea = 2;

    gm->playerData->hardMode = true;
    const AlienData sub = Make(Kind::SUB_COMMANDER_1);
    EXPECT_FLOAT_EQ(sub.hp, 6000);
    EXPECT_EQ(sub.maxBurst, 5);
    EXPECT_FLOAT_EQ(sub.postBurstAttackDelay, 2.25f);
    EXPECT_FLOAT_EQ(sub.attackRange, 520);
    EXPECT_FLOAT_EQ(sub.attackDelay, 0.75f);
    const AlienData fish = Make(Kind::FISHY_EXPLODE_1);
    EXPECT_FLOAT_EQ(fish.attackDelay, 0.25f);
    EXPECT_FLOAT_EQ(fish.explosionMaxCountdown, 0.5f);
    EXPECT_EQ(Make(Kind::FLESHY_1).maxBurst, 1) << "no bursts stay no bursts";
    EXPECT_FLOAT_EQ(Make(Kind::FLESHY_1).attackRange, 82.5f);
}

// Becoming a leader multiplies life by 4, from 200 to 800, for both the current and the full
// value, so the bar still starts full.
TEST_F(AlienDataTest, PackLeadersAndBarSizes) {
    AlienData leader = Make(Kind::FLESHY_1);
    EXPECT_FLOAT_EQ(leader.healthBarHeight, 1.6f);
    EXPECT_FLOAT_EQ(leader.healthBarWidth, 1.2f);
    leader.SetIsPackLeader();
    EXPECT_FLOAT_EQ(leader.hp, 800);
    EXPECT_FLOAT_EQ(leader.maxHp, 800);
    EXPECT_EQ(leader.levelScore, 150);
    EXPECT_FLOAT_EQ(leader.xp, 30);
    EXPECT_FLOAT_EQ(leader.currentSize, 1.2f);
    EXPECT_FLOAT_EQ(leader.maxSize, 1.2f);
    EXPECT_FLOAT_EQ(leader.healthBarWidth, 1.2f * 1.4f);
    const AlienData commander = Make(Kind::COMMANDER_1);
    EXPECT_NEAR(commander.healthBarHeight, 1.9f, 1e-5f) << "thinner above 2";
    EXPECT_NEAR(commander.healthBarWidth, 2.4f, 1e-5f);
}

// Sends the same 100 points through each state: raging lets 65 through, in hard mode 50, and a
// shield with an effect of 0.75 lets a quarter through.
TEST_F(AlienDataTest, DamageModifiersByState) {
    struct Case {
        const char* what;
        Kind kind;
        bool raging, shielded, commanderRage, hard;
        float dealt;
    };
    const Case cases[] = {
        {"plain", Kind::FLESHY_1, false, false, false, false, 100},
        {"raging", Kind::VEGGY_2, true, false, false, false, 65},
        {"raging in hard mode", Kind::VEGGY_2, true, false, false, true, 50},
        {"shielded", Kind::VEGGY_3, false, true, false, false, 25},
        {"the commander's wind-up", Kind::COMMANDER_1, false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the unit is made and again for each case, so that hard mode does not carry
        // over to the next row.
        gm->playerData->hardMode = c.hard;
        Alien* a = Spawn(c.kind, 1000, 1000);
        AlienData& ad = a->alienData;
        // Far more life than one blow takes, so the difference is the full dealt amount, not one
        // cut off by death.
        ad.hp = ad.maxHp = 1000;
        ad.isRaging = c.raging;
        ad.isShielded = c.shielded;
        ad.shieldEffect = 0.75f;
        ad.isCommanderRage = c.commanderRage;
        ad.TakeDamage(Hit(PT::BULLET_NUKE), 100);
        EXPECT_NEAR(1000 - ad.hp, c.dealt, 1e-3f);
        // The number shows the amount after the modifiers, also 0.
        const NumberFX* number = nullptr;
        // Numbers from earlier cases may still hang on the map, so the search takes the one that
        // belongs to this case's unit.
        for (engine::SceneObject* child : pf->mapHolder->Children())
            if (const NumberFX* n = child->GetComponent<NumberFX>(); n && n->alienData == ad.unit) number = n;
        ASSERT_NE(number, nullptr);
        EXPECT_NE(number->numberText->text.find(std::to_string(static_cast<int>(c.dealt))), std::string::npos)
            << number->numberText->text;
    }
}

// Runs on one unit from start to end, so the credits add up from step to step and the order of the
// blows matters for the expected sums.
TEST_F(AlienDataTest, CreditLeechAndTheDoctorsBonus) {
    Alien* a = Spawn(Kind::FLESHY_1, 1000, 1000);
    AlienData& ad = a->alienData;
    ad.hp = ad.maxHp = 10000;
    ad.TakeDamage(Hit(PT::BULLET_NUKE), 300);
    // 300 x 0.333 = 99.9 for each hero.
    for (const float share : ad.damageDealer)
        EXPECT_NEAR(share, 99.9f, 1e-3f) << "an ultimate: a third to each";
    // The axe adds its 50 to the daughter's 99.9 and to nobody else's.
    ad.TakeDamage(Hit(PT::AXE), 50);
    EXPECT_NEAR(ad.damageDealer[static_cast<size_t>(HeroID::DAUGHTER)], 149.9f, 1e-3f);
    // The dealt amount stops at the life left.
    ad.hp = 20;
    ad.TakeDamage(Hit(PT::ROLLING_PIN), 50);
    EXPECT_NEAR(ad.damageDealer[static_cast<size_t>(HeroID::MOM)], 99.9f + 20, 1e-3f);
    EXPECT_FLOAT_EQ(ad.hp, -30);
    // Nothing more happens to a unit without life: no credit.
    ad.TakeDamage(Hit(PT::ROLLING_PIN), 50);
    EXPECT_NEAR(ad.damageDealer[static_cast<size_t>(HeroID::MOM)], 119.9f, 1e-3f);

    // The doctor's bonus doubles hero blows but never a helper's shot.
    HeroData& dad = squad->squadData[2];
    // Both the running timer and the flag are set, and HasDoctorDamage confirms the state before
    // any blow is measured.
    dad.healOverTimeTimer = 1;
    dad.healOverTimeDamageBonus = true;
    ASSERT_TRUE(pf->HasDoctorDamage());
    // Raised again because a unit without life takes no further part in hits.
    ad.hp = 10000;
    ad.TakeDamage(Hit(PT::BULLET), 100);
    EXPECT_FLOAT_EQ(ad.hp, 9800);
    ad.TakeDamage(Hit(PT::HELPER_BULLET), 100);
    EXPECT_FLOAT_EQ(ad.hp, 9700);
    // Ends the bonus, so the leech blow below is not doubled.
    dad.healOverTimeTimer = 0;

    // A leech axe heals the daughter by a share of her life.
    HeroData& kid = squad->squadData[0];
    // Cleared so that the value read afterwards stems from this one blow.
    kid.tmpHealValue = 0;
    ad.TakeDamage(Hit(PT::AXE_LEECH_POWER), 10);
    // The healing depends on the hero's maxLife, not on the 10 points dealt; the factor 0.01 turns
    // the percentage into a share.
    EXPECT_NEAR(kid.tmpHealValue, kid.maxLife * WeaponData::LEECH_AXE_PERCENTAGE * 0.01f, 1e-3f);
}

// The steps build on each other: the fire left by the axe is the one the weaker bullet renews, and
// the one that burns at the end.
TEST_F(AlienDataTest, ElementsRenewTheirTimeAndLightningStunsOnceWithinItsImmunity) {
    Alien* a = Spawn(Kind::FLESHY_1, 1000, 1000);
    AlienData& ad = a->alienData;
    ad.hp = ad.maxHp = 10000;
    ad.TakeDamage(Hit(PT::BULLET, 100, 1, Special::LIGHTNING), 10);
    EXPECT_TRUE(ad.hasLightningDamage);
    EXPECT_FLOAT_EQ(ad.lightningDamageDuration, AlienData::MAX_LIGHTNING_EFFECT_DURATION);
    EXPECT_FLOAT_EQ(ad.lightningDamageValue, 100 * WeaponData::LIGHTNING_DAMAGE_MULTIPLIER);
    EXPECT_FLOAT_EQ(ad.hitTime, 1);
    EXPECT_FLOAT_EQ(ad.lightningStunImmunityDuration, 1.5f);
    // The stun is wiped while the immunity of 1.5 seconds still runs, so a second stun would show
    // as a value above 0.
    ad.hitTime = 0;
    ad.TakeDamage(Hit(PT::BULLET, 100, 1, Special::LIGHTNING), 10);
    EXPECT_FLOAT_EQ(ad.hitTime, 0) << "electrified again, not stunned again";
    // The daughter's elements hit 1.5 times as hard, twice that on a crit.
    ad.TakeDamage(Hit(PT::AXE, 100, 2, Special::FIRE), 10);
    EXPECT_FLOAT_EQ(ad.fireDamageValue, 1.5f * 2 * 100 * WeaponData::FIRE_DAMAGE_MULTIPLIER);
    // Shortened by hand, so that a renewal of the time can be seen.
    ad.fireDamageDuration = 0.5f;
    // A base of 10 would give a much smaller value than the axe's 1.5 x 2 x 100, so the stronger
    // one has to survive.
    ad.TakeDamage(Hit(PT::BULLET, 10, 1, Special::FIRE), 10);
    EXPECT_FLOAT_EQ(ad.fireDamageValue, 1.5f * 2 * 100 * WeaponData::FIRE_DAMAGE_MULTIPLIER)
        << "a weaker fire";
    EXPECT_FLOAT_EQ(ad.fireDamageDuration, AlienData::MAX_FIRE_EFFECT_DURATION) << "only renews the time";
    // Burning takes its value per second and gathers it for one number a second.
    ad.hasLightningDamage = false;
    // Two seconds cover the 61 frames below, so the fire does not go out while it is measured.
    ad.fireDamageDuration = 2;
    const float value = ad.fireDamageValue, before = ad.hp;
    // Thirty frames are half a second, so half of the value per second is gone, give or take one
    // frame.
    for (int i = 0; i < 30; ++i) ad.Update(kDt);
    EXPECT_NEAR(before - ad.hp, 0.5f * value, 0.01f * value);
    EXPECT_NEAR(ad.visualEffectDamage, 0.5f * value, 0.01f * value) << "no number yet";
    // Frame 61 is past the full second: the gathered amount has been shown and started again,
    // leaving about a frame's worth.
    for (int i = 0; i < 31; ++i) ad.Update(kDt);
    EXPECT_LT(ad.visualEffectDamage, 0.05f * value) << "shown after a second";
}

// Sets the states directly instead of waiting for them, then lands one plain blow and reads what
// is left of each.
TEST_F(AlienDataTest, AHitInterruptsLayingAndSwellingAndHoldsAShield) {
    Alien* a = Spawn(Kind::FISHY_1, 1000, 1000);
    AlienData& ad = a->alienData;
    ad.hp = ad.maxHp = 10000;
    ad.isBreeding = true;
    ad.isGrowthRaging = true;
    ad.isShielded = true;
    ad.shieldMaxTimer = 4;
    ad.shieldTimer = 0.5f;
    ad.TakeDamage(Hit(PT::BULLET), 10);
    EXPECT_FALSE(ad.isBreeding);
    EXPECT_FLOAT_EQ(ad.breedingCooldown, 2);
    EXPECT_FALSE(ad.isGrowthRaging);
    EXPECT_FLOAT_EQ(ad.rageCooldown, 4);
    // The hit lengthens a shield about to end: 0.5 rises to 2, half of the shield's full 4
    // seconds.
    EXPECT_FLOAT_EQ(ad.shieldTimer, 2);
    EXPECT_TRUE(ad.squadAttracted) << "a hit alerts the unit";
}

// The first two arguments are the point the push comes from, so the unit flies away from it.
TEST_F(AlienDataTest, KnockBackDirectionStrengthAndWhoIgnoresIt) {
    AlienData ad = Make(Kind::FLESHY_1);
    // The source lies 100 to the left and 50 below in y. The larger difference gets the full 300,
    // the other its share of 300 x 50 / 100 = 150, and the height 300 x 0.8 = 240.
    ad.SetKnockBack(ad.x - 100, ad.y - 50, 300, 0.8f, false);
    EXPECT_TRUE(ad.knockBacked && ad.visualKnockback);
    EXPECT_FLOAT_EQ(ad.knockBackPulseX, 300) << "the larger component becomes the full push";
    EXPECT_FLOAT_EQ(ad.knockBackPulseY, 150);
    EXPECT_FLOAT_EQ(ad.knockBackPulseH, 240);
    // Comes from the opposite side with 100, less than the 300 under way, so not even the
    // direction changes.
    ad.SetKnockBack(ad.x + 100, ad.y, 100, 0.8f, false);
    EXPECT_FLOAT_EQ(ad.knockBackPulseX, 300) << "a weaker push leaves the flight";
    // A push from the unit's own point goes straight down the map.
    AlienData still = Make(Kind::FLESHY_1);
    // Both differences are 0, so there is no direction to scale; the fixed one applies instead.
    still.SetKnockBack(still.x, still.y, 300, 0.5f, false);
    EXPECT_FLOAT_EQ(still.knockBackPulseX, 0);
    EXPECT_FLOAT_EQ(still.knockBackPulseY, -300);
    // Props and the dead are not pushed; a dummy is, less.
    AlienData barrel = Make(Kind::DESTRUCTABLE_BARREL_1);
    barrel.SetKnockBack(barrel.x - 10, barrel.y, 300, 0.8f, false);
    EXPECT_FALSE(barrel.knockBacked);
    AlienData dummy = Make(Kind::DUMMY_SMALL);
    dummy.SetKnockBack(dummy.x - 10, dummy.y, 300, 0.8f, false);
    // 300 is reduced to 50 for the dummy, the same result as in the resistance table.
    EXPECT_FLOAT_EQ(dummy.knockBackPulseX, 50);
}

// Both times are on the effect's own clock: timer is its age, maxTimer the age at which it ends.
TEST_F(AlienDataTest, ARenewedElementEffectKeepsTheLongerOfItsTwoEnds) {
    Alien* a = Spawn(Kind::FLESHY_1, 1000, 1000);
    a->CreateImpactFX(WeaponData::Special::FIRE, 5, 1);
    AlienImpactFX* fire = a->fireFX.Get();
    ASSERT_NE(fire, nullptr);
    // Ages the effect alone to about one second. A renewal of 1 would then end at about 2, earlier
    // than 5, so 5 stays; one of 6 ends at about 7 and takes over.
    for (int i = 0; i < 60; ++i) fire->Update(kDt);
    a->CreateImpactFX(WeaponData::Special::FIRE, 1, 1);
    EXPECT_EQ(a->fireFX.Get(), fire) << "the running effect is renewed, not doubled";
    EXPECT_NEAR(fire->maxTimer, 5, 1e-4f) << "a shorter renewal does not cut it short";
    a->CreateImpactFX(WeaponData::Special::FIRE, 6, 1);
    EXPECT_NEAR(fire->maxTimer, fire->timer + 6, 1e-4f);
}

}  // namespace
