// The playfield's effects: explosion rings and their sound cool-downs, the look curves, effects
// that follow a unit that goes away, the time freeze; floating numbers; dust, bubbles and splashes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "combat/playfield/BubbleFX.h"
#include "combat/playfield/DustFX.h"
#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/playfield/WaterSplashFX.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroHelper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/MissionTestSupport.h"

namespace {

using combattest::MissionTest;
using FXType = PlayfieldFX::FXType;
using SFX = SoundManager::SFX;

// --- explosions ---

TEST_F(MissionTest, ExplosionRingsSpreadOnTheGroundEllipseEachRingLater) {
    struct Case {
        float r;
        std::vector<int> rings;
    };
    // A ring is added for each full 50 units of radius from 100 on, so 99 leaves only the centre.
    // A radius of 200 gives 4 + 7 + 12 ring effects and the centre, 24 in all.
    const Case cases[] = {{99, {}}, {100, {4}}, {150, {4, 7}}, {200, {4, 7, 12}}, {250, {4, 7, 12, 18}}};
    for (const Case& c : cases) {
        // The list must start empty for each radius, as the total and the index of the centre
        // count from its beginning.
        fx->Dispose();
        fx->AddExplosion(FXType::EXPLOSION, 1000, 800, 20, c.r);
        int total = 1;
        for (int n : c.rings) total += n;
        ASSERT_EQ(static_cast<int>(fx->fxList.size()), total) << "r " << c.r;
        // Ring i lies at distance 50 i + 50 with the vertical radius squashed by 1.44, and starts
        // after (i + 1) x 0.1 s plus up to 0.15 s.
        std::map<int, int> perRing;
        // Index 0 is skipped because the centre is added first; it lies at distance 0 and would
        // come out as ring -1.
        for (size_t k = 1; k < fx->fxList.size(); ++k) {
            const PlayfieldFX& e = *fx->fxList[k];
            // Multiplying by the vertical modifier undoes the squash, so a point on the ellipse is
            // measured as if it lay on a circle.
            const float dx = e.x - 1000, dy = (e.y - 800) * GameManager::RANGE_MOD_Y;
            // The ring comes from the distance: 150 / 50 - 1 = 2. It can't come from the delay,
            // because the spans overlap: ring 0 waits 0.1 to 0.25 s and ring 1 waits 0.2 to 0.35
            // s.
            const int ring = static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy) / 50)) - 1;
            ++perRing[ring];
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 50.0f * static_cast<float>(ring + 1), 0.01f);
            EXPECT_GE(e.delay, 0.1f * static_cast<float>(ring + 1) - 1e-5f);
            EXPECT_LE(e.delay, 0.1f * static_cast<float>(ring + 1) + 0.15f + 1e-5f);
            EXPECT_FLOAT_EQ(e.h, 20);
        }
        // The map yields 0 for a ring that never appeared, so a missing ring fails the comparison.
        // A surplus ring is caught by the total above.
        for (size_t i = 0; i < c.rings.size(); ++i) EXPECT_EQ(perRing[static_cast<int>(i)], c.rings[i]);
        EXPECT_FLOAT_EQ(fx->fxList[0]->delay, 0) << "the centre goes off at once";
    }
}

// The radius of 50 keeps each blast to its centre alone. Played has to forget a sound once it has
// been asked about, since further down it answers true and then false for the same sound with no
// step between.
TEST_F(MissionTest, ExplosionSoundsHaveACoolDownEachAndRunTenTimesSlowerInATimeFreeze) {
    // The cool-downs start at 0 and may start a sound once they are below it.
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_FALSE(Played(SFX::EXPLOSION_PLAYER));
    Step();
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_TRUE(Played(SFX::EXPLOSION_PLAYER));
    StepFor(0.2f);
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_FALSE(Played(SFX::EXPLOSION_PLAYER)) << "0.2 s after the first";
    fx->AddExplosion(FXType::EXPLOSION_AS, 0, 0, 0, 50);
    EXPECT_TRUE(Played(SFX::EXPLOSION_ALIEN)) << "the aliens' sound has its own cool-down";
    // The refused attempt at 0.2 s must not restart the cool-down, or the sound would still be
    // blocked at 0.3 s.
    StepFor(0.1f);
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_TRUE(Played(SFX::EXPLOSION_PLAYER)) << "0.3 s after the first";
    fx->AddExplosion(FXType::TOXIC_EXPLOSION, 0, 0, 0, 50);
    fx->AddExplosion(FXType::HELPER_EXPLOSION, 0, 0, 0, 50);
    EXPECT_FALSE(Played(SFX::EXPLOSION_PLAYER) || Played(SFX::EXPLOSION_ALIEN)) << "other types are silent";
    fx->AddToxicSuicide(0, 0, 0, 300);
    EXPECT_TRUE(Played(SFX::FLESH_SPLASH));

    // The freeze of 10 s outlasts both waits below. They count as 0.1 s and then 0.3 s in total,
    // the same span after which the sound was free again without a freeze.
    pf->SetTimeFreeze(10);
    StepFor(1);
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_FALSE(Played(SFX::EXPLOSION_PLAYER)) << "a second of freeze counts a tenth";
    StepFor(2);
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 50);
    EXPECT_TRUE(Played(SFX::EXPLOSION_PLAYER));
}

// --- looks ---

// The effect that the manager made last.
PlayfieldFX& Last(FXManager* fx) { return *fx->fxList.back(); }

// The samples of a case share one effect and are played in order, so their times must rise. Each
// row gives the size, opacity and sprite index expected at that moment.
TEST_F(MissionTest, EffectsFollowTheCurvesOfTheirGroups) {
    struct Sample {
        // Counted from the start of the effect, not from the sample before.
        float t;  // seconds played
        float scale, alpha;
        int frame;
    };
    struct Case {
        FXType type;
        std::vector<Sample> samples;
    };
    // Below, p is the played fraction of the effect's life. An explosion lasts 0.8 s and has the
    // factor 1.5: at 0.24 s p is 0.3 and the scale 1.5 x 2 x 0.3 = 0.9; at 0.62 s p is 0.775 and
    // the scale 1.5 x (0.5 + 0.775) = 1.9125. At p = 1 the frame stays at 3, though floor(4p)
    // would be 4.
    const Case cases[] = {
        // Grows twice as fast in its first half, frames floor(4p); opacity stays.
        {FXType::EXPLOSION,
         {{0.24f, 0.9f, 1, 1}, {0.44f, 1.575f, 1, 2}, {0.62f, 1.9125f, 1, 3}, {0.8f, 2.25f, 1, 3}}},
        // Fades over its second half.
        {FXType::PLASMA_IMPACT, {{0.18f, 0.6f, 1, 1}, {0.48f, 1.3f, 0.4f, 3}}},
        // Drain runs backwards: it starts at 1.5 x its factor, fully transparent, turns opaque
        // over its first half and shrinks to nothing.
        {FXType::SHOCKWAVE_DRAIN,
         {{0.001f, 1.498f * 2.75f, 0.004f, 0}, {0.4f, 0.4f * 2.75f, 1, 0}, {0.5f, 0, 1, 0}}},
        {FXType::SHOCKWAVE_BASIC,
         {{0.1f, 0.4f * 5.5f, 1, 0}, {0.375f, 1.25f * 5.5f, 0.5f, 0}, {0.5f, 8.25f, 0, 0}}},
        // The egg burst ignores its factor: 1 to 1.4.
        {FXType::EGGSPLOSION, {{0.12f, 1.096f, 1, 1}, {0.5f, 1.4f, 0.2f, 4}}},
        {FXType::DUMMY_BURST_LARGE, {{0.22f, 1.11f * 1.2f, 0.92f, 2}, {0.4f, 1.2f * 1.2f, 0.2f, 3}}},
        // Death splashes: frame floor(5p) - 1, fading in to full over the first fifth.
        {FXType::DEATH_SPLASH_FISH_TALL,
         {{0.04f, 1.05f, 0.5f, 0}, {0.12f, 1.15f, 1, 0}, {0.36f, 1.45f, 0.36f, 3}}},
        {FXType::ENERGY_HEAL, {{0.2f, 0.28f, 0.5f, 0}, {1.8f, 0.92f, 0.4f, 0}}},
    };
    for (const Case& c : cases) {
        fx->Dispose();
        // The last argument is the delay; at 0 the curve starts with the first update.
        fx->AddFX(c.type, 500, 500, 0, 0);
        PlayfieldFX& e = Last(fx);
        EXPECT_FLOAT_EQ(e.fxScale, 0) << "invisible until it plays";
        // In steps of a millisecond, as parts of a curve keep their last value between them.
        int played = 0;
        for (const Sample& s : c.samples) {
            // The counter carries over between samples, so 0.24 s and then 0.44 s mean 240 updates
            // and 200 more. Rounding keeps a product that lands just under a whole number from
            // losing a millisecond.
            for (; played < static_cast<int>(std::lround(s.t * 1000)); ++played) fx->Update(0.001f);
            const std::string at = std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(s.t);
            // The tolerance is smaller than one step of the steep curves: the basic shockwave
            // grows by 2 x 5.5 / 500 = 0.022 in a millisecond of its first half. Being one update
            // early or late therefore shows.
            EXPECT_NEAR(e.fxScale, s.scale, 6e-3f) << at;
            EXPECT_NEAR(e.fxAlpha, s.alpha, 6e-3f) << at;
            EXPECT_EQ(e.fxFrame, s.frame) << at;
        }
    }
}

// The two halves of the curve use strict comparisons on either side of 0.5. A single large step
// lands on the border without passing through the first half, so the scale keeps its starting 0,
// while the frame, floor(4 x 0.5) = 2, is still set.
TEST_F(MissionTest, AtExactlyHalfWayNeitherPartOfAGrowthCurveActs) {
    fx->AddFX(FXType::EXPLOSION, 0, 0, 0, 0);
    PlayfieldFX& e = Last(fx);
    fx->Update(0.4f);  // p = 0.5 exactly
    EXPECT_FLOAT_EQ(e.fxScale, 0);
    EXPECT_EQ(e.fxFrame, 2);
    fx->Update(0.2f);
    // At 0.6 s p is 0.75 and the second half acts: 1.5 x (0.5 + 0.75) = 1.875.
    EXPECT_NEAR(e.fxScale, 1.25f * 1.5f, 1e-5f);
}

TEST_F(MissionTest, TheSpriteShowsTheEffectsSizeOpacityAndFrameAboveItsHeight) {
    // The arguments after the position are height 40, delay 0 and the size factor 2.
    fx->AddFX(FXType::BARREL_BURST, 300, 200, 40, 0, 2);
    PlayfieldFX& e = Last(fx);
    engine::SceneObject& object = e.Object();
    EXPECT_EQ(object.Parent(), pf->mapHolder.Get());
    // The caller's factor goes to the object and the curve's scale to the sprite, so the update of
    // the curve does not overwrite the factor.
    EXPECT_FLOAT_EQ(object.transform.localScale.x, 2);
    fx->Update(0.2f);
    engine::SceneObject* sprite = e.fxSprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->transform.localPosition.y, 40 - 16) << "the burst sits 16 lower";
    EXPECT_NEAR(sprite->transform.localScale.x, 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(object.transform.localPosition.z, PlayfieldManager::GetObjectZOrder(200 - 24));
    ASSERT_EQ(e.fxAnimation.size(), 4u);
    EXPECT_EQ(e.fxSpriteRenderer->sprite, e.fxAnimation[2]);
}

TEST_F(MissionTest, MarkersAndValuesOutsideTheTypesShowNothingAndLeaveAtOnce) {
    // The start and end values only bracket groups of types, and 99 and -3 belong to no type at
    // all. The manager has to accept each of them without a look-up going out of range.
    for (FXType t : {FXType::NONE, FXType::SHOCKWAVE_START, FXType::SHOCKWAVE_END, FXType::DEATH_SPLASH_START,
                     FXType::DEATH_SPLASH_END, static_cast<FXType>(99), static_cast<FXType>(-3)})
        fx->AddFX(t, 0, 0, 0, 0);
    // A real effect that is still waiting is just as invisible as the markers, yet it must survive
    // the same step. Removal therefore can't go by whether something is shown.
    fx->AddFX(FXType::EXPLOSION, 0, 0, 0, 0.5f);
    Step();
    ASSERT_EQ(fx->fxList.size(), 1u);
    EXPECT_EQ(fx->fxList[0]->fxType, FXType::EXPLOSION);
}

TEST_F(MissionTest, DuringATimeFreezeEffectsPlayTenTimesSlower) {
    fx->AddFX(FXType::EXPLOSION, 0, 0, 0, 0);
    // A Ref is kept because the effect is destroyed within this test; it can be asked whether its
    // target still exists, which a plain pointer can't.
    const engine::Ref<PlayfieldFX> slow = fx->fxList.back();
    pf->SetTimeFreeze(5);
    StepFor(0.8f);
    ASSERT_TRUE(slow.IsValid());
    // The timer runs down from 0.8 s, and 0.8 s of freeze takes off a tenth of itself: 0.8 - 0.08
    // = 0.72.
    EXPECT_NEAR(slow->timer, 0.72f, 1e-3f);
    pf->SetTimeFreeze(0);
    // At full speed again, 0.75 s is just more than the 0.72 s left.
    StepFor(0.75f);
    EXPECT_FALSE(slow.IsValid()) << "played and destroyed";
    EXPECT_TRUE(fx->fxList.empty());
}

TEST_F(MissionTest, AnEffectOnAnAlienFollowsItAndStaysWhereItWasWhenTheAlienGoes) {
    Alien* alien = PlaceAlien(AlienData::AlienKind::FLESHY_1, 400, 300);
    // Delay 0 and 32 above the alien's ground position, hence 300 + 32 = 332 below.
    fx->AddFX(FXType::DEATH_SPLASH_FLESH, alien->alienData, 0, 32);
    const engine::Ref<PlayfieldFX> e = fx->fxList.back();
    EXPECT_FLOAT_EQ(e->Object().transform.localPosition.y, 332);
    alien->alienData.x = 450;
    // The alien's own height changes too, to show that it is not added: the splash stays at 332
    // and does not move to 342.
    alien->alienData.h = 10;
    Step();
    EXPECT_FLOAT_EQ(e->x, 450);
    EXPECT_FLOAT_EQ(e->Object().transform.localPosition.y, 332) << "drawn 32 above the ground";

    // Marked for removal: the effect no longer copies the alien.
    alien->alienData.removeMe = true;
    // Moved after the mark on purpose: an effect that still copied the alien would read 470.
    alien->alienData.x = 470;
    Step();
    EXPECT_FLOAT_EQ(e->x, 450);
    // Gone altogether: the effect plays on where it was.
    alien->Object().Destroy();
    Step();
    ASSERT_TRUE(e.IsValid());
    StepFor(0.4f);
    EXPECT_FALSE(e.IsValid());
}

TEST_F(MissionTest, AHealParticleWaitsItsDelayThenRisesAndSwaysOverTheHero) {
    HeroData& hero = sq->squadData[1];
    // The delay is 0.5 s, the particle starts 110 above the hero and its size factor is 1.
    fx->AddFX(FXType::LIFE_HEAL, hero, 0.5f, 110, 1);
    const engine::Ref<PlayfieldFX> e = fx->fxList.back();
    const float x0 = hero.x;
    // Stops 0.05 s short of the delay, which leaves 3 frames of waiting for the count below.
    StepFor(0.45f);
    EXPECT_FLOAT_EQ(e->fxScale, 0) << "hidden while it waits";
    EXPECT_FLOAT_EQ(e->x, x0);
    EXPECT_FLOAT_EQ(e->Object().transform.localPosition.y, hero.y + 110);
    float sway = 0, top = 0;
    int frames = 0;
    // The cap of 200 frames ends the loop if the particle never goes; the frame count then fails
    // instead of the test hanging. The values are read before each step, as the particle may be
    // gone after it.
    while (e.IsValid() && frames < 200) {
        top = e->h;
        sway = std::max(sway, std::abs(e->x - x0));
        EXPECT_LE(std::abs(e->x - x0), 25.001f);
        Step();
        ++frames;
    }
    // At 60 frames a second this is 3 + 120 = 123 frames.
    EXPECT_NEAR(frames, 0.05f * 60 + 120, 2) << "the rest of the delay and 2 s of play";
    EXPECT_GT(sway, 24.9f);
    // The rise in h starts at 0 and is kept apart from the 110 given at creation: 2 s x 75 = 150.
    EXPECT_NEAR(top, 150, 2) << "75 units a second";
}

TEST_F(MissionTest, AHealParticleGoesWithItsHero) {
    HeroData& hero = sq->squadData[0];
    fx->AddFX(FXType::ENERGY_HEAL, hero, 0, 110, 1);
    const engine::Ref<PlayfieldFX> e = fx->fxList.back();
    Step();
    hero.x += 100;
    hero.y -= 20;
    Step();
    // The sway of up to 25 to either side acts on x alone, so x can only be bounded while y must
    // match the hero exactly.
    EXPECT_NEAR(e->x, hero.x, 25.001f);
    EXPECT_FLOAT_EQ(e->y, hero.y);
}

TEST_F(MissionTest, DisposeDestroysEveryEffect) {
    fx->AddExplosion(FXType::EXPLOSION, 0, 0, 0, 200);
    // Copied first, because Dispose empties the list and nothing would be left to ask.
    std::vector<engine::Ref<PlayfieldFX>> all = fx->fxList;
    fx->Dispose();
    EXPECT_TRUE(fx->fxList.empty());
    // Destroyed objects disappear when the frame ends, so the refs are checked only after that.
    engine::Scene::Get().EndFrame();
    for (const auto& e : all) EXPECT_FALSE(e.IsValid());
}

// --- floating numbers ---

struct NumberLook {
    std::string text;
    float r, g, b, size;
};

// A number without a text mesh gives an empty text and size 0, which match no expected row, so the
// test fails without reading through null.
NumberLook Look(const NumberFX& n) {
    const engine::TextMesh* t = n.numberText.Get();
    return {t ? t->text : "", n.r, n.g, n.b, t ? t->fontSize : 0};
}

TEST_F(MissionTest, NumbersAreColouredAndSizedByCritHealEnergyAndDoctorDamage) {
    Alien* alien = PlaceAlien(AlienData::AlienKind::FLESHY_1, 400, 300);
    HeroData& hero = sq->squadData[0];
    // Energy and damage over time are not units of their own but flags on a hero's or an alien's
    // number, which is why their cases in the switch fall through.
    enum class Who { ALIEN, HERO, HERO_ENERGY, ALIEN_DOCTOR, ALIEN_DOT };
    struct Case {
        Who who;
        float amount, crit;
        NumberLook want;
    };
    // A negative amount is a heal and gets a plus sign; fractions are cut, not rounded, so 12.9
    // shows as 12. A crit of 5 has no colour of its own and takes that of 2.5. Doctor damage
    // enlarges either size by 1.2, 22 to 26.4 and 35 to 42.
    const Case cases[] = {
        {Who::HERO, -30.7f, 1, {"+30", 0.98f, 0.675f, 0.72f, 27}},
        {Who::HERO_ENERGY, -30.7f, 1, {"+30", 0.55f, 0.95f, 0.6f, 27}},
        {Who::HERO, 12.9f, 1, {"12", 0.75f, 0.3f, 0.1f, 27}},
        {Who::HERO, 12.9f, 2, {"12", 0.75f, 0.3f, 0.1f, 35}},
        {Who::ALIEN, 1234.5f, 1, {"1,234", 1, 1, 1, 22}},
        {Who::ALIEN, 80, 2.5f, {"80", 1, 1, 0.6f, 35}},
        {Who::ALIEN, 80, 3, {"80", 1, 0.8f, 0.5f, 35}},
        {Who::ALIEN, 80, 4, {"80", 1, 0.6f, 0.4f, 35}},
        {Who::ALIEN, 80, 5, {"80", 1, 1, 0.6f, 35}},
        {Who::ALIEN_DOCTOR, 80, 1, {"80", 1, 0.7f, 0.5f, 22 * 1.2f}},
        {Who::ALIEN_DOCTOR, 80, 2, {"80", 1, 0.6f, 0.4f, 35 * 1.2f}},
        {Who::ALIEN_DOT, 9.9f, 1, {"9", 1, 1, 1, 22 * 0.95f}},
    };
    for (const Case& c : cases) {
        NumberFX* n = NumberFX::Make();
        ASSERT_NE(n, nullptr);
        switch (c.who) {
            case Who::HERO_ENERGY:
                // The flag is set before the number is filled in, since the look is compared
                // straight afterwards with no update between.
                n->SetIsEnergy();
                [[fallthrough]];
            case Who::HERO:
                n->CreateDamageNumber(hero, c.amount, c.crit);
                break;
            case Who::ALIEN_DOT:
                n->SetIsDOT();
                [[fallthrough]];
            case Who::ALIEN:
                n->CreateDamageNumber(alien->alienData, c.amount, c.crit, false);
                break;
            case Who::ALIEN_DOCTOR:
                n->CreateDamageNumber(alien->alienData, c.amount, c.crit, true);
                break;
        }
        const NumberLook got = Look(*n);
        const std::string at = c.want.text + " crit " + std::to_string(c.crit);
        EXPECT_EQ(got.text, c.want.text) << at;
        EXPECT_FLOAT_EQ(got.r, c.want.r) << at;
        EXPECT_FLOAT_EQ(got.g, c.want.g) << at;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << at;
        EXPECT_NEAR(got.size, c.want.size, 1e-4f) << at;
        EXPECT_EQ(n->Object().Parent(), pf->mapHolder.Get());
        n->Object().Destroy();
    }
    // Lets a frame pass so that the numbers destroyed in the loop are gone before the test ends.
    Step();
}

TEST_F(MissionTest, ANumberFadesInRisesFadesOutAndDestroysItselfAtItsOwnPace) {
    Alien* alien = PlaceAlien(AlienData::AlienKind::FLESHY_1, 400, 300);
    alien->heightFactor = 1.2f;
    NumberFX* made = NumberFX::Make();
    made->SetIsDOT();
    made->CreateDamageNumber(alien->alienData, 40, 1, false);
    // The number destroys itself at the end of this test, so it is watched through a Ref from here
    // on.
    const engine::Ref<NumberFX> n(made);
    EXPECT_FLOAT_EQ(n->numberH, 150);
    EXPECT_FLOAT_EQ(n->numberText->color.a, 0) << "hidden until its first frame";

    // A time freeze does not slow numbers.
    pf->SetTimeFreeze(10);
    // A number slowed like the effects would have risen only 2.5 by now instead of 25.
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(n->numberShowAlpha, 1);
    EXPECT_NEAR(n->numberH, 150 + 25, 0.01f) << "an alien's number rises 100 a second";
    EXPECT_FLOAT_EQ(n->numberText->color.a, 1);
    EXPECT_EQ(n->numberText->outlineColor, (engine::Color{0.5f, 0.25f, 0, 1}))
        << "ticks have a brown outline";
    EXPECT_FLOAT_EQ(n->numberScale, std::min(0.25f + 0.25f, 1.0f));

    // The confirm dialog freezes it.
    gm.showMenuConfirm = true;
    // This second must count for nothing: neither the height nor, as the times below rely on, the
    // age may move.
    StepFor(1);
    EXPECT_NEAR(n->numberH, 175, 0.01f);
    gm.showMenuConfirm = false;

    // 0.25 s before the dialog and 1.45 s after it make 1.7 s of age, just short of the 1.75 s at
    // which fading out begins.
    StepFor(1.45f);
    ASSERT_TRUE(n.IsValid());
    EXPECT_FLOAT_EQ(n->numberShowAlpha, 1) << "still shown at 1.7 s";
    float shown = 1.7f;
    // The limit of 5 s keeps a number that never goes from looping forever.
    while (n.IsValid() && shown < 5) {
        Step();
        shown += kDt;
    }
    EXPECT_NEAR(shown, 2.25f, 0.04f) << "gone half a second after 1.75 s";
}

TEST_F(MissionTest, ANumberDriftsToItsTargetOffsetInALittleUnderASecond) {
    NumberFX* made = NumberFX::Make();
    made->CreateDamageNumber(sq->squadData[0], 5, 1);
    made->SetXTargetOffset(60);
    const engine::Ref<NumberFX> n(made);
    Step();
    EXPECT_NEAR(n->xOffset, 110 * kDt, 0.5f) << "110 a second at the start";
    float reached = 0;
    // One step has been made above, so counting starts at 2 and i is the number of steps so far.
    // The loop ends once the target is reached; if it never is, reached stays 0 and the lower
    // bound fails.
    for (int i = 2; i <= 120 && reached == 0; ++i) {
        Step();
        if (n->xOffset >= 60) reached = static_cast<float>(i) * kDt;
    }
    // At a steady 110 a second, 60 units would take 0.55 s. Needing more than 0.7 s shows that the
    // drift slows down on its way.
    EXPECT_GT(reached, 0.7f);
    EXPECT_LT(reached, 1.0f);
    EXPECT_FLOAT_EQ(n->xOffset, 60) << "never past the target";
}

TEST_F(MissionTest, NumbersFollowTheirUnitUntilItsViewGoesThenStay) {
    HeroData& hero = sq->squadData[2];
    NumberFX* overHero = NumberFX::Make();
    overHero->CreateDamageNumber(hero, 3, 1);
    const engine::Ref<NumberFX> heroNumber(overHero);
    hero.x += 40;
    Step();
    // Only the ground position is copied; the rise is kept in numberH, so x must equal the hero's
    // exactly.
    EXPECT_FLOAT_EQ(heroNumber->x, hero.x);

    // A helper whose time is up leaves the playfield's list (and its data) in the playfield's
    // step, before the numbers run.
    auto hhd = std::make_unique<HeroHelperData>();
    hhd->Create(CraftingData(), 900, 700);
    pf->CreateHeroHelper(std::move(hhd));
    // The playfield owns the data after the move above. This pointer is good only until the update
    // that removes the helper, and must not be used after it.
    HeroHelperData* helper = pf->heroHelperData.back().get();
    NumberFX* overHelper = NumberFX::Make();
    overHelper->CreateDamageNumber(*helper, 3, 1);
    const engine::Ref<NumberFX> helperNumber(overHelper);
    Step();
    helper->removeMe = true;
    // The playfield is updated by itself first, so the helper's data is already freed when the
    // numbers run in the following step. A number still holding on to it would read dead memory;
    // it has to keep the last x, 900.
    pf->Update(kDt);
    Step();
    ASSERT_TRUE(helperNumber.IsValid());
    EXPECT_FLOAT_EQ(helperNumber->x, 900);

    Alien* alien = PlaceAlien(AlienData::AlienKind::FISHY_1, 100, 200);
    NumberFX* overAlien = NumberFX::Make();
    overAlien->CreateDamageNumber(alien->alienData, 3, 1, false);
    const engine::Ref<NumberFX> alienNumber(overAlien);
    alien->alienData.y = 250;
    Step();
    EXPECT_FLOAT_EQ(alienNumber->y, 250);
    // The alien takes its data with it, so the 250 checked below can only come from the number's
    // own copy.
    alien->Object().Destroy();
    Step();
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(alienNumber->y, 250);
    // With the 0.5 s before it this passes the 2.25 s that an ordinary number lives, also for the
    // alien's, the youngest of the three.
    StepFor(2);
    EXPECT_FALSE(alienNumber.IsValid() || helperNumber.IsValid() || heroNumber.IsValid());
}

TEST_F(MissionTest, TheHerosNoticesPlayTheirSoundsAndTheLevelUpLastsLonger) {
    HeroData& hero = sq->squadData[0];
    NumberFX* made = NumberFX::Make();
    made->CreateLevelUp(hero);
    const engine::Ref<NumberFX> levelUp(made);
    // The sound belongs to the creation and not to the first update: no step has run yet.
    EXPECT_TRUE(Played(SFX::LEVEL_UP));
    EXPECT_EQ(levelUp->numberText->text, "LEVEL_UP");
    EXPECT_FLOAT_EQ(levelUp->numberText->fontSize, 38);
    made = NumberFX::Make();
    made->CreateOutOfEnergy(hero);
    const engine::Ref<NumberFX> outOfEnergy(made);
    EXPECT_TRUE(Played(SFX::ALERT));
    EXPECT_FLOAT_EQ(outOfEnergy->numberH, 200);
    EXPECT_FLOAT_EQ(outOfEnergy->numberText->fontSize, 25);

    StepFor(1);
    // The level-up starts at 115 and rises 50 a second, the energy notice starts at 200 and rises
    // 40.
    EXPECT_NEAR(levelUp->numberH, 115 + 50, 0.01f);
    EXPECT_NEAR(outOfEnergy->numberH, 240, 0.01f);
    EXPECT_EQ(outOfEnergy->numberText->color, (engine::Color{0.75f, 0.25f, 0.5f, 1}));
    // The colour pulses with the number's own clock, so the expected value is worked out from its
    // current status. Red swings between 0.8 and 1, green between 0.65 and 0.85, blue between 0.3
    // and 0.7.
    const float s = std::sin(10 * levelUp->numberShowStatus);
    EXPECT_EQ(levelUp->numberText->color,
              (engine::Color{0.9f + 0.1f * s, 0.75f - 0.1f * s, 0.5f + 0.2f * s, 1}));
    // 2.3 s in all: past the life of the energy notice but not of the level-up. The next wait
    // brings it to 3.5 s, past both.
    StepFor(1.3f);
    EXPECT_FALSE(outOfEnergy.IsValid());
    EXPECT_TRUE(levelUp.IsValid());
    StepFor(1.2f);
    EXPECT_FALSE(levelUp.IsValid()) << "about 2.9 s plus half a second";
}

// --- dust, bubbles, splashes ---

template <class T>
T* MakeEffect(const std::string& path) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    // Null when the prefab or the component is missing.
    return object ? object->GetComponent<T>() : nullptr;
}

float SpriteAlpha(engine::ObjectHandle h) {
    // The handle may be dead and the renderer absent. Both give -1, which is no opacity, so a
    // comparison fails instead of crashing.
    const auto* r = h.Get() ? h.Get()->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->color.a : -1;
}

TEST_F(MissionTest, ADronePuffRisesGrowsAndFadesOverItsLife) {
    DustFX* d = MakeEffect<DustFX>(PrefabFactory::DUST_FX);
    ASSERT_NE(d, nullptr);
    d->Create(DustFX::DustStyle::DRONE, 3, 4, 10);
    EXPECT_EQ(d->speed, DustFX::SPEED_DRONE);
    EXPECT_FLOAT_EQ(d->maxTimer, 1.0f);
    EXPECT_GE(d->maxSize, 0.75f);
    EXPECT_LE(d->maxSize, 1.0f);
    struct Sample {
        // Here dt is the step from the sample before, and the ages add up to 0.1, 0.2, 0.35, 0.75
        // and 1 s.
        float dt, opacity;
        bool removed;
    };
    // Fractions 0.1, 0.2 (fading in), 0.35 (keeps the last opacity), 0.75 (fading out), 1.
    const Sample samples[] = {{0.1f, 0.4f, false},
                              {0.1f, 0.8f, false},
                              {0.15f, 0.8f, false},
                              {0.4f, 0.5f, false},
                              {0.25f, 0.0f, true}};
    float age = 0;
    for (const Sample& s : samples) {
        d->Update(s.dt);
        age += s.dt;
        EXPECT_NEAR(d->fxOpacity, s.opacity, 1e-5f) << "age " << age;
        EXPECT_NEAR(SpriteAlpha(d->fxSprite), s.opacity, 1e-5f) << "age " << age;
        EXPECT_NEAR(d->fxScale, d->maxSize * std::min(age, 1.0f), 1e-5f) << "age " << age;
        EXPECT_NEAR(d->h, 10 + DustFX::SPEED_DRONE * age, 1e-3f) << "age " << age;
        // The sprite sits at the ground y of 4 plus the height, which itself started at 10.
        EXPECT_NEAR(d->fxSprite->transform.localPosition.y, 4 + d->h, 1e-3f);
        EXPECT_EQ(d->removeMe, s.removed) << "age " << age;
    }
    // Removal is only a mark on the effect: the sprite still exists after the last sample.
    ASSERT_TRUE(d->fxSprite.IsValid());
    EXPECT_NE(d->fxSprite->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);

    DustFX* smoke = MakeEffect<DustFX>(PrefabFactory::DUST_FX);
    smoke->Create(DustFX::DustStyle::BUILDING, 0, 0, 0);
    EXPECT_EQ(smoke->speed, DustFX::SPEED_BUILDING);
    smoke->Update(1.4f);
    EXPECT_FALSE(smoke->removeMe);
    // Building smoke lives 1.5 s, half as long again as a drone's puff, and 1.4 s must not be
    // enough. Its height of 52.5 means 35 units a second.
    smoke->Update(0.1f);
    EXPECT_TRUE(smoke->removeMe);
    EXPECT_NEAR(smoke->h, 52.5f, 1e-3f);
    EXPECT_NE(smoke->fxSprite->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
}

TEST_F(MissionTest, SwampGasDamageFollowsTheDifficultyLine) {
    // Up to 150 each point of difficulty adds 0.75: 10 + 0.75 x 100 = 85. From 150 to 200 it adds
    // 0.5: 122.5 + 0.5 x 30 = 137.5. Beyond 200 it flattens further, as 240 brings only 10 more
    // where 0.5 a point would bring 20.
    const std::pair<int, float> cases[] = {{0, 10},       {100, 85},     {149, 121.75f}, {150, 122.5f},
                                           {180, 137.5f}, {200, 147.5f}, {240, 157.5f}};
    for (const auto& [c, damage] : cases) EXPECT_NEAR(BubbleFX::GetSwampGasDamage(c), damage, 1e-3f) << c;
}

// The sprite a bubble shows, as an index into its sheet; -1 for none of them.
int BubbleFrame(const BubbleFX& b) {
    // The bubble must still have its sprite and renderer; neither is checked here.
    const auto* r = b.fxSprite.Get()->GetComponent<engine::SpriteRenderer>();
    for (size_t i = 0; i < b.bubbleAnimation.size(); ++i)
        if (r->sprite == b.bubbleAnimation[i]) return static_cast<int>(i);
    return -1;
}

TEST_F(MissionTest, AToxicBubbleReleasesItsGasOnceAtFourPointSixSeconds) {
    PlayerData& pd = *gm.playerData;
    // The gas takes its damage from the base difficulty of the current level, so area and stage
    // are set before the bubble runs.
    pd.currentLevelArea = 7;
    pd.currentLevelStage = 4;
    BubbleFX* b = MakeEffect<BubbleFX>(PrefabFactory::BUBBLE_FX);
    b->Create(100, 100, true);
    ASSERT_EQ(b->bubbleAnimation.size(), 4u);
    EXPECT_FLOAT_EQ(b->maxSize, 1);
    EXPECT_EQ(BubbleFrame(*b), 0);
    // Steps of 1/64 s add up without rounding.
    constexpr float dt = 1.0f / 64;
    std::vector<std::pair<float, int>> frames;
    float releasedAt = -1;
    // 320 steps of 1/64 s are exactly the 5 s that a toxic bubble lives.
    for (int i = 1; i <= 320; ++i) {
        b->Update(dt);
        const float t = static_cast<float>(i) * dt;
        if (b->explosionTriggered && releasedAt < 0) releasedAt = t;
        // Only changes are recorded, each with the time of its first step, so four entries mean
        // that the sprites ran through once without going back.
        if (frames.empty() || frames.back().second != BubbleFrame(*b))
            frames.emplace_back(t, BubbleFrame(*b));
    }
    EXPECT_NEAR(releasedAt, 4.6f, dt);
    EXPECT_FLOAT_EQ(b->gasDamage, BubbleFX::GetSwampGasDamage(gm.levelDataManager->GetBaseDifficulty(7, 4)));
    EXPECT_TRUE(b->removeMe);
    // Bursting over its last 0.3 s: the second, third and fourth sprites.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_NEAR(frames[1].first, 4.7f, dt);
    EXPECT_NEAR(frames[2].first, 4.8f, dt);
    EXPECT_NEAR(frames[3].first, 4.9f, dt);
    EXPECT_EQ(frames[3].second, 3);

    BubbleFX* plain = MakeEffect<BubbleFX>(PrefabFactory::BUBBLE_FX);
    plain->Create(100, 100, false);
    EXPECT_GE(plain->maxSize, 0.5f);
    EXPECT_LE(plain->maxSize, 0.75f);
    int highest = 0;
    // 160 steps are 2.5 s, enough for an ordinary bubble to finish.
    for (int i = 0; i < 160; ++i) {
        plain->Update(dt);
        highest = std::max(highest, BubbleFrame(*plain));
    }
    EXPECT_EQ(highest, 2) << "an ordinary bubble never shows its fourth sprite";
    EXPECT_TRUE(plain->removeMe);
    EXPECT_FALSE(plain->explosionTriggered);
}

TEST_F(MissionTest, ASplashIsFullyOpaqueFromAFifthToThreeQuartersOfItsSecond) {
    WaterSplashFX* s = MakeEffect<WaterSplashFX>(PrefabFactory::WATER_SPLASH_FX);
    s->Create(10, 10);
    constexpr float dt = 1.0f / 64;
    for (int i = 1; i <= 64; ++i) {
        s->Update(dt);
        const float t = static_cast<float>(i) * dt;
        // The steps at 13/64 and 48/64 s lie on the two borders, 0.2 and 0.75, and fall into
        // neither span, so they are not judged. The nearest ones that are judged, 12/64, 14/64,
        // 47/64 and 49/64, lie clearly on one side.
        const bool opaque = t > 0.205f && t < 0.745f;
        const bool fading = t < 0.195f || t > 0.755f;
        if (opaque || fading) {
            EXPECT_EQ(SpriteAlpha(s->fxSprite) == 1, opaque) << t;
        }
        // Only the 64th step passes 0.995, as 63/64 is 0.984; the mark must not come a step early.
        EXPECT_EQ(s->removeMe, t > 0.995f) << t;
    }
    EXPECT_NEAR(s->fxSprite->transform.localScale.x, s->maxSize, 1e-5f);
}

}  // namespace
