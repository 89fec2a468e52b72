// The hero view: which frame it shows for each facing and pose, the daughter's spin, mirroring,
// the marker, the warning icon's states, the reach indicator, the hit flash and the level-up
// sequence.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "state/HeroUpgradeData.h"
#include "tests/combat/SquadTestSupport.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using combattest::SquadTest;

class HeroViewTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        combattest::Land(MakeSquad());
    }
    HeroData& Model(size_t i) { return pf->squad->squadData[i]; }
    Hero& View(size_t i) { return *Model(i).unit; }
    static engine::SpritePtr Figure(const Hero& h) { return h.heroSpriteRenderer->sprite; }
    static engine::SpritePtr Weapon(const Hero& h) { return h.heroWeaponRenderer->sprite; }
    static float MirrorOf(const Hero& h) { return h.heroSprite.Get()->transform.localScale.x; }
    static void Run(Hero& h, float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) h.Update(dt);
    }
    // The warning icon's variation index, or -1.
    static int IconVariation(const Hero& h) {
        const ToggleSpritePrefab* t = h.warningSprite.Get()->GetComponent<ToggleSpritePrefab>();
        for (size_t i = 0; i < t->sprites.size(); ++i)
            if (t->spriteRenderer->sprite == t->sprites[i]) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(HeroViewTest, FrameIndicesByFacingAndPose) {
    struct Case {
        int facing, step, walk, attack;
    };
    // Rows down, up, side; right uses the side row (mirrored). Walk steps 0, 1, 0, 2.
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 2, 0, 0}, {0, 3, 2, 1}, {1, 1, 4, 3},
                          {2, 3, 8, 5}, {3, 1, 7, 5}, {3, 0, 6, 4}, {7, 9, 8, 5}, {-1, -1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hero::WalkFrame(c.facing, c.step), c.walk) << c.facing << "/" << c.step;
        EXPECT_EQ(Hero::AttackFrame(c.facing, c.step), c.attack) << c.facing << "/" << c.step;
    }
}

TEST_F(HeroViewTest, EachHeroShowsItsOwnSheetsWithThreeWalkAndTwoAttackFramesPerFacing) {
    for (size_t i = 0; i < 3; ++i) {
        const Hero& h = View(i);
        EXPECT_EQ(h.tilesHeroSpriteWalk.size(), 9u);
        EXPECT_EQ(h.tilesHeroSpriteAttack.size(), 6u);
        EXPECT_EQ(h.tilesHeroWeaponWalk.size(), 9u);
        EXPECT_EQ(h.tilesHeroWeaponAttack.size(), 6u);
        EXPECT_EQ(h.tilesHeroSpriteTransport.size(), 2u);
        EXPECT_EQ(Figure(h), h.tilesHeroSpriteWalk[0]);
        EXPECT_EQ(Weapon(h), h.tilesHeroWeaponWalk[0]);
        EXPECT_FLOAT_EQ(h.heroSprite.Get()->transform.localPosition.y, -48);
    }
    EXPECT_NE(View(0).tilesHeroSpriteWalk[0], View(1).tilesHeroSpriteWalk[0]);
    EXPECT_NE(View(0).tilesHeroWeaponWalk[0], View(2).tilesHeroWeaponWalk[0]);
    EXPECT_TRUE(View(0).hasAttackIndicator);
    EXPECT_TRUE(View(1).hasAttackIndicator);
    EXPECT_FALSE(View(2).hasAttackIndicator) << "the father has none";
    EXPECT_FALSE(View(2).attackIndicatorSprite.IsValid());
}

TEST_F(HeroViewTest, WalkingSetsTheFacingAndMirrorsBothLayersToTheRight) {
    Hero& h = View(0);
    h.SetMovementVector(2, 1, 0.1f);  // 30 per second: fast enough to turn
    EXPECT_EQ(h.GetDirection(), 3);
    h.SetMovementVector(0.1f, -0.5f, 0.1f);  // 6 per second: too slow to turn
    EXPECT_EQ(h.GetDirection(), 3);

    // Walking right at 208 units a second: one walk step every 0.15 s.
    h.SetMovementSpeed(208);
    h.Update(0.01f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteWalk[Hero::WalkFrame(2, 0)]);
    EXPECT_FLOAT_EQ(MirrorOf(h), -1);
    EXPECT_FLOAT_EQ(h.heroWeapon.Get()->transform.localScale.x, -1);
    h.Update(0.15f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteWalk[Hero::WalkFrame(2, 1)]);
    EXPECT_EQ(Weapon(h), h.tilesHeroWeaponWalk[Hero::WalkFrame(2, 1)]);
    EXPECT_FLOAT_EQ(h.heroWeapon.Get()->transform.localPosition.z, -0.1f);

    // Up: unmirrored, the weapon behind the figure. Standing: the first frame of the row.
    h.SetDirection(1);
    h.Update(0.15f);
    EXPECT_FLOAT_EQ(MirrorOf(h), 1);
    EXPECT_FLOAT_EQ(h.heroWeapon.Get()->transform.localPosition.z, 0.1f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteWalk[Hero::WalkFrame(1, 2)]);
    h.SetMovementSpeed(5);
    h.Update(0.15f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteWalk[Hero::WalkFrame(1, 0)]);
}

TEST_F(HeroViewTest, TheDaughtersSpecialSpinsTheMothersHitsOnItsThirdStepAndTheFathersKeepsTheBeat) {
    struct Case {
        size_t hero;
        int facing;
        float length;  // the attack's seconds: 0.15 s a step up to 0.5 s, 0.1 s a step beyond
        int frame;
        bool mirrored;
    };
    // The daughter's spin: down shows the side row, up the side row mirrored, left the up row and
    // right the down row. The mother keeps her row and shows the second beat. The father's
    // special and his 2-second super-burst show the first beat at that step, like any attack.
    const Case cases[] = {{0, 0, 0.4f, 5, false}, {0, 1, 0.4f, 5, true},  {0, 2, 0.4f, 3, false},
                          {0, 3, 0.4f, 1, false}, {1, 0, 0.4f, 1, false}, {1, 3, 0.4f, 5, true},
                          {2, 0, 0.4f, 0, false}, {2, 3, 0.4f, 4, true},  {2, 1, 2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " facing " + std::to_string(c.facing));
        HeroData& hd = Model(c.hero);
        Hero& h = View(c.hero);
        hd.maxAttackTime = c.length;
        h.SetAttackDirection(c.facing);
        h.OnAttack(c.length, 1);
        h.Update(c.length > 0.5f ? 0.21f : 0.31f);  // into the third step
        EXPECT_EQ(Figure(h), h.tilesHeroSpriteAttack[static_cast<size_t>(c.frame)]);
        EXPECT_EQ(Weapon(h), h.tilesHeroWeaponAttack[static_cast<size_t>(c.frame)]);
        EXPECT_FLOAT_EQ(MirrorOf(h), c.mirrored ? -1 : 1);
        h.Update(c.length);  // the attack ends; a standing hero keeps its facing
        EXPECT_EQ(h.GetDirection(), c.facing);
    }
    // A normal attack of a long animation beats every 0.1 s.
    HeroData& dad = Model(2);
    Hero& h = View(2);
    dad.maxAttackTime = 2;
    h.SetAttackDirection(0);
    h.OnAttack(2, 0);
    h.Update(0.15f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteAttack[1]);
    h.Update(0.1f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteAttack[0]);
}

TEST_F(HeroViewTest, OnTheDroneBothLayersShowTheRideAndTheMarkerFadesOut) {
    Hero& h = View(0);
    Run(h, 0.2f);
    EXPECT_FLOAT_EQ(h.visualSelectedState, 1) << "the selected hero's marker faded in";
    EXPECT_TRUE(h.selectedSprite.Get()->ActiveSelf());
    Run(View(1), 0.02f);
    EXPECT_FALSE(View(1).selectedSprite.Get()->ActiveSelf()) << "followers have none";

    pf->squad->droneTransportEnterMode = true;
    h.Update(0.01f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteTransport[0]);
    EXPECT_EQ(Weapon(h), h.tilesHeroSpriteTransport[0]);
    Run(h, 0.2f);
    EXPECT_FLOAT_EQ(h.visualSelectedState, 0);
    EXPECT_FALSE(h.selectedSprite.Get()->ActiveSelf());
    Model(0).outOfLife = true;
    h.Update(0.01f);
    EXPECT_EQ(Figure(h), h.tilesHeroSpriteTransport[1]);
}

TEST_F(HeroViewTest, TheWarningIconWaitsTwoSecondsBetweenChangesExceptWithinHealthOrEnergy) {
    HeroData& hd = Model(1);
    Hero& h = View(1);
    // Low life, half energy, a cool weapon: the low-health icon, once 2 s have passed.
    hd.life = 30;
    hd.energy = 50;
    Run(h, 1.9f);
    EXPECT_EQ(h.warningState, 0);
    Run(h, 0.2f);
    EXPECT_EQ(h.warningState, 6);
    EXPECT_EQ(IconVariation(h), 5);
    // Below 25 % it turns critical at once.
    hd.life = 20;
    h.Update(0.01f);
    EXPECT_EQ(h.warningState, 1);
    EXPECT_EQ(IconVariation(h), 0);
    // Healthy with a heat of 22: warm after the wait; 30: hot after another.
    hd.life = 100;
    hd.specialAttackHeatValue = 22;
    Run(h, 2.1f);
    EXPECT_EQ(h.warningState, 4);
    hd.specialAttackHeatValue = 30;
    Run(h, 2.1f);
    EXPECT_EQ(h.warningState, 5);
    EXPECT_EQ(IconVariation(h), 4);
    // Energy at 20 %: low energy after the wait; at 8 % nearly empty at once.
    hd.specialAttackHeatValue = 0;
    hd.energy = 20;
    Run(h, 2.1f);
    EXPECT_EQ(h.warningState, 2);
    hd.energy = 8;
    h.Update(0.01f);
    EXPECT_EQ(h.warningState, 3);
    EXPECT_EQ(IconVariation(h), 2);
    // The icon has grown to 0.6, pulsing while the energy warning flashes.
    const engine::SceneObject* icon = h.warningSprite.Get();
    EXPECT_NEAR(icon->transform.localScale.y, 0.6f, 0.05f);
    hd.energyWarning = 0.2f;
    h.Update(0.01f);
    EXPECT_NEAR(icon->transform.localScale.y, 0.6f * 1.5f, 0.05f);
    // Facing right mirrors the figure; the icon undoes it and stays in front.
    h.SetDirection(3);
    h.Update(0.01f);
    EXPECT_LT(icon->transform.localScale.x, 0);
    EXPECT_FLOAT_EQ(icon->transform.localPosition.z, Hero::WARNING_Z_OFFSET);
    // All well again: the icon shrinks away after the wait, keeping its picture.
    hd.energy = 100;
    hd.energyWarning = 0;
    Run(h, 2.1f);
    EXPECT_EQ(h.warningState, 0);
    Run(h, 0.2f);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 0);
    EXPECT_EQ(h.visualWarningState, 3);
}

TEST_F(HeroViewTest, TheReachIndicatorShowsTheAttackAndGrowsToTheWeaponsRangeIn0_3s) {
    HeroData& hd = Model(0);
    Hero& h = View(0);
    EXPECT_FLOAT_EQ(h.attackIndicatorMaxScale, 85 / 21.25f);
    hd.attackAngle = 1.5707964f;  // to the right
    h.OnAttack(0.4f, 1);
    const engine::SceneObject* indicator = h.attackIndicatorSprite.Get();
    const ToggleSpritePrefab* toggle = indicator->GetComponent<ToggleSpritePrefab>();
    EXPECT_EQ(toggle->spriteRenderer->sprite, toggle->sprites[1]) << "the special attack's look";
    EXPECT_FLOAT_EQ(indicator->transform.localRotation, -90) << "turned clockwise to the right";
    Run(h, 0.15f);
    EXPECT_NEAR(indicator->transform.localScale.x, 0.15f * 4, 0.05f);
    EXPECT_FLOAT_EQ(toggle->spriteRenderer->color.a, 1);
    Run(h, 0.1f);
    EXPECT_LT(toggle->spriteRenderer->color.a, 0.6f) << "fading in its last 0.1 s";
    Run(h, 0.1f);
    EXPECT_FLOAT_EQ(indicator->transform.localScale.x, 0);
    EXPECT_FALSE(h.showAttackIndicator);
    hd.attackAngle = 0;
    h.OnAttack(0.3f, 0);
    EXPECT_EQ(toggle->spriteRenderer->sprite, toggle->sprites[0]);
    EXPECT_FLOAT_EQ(indicator->transform.localRotation, 0);
}

TEST_F(HeroViewTest, AHitFlashesRed) {
    Hero& h = View(0);
    h.isHitAnimation = 1;
    h.Update(0.125f);
    const engine::Color c = h.heroSpriteRenderer->color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 0, 1e-5);
    h.Update(0.2f);
    EXPECT_FLOAT_EQ(h.isHitAnimation, 0);
    EXPECT_FLOAT_EQ(h.heroSpriteRenderer->color.g, 1);
}

TEST_F(HeroViewTest, ALevelUpRefillsTheHeroPartWayThroughItsSequence) {
    HeroData& hd = Model(0);
    Hero& h = View(0);
    hd.life = 10;
    hd.energy = 10;
    hd.heroUpgradeData->tmpLevelupFlag = true;
    h.Update(0.01f);
    EXPECT_FALSE(hd.heroUpgradeData->tmpLevelupFlag);
    EXPECT_TRUE(h.levelUpAnimation);
    EXPECT_TRUE(h.levelUpSpriteA.Get()->ActiveSelf());
    EXPECT_NEAR(h.levelUpSpriteA.Get()->transform.localPosition.y, 800, 10) << "it falls from 800";
    Run(h, 0.67f);
    EXPECT_FLOAT_EQ(hd.life, 10);
    Run(h, 0.03f);
    EXPECT_FLOAT_EQ(hd.life, hd.maxLife) << "refilled 0.7 s in";
    EXPECT_FLOAT_EQ(hd.energy, hd.maxEnergy);
    EXPECT_GT(h.heroSpriteRenderer->color.r, 1) << "the figure shines";
    Run(h, 1.1f);
    EXPECT_FALSE(h.levelUpAnimation);
    EXPECT_FALSE(h.levelUpSpriteA.Get()->ActiveSelf());
    EXPECT_FALSE(h.levelUpSpriteB.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(h.heroSpriteRenderer->color.r, 1);
}

}  // namespace
