// The hero panels and the controls' looks: numbers that step toward the heroes' values, the
// experience bar across a level-up, the gauges' masks and frame cycles, the selection as the panels
// and the stick show it, the two attack buttons' looks, the helper's count, and the fade of every
// control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/ControlRules.h"
#include "combat/units/WeaponData.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "state/HeroUpgradeData.h"
#include "tests/combat/ControlsTestSupport.h"

namespace combattest {
namespace {

using SAS = PlayfieldManager::SpecialAttackState;

// Resolves the handle anew on each call and gives null when the object is gone or carries no
// sprite renderer. Callers dereference the result directly, so a part that may be absent has to be
// checked with IsValid first.
engine::SpriteRenderer* Renderer(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}
engine::TextMesh* Text(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<engine::TextMesh>() : nullptr;
}

// The panels build the ulti and helper parts from what a hero carries when the mission starts.
// Equipment therefore has to be written to the upgrade record before Start; changing it later
// would leave the gauge handles invalid.
class PanelsTest : public ControlsTest {
protected:
    // The daughter with a weapon that has an ulti and with a medipack, before the mission starts.
    void EquipDaughter() {
        HeroUpgradeData* up = gm->playerData->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER);
        ASSERT_NE(up, nullptr);
        // Takes the first listed weapon of hers that has an ulti, whatever its id, so the test
        // does not depend on a particular weapon. With no match the old selection stays, and the
        // hasUlti assertion in the gauge test then stops it.
        for (const WeaponData& w : gm->weaponManager->weaponList)
            if (w.user == HeroData::HeroID::DAUGHTER && w.ulti != WeaponData::Ulti::NONE) {
                up->weaponSelectedID = w.uniqueID;
                break;
            }
        up->heroHelperSelectedID = Item(CraftingData::CraftingType::HELPER_MEDIPACK, 1).uniqueID;
    }
};

// A shown number moves by a step that grows with the gap: a gap of 60 or 42 moves it by 3, a gap
// of 39 by 2, and a gap of 1 by 1. That is why 100 toward 40 goes 82, 79, 77. Rising mirrors
// falling, and a negative goal stops at 0, as 3 toward -5 shows.
TEST(ControlRules, ShownNumbersStepTowardTheirValue) {
    struct Case {
        int from, to;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {100, 40, {97, 94, 91, 88, 85, 82, 79, 77, 75}},
        {40, 100, {43, 46, 49, 52, 55, 58, 61, 63, 65}},
        {10, 9, {9, 9}},
        {3, -5, {2, 1, 0, 0}},
        {7, 7, {7}},
    };
    for (const Case& c : cases) {
        int shown = c.from;
        std::vector<int> seen;
        // The result is fed back in as the next starting value, as the panels do from frame to
        // frame, so a wrong step shifts all later entries and shows in the compared list.
        for (size_t i = 0; i < c.steps.size(); ++i)
            seen.push_back(shown = ControlRules::StepShownValue(shown, c.to));
        EXPECT_EQ(seen, c.steps) << c.from << " to " << c.to;
    }
}

TEST(ControlRules, ExperienceFillsTowardItsShareAndEmptiesAfterALevelUp) {
    struct Case {
        int from, to;
        std::vector<int> steps;
    };
    // Each step is a tenth of the gap rounded up: from 0 toward 500 the gaps 500, 450 and 405 give
    // 50, 45 and 41. Rounding up is what lets 299 reach 300. A goal below the shown value, 800 to
    // 300, drops to 0 first and then climbs 30, 27, 25.
    const Case cases[] = {
        {0, 500, {50, 95, 136, 173, 206}},
        {800, 300, {0, 30, 57, 82}},
        {299, 300, {300, 300}},
    };
    for (const Case& c : cases) {
        int shown = c.from;
        std::vector<int> seen;
        for (size_t i = 0; i < c.steps.size(); ++i)
            seen.push_back(shown = ControlRules::StepShownExperience(shown, c.to));
        EXPECT_EQ(seen, c.steps) << c.from << " to " << c.to;
    }
    // The share is in thousandths, cut to a whole number, so 1 of 3 is 333. A maximum of 0 gives 0
    // instead of a division by zero, and negative experience also counts as 0.
    EXPECT_EQ(ControlRules::ExperienceShare(250, 1000), 250);
    EXPECT_EQ(ControlRules::ExperienceShare(1, 3), 333);
    EXPECT_EQ(ControlRules::ExperienceShare(5, 0), 0);
    EXPECT_EQ(ControlRules::ExperienceShare(-5, 10), 0);
}

TEST(ControlRules, FullGaugesCycleThreeFramesAndPressesPulse) {
    struct Case {
        float perc, t, period;
        int frame;
    };
    // Frame 0 means not full, even at 0.99. Once full, the frame is the number of whole periods
    // passed, modulo 3, plus 1: 0.25 s at 0.1 s is two periods, hence frame 3, and 0.31 s is
    // three, hence frame 1 again. A time right on a border belongs to the later frame.
    const Case frames[] = {{0.99f, 0.35f, 0.1f, 0}, {1, 0, 0.1f, 1},     {1, 0.1f, 0.1f, 2},
                           {1, 0.25f, 0.1f, 3},     {1, 0.31f, 0.1f, 1}, {1, 0.19f, 0.2f, 1},
                           {1, 0.2f, 0.2f, 2},      {1, 0.45f, 0.2f, 3}, {1, 0.65f, 0.2f, 1},
                           {0, 0.65f, 0.2f, 0}};
    for (const Case& c : frames)
        EXPECT_EQ(ControlRules::GaugeFrame(c.perc, c.t, c.period), c.frame) << c.perc << " at " << c.t;
    // Time left of a 0.3 s pulse and the size factor.
    const float pulse[][2] = {{0.3f, 1}, {0.25f, 1.05f}, {0.15f, 1.15f}, {0.1f, 1.1f}, {0, 1}};
    // The factor rises for the first half of the pulse and falls for the second: 1 plus the
    // smaller of the time passed and the time left. With 0.25 s left 0.05 s have passed, giving
    // 1.05; with 0.1 s left it is 1.1. Both ends give 1, so the size does not jump.
    for (const auto& p : pulse) EXPECT_NEAR(ControlRules::PulseFactor(p[0]), p[1], 1e-5) << p[0];
    const float alpha[][2] = {{0, 0}, {1, 1}, {0.5f, 128 / 255.0f}, {2, 1}, {-1, 0}, {0.1f, 26 / 255.0f}};
    // Text alpha is clamped to 0..1 and rounded to steps of 1/255, unlike the sprites' alpha: 0.5
    // becomes 127.5 steps, rounded to 128. Comparisons with a text's colour must go through
    // TextAlpha for this reason.
    for (const auto& a : alpha) EXPECT_FLOAT_EQ(ControlRules::TextAlpha(a[0]), a[1]) << a[0];
}

TEST_F(PanelsTest, ALosingHeroShowsHisLifeStepByStepAndTheBarFollows) {
    Squad& sq = Start();
    HeroData& kid = sq.squadData[0];
    ASSERT_FLOAT_EQ(kid.life, 100);
    EXPECT_EQ(pf->visualLife[0], 100);
    // The fraction is cut off, so the goal is 40 and the gap 60, which makes the first three steps
    // 3 each. The hero's own life jumps at once; the shown copy lags behind.
    kid.life = 40.5f;
    const int shown[] = {97, 94, 91};
    for (int v : shown) {
        Frame();
        EXPECT_EQ(pf->visualLife[0], v);
        EXPECT_EQ(Text(pf->vSquadLifeText[0])->text, std::to_string(v));
    }
    // The bar shows the value shown before this frame's step.
    EXPECT_NEAR(pf->vSquadLifeBarInner[0]->transform.localScale.x, 152 * 94 / (100 * 32.0f), 1e-4);
    // Scales are sizes divided by 32, the unscaled size of the bar's sprite. The full bar is 152
    // by 28, so at 94 of 100 life it is 142.88 wide, a scale of 4.465. The text already reads 91
    // at this point.
    EXPECT_NEAR(pf->vSquadLifeBarInner[0]->transform.localScale.y, 28 / 32.0f, 1e-6);
    // Down to the life, which slowly regenerates meanwhile.
    Frames(120);
    // Compared with the hero's current life rather than with 40, since regeneration moves the goal
    // during these two seconds.
    EXPECT_EQ(pf->visualLife[0], static_cast<int>(kid.life));
    EXPECT_EQ(Text(pf->vSquadLifeText[0])->text, std::to_string(static_cast<int>(kid.life)));
}

TEST_F(PanelsTest, AfterALevelUpTheExperienceBarEmptiesAndRefills) {
    Squad& sq = Start();
    HeroUpgradeData* up = sq.squadData[1].heroUpgradeData;
    ASSERT_NE(up, nullptr);
    // 800 of 1000 is a share of 800 thousandths. Sixty frames are enough to get there, because the
    // gap loses at least a tenth, and at least one point, per frame.
    up->levelXp = 800;
    up->levelXpMax = 1000;
    Frames(60);
    EXPECT_EQ(pf->visualMicroXPPerc[1], 800);
    // The next level: 100 of 2000.
    up->levelXp = 100;
    // The share falls from 800 to 50, and this drop alone is what the bar takes for a level-up.
    // The first frame therefore empties it, and the second adds a tenth of the gap of 50, which is
    // 5.
    up->levelXpMax = 2000;
    Frame();
    EXPECT_EQ(pf->visualMicroXPPerc[1], 0);
    Frame();
    EXPECT_EQ(pf->visualMicroXPPerc[1], 5);
    Frames(60);
    EXPECT_EQ(pf->visualMicroXPPerc[1], 50);
    // The share of 50 thousandths is 0.05 of a full width of 188, again over the 32-unit sprite:
    // 9.4 units, or a scale of about 0.294.
    EXPECT_NEAR(pf->vSquadXPBarInner[1]->transform.localScale.x, 0.05f * 188 / 32, 1e-4);
}

// Follows one hero's two gauges through a whole cycle: partly charged, full, used. The order
// matters, as the use at the end needs the full charge set in the middle.
TEST_F(PanelsTest, GaugesMaskTheirEmptyPartAndCycleWhenFull) {
    EquipDaughter();
    Squad& sq = Start();
    HeroData& kid = sq.squadData[0];
    ASSERT_TRUE(kid.hasUlti);
    ASSERT_TRUE(kid.hasHelper);
    ASSERT_TRUE(pf->vSquadUltiSprite[0].IsValid());
    ASSERT_TRUE(pf->vSquadHelperBG[0].IsValid());
    EXPECT_FALSE(pf->vSquadUltiSprite[1].IsValid()) << "the mother's weapon has no ulti";
    EXPECT_FALSE(pf->vSquadHelperBG[1].IsValid()) << "nor a helper";
    // The fill is drawn where the mask does not cover it. The mask thus stands for the missing
    // charge: it shrinks as the gauge fills, and the fill sprite itself keeps its size.
    EXPECT_EQ(Renderer(pf->vSquadUltiSprite[0])->maskInteraction,
              engine::MaskInteraction::VISIBLE_OUTSIDE_MASK);
    EXPECT_EQ(Renderer(pf->vSquadHelperFill[0])->maskInteraction,
              engine::MaskInteraction::VISIBLE_OUTSIDE_MASK);

    // A quarter charged: the masks cover the upper three quarters.
    kid.ultiStatus = 0.25f * kid.ultiMaxStatus;
    kid.helperStatus = 0.25f * kid.helperMaxStatus;
    Frame();
    const engine::Transform& ultiMask = pf->vSquadUltiMask[0]->transform;
    EXPECT_NEAR(ultiMask.localScale.y, 0.75f * 88 / 32, 1e-3);
    // The gauge is 88 high around y 3, so its bottom is at -41. A quarter of charge is 22, which
    // puts the lower edge of the mask at -19; with its height of 66 it ends at 47, the top of the
    // gauge.
    EXPECT_NEAR(ultiMask.localPosition.y, 3 - 44 + 22, 0.1f);
    EXPECT_FLOAT_EQ(ultiMask.localPosition.x, 13);
    const engine::Transform& helperMask = pf->vSquadHelperMask[0]->transform;
    EXPECT_NEAR(helperMask.localScale.y, 0.75f * 160 / 32, 2e-2);
    // The same sum for the helper, 160 high around 0: bottom -80 plus 40 of charge gives -40, and
    // a mask of 120 reaches up to 80.
    EXPECT_NEAR(helperMask.localPosition.y, -80 + 40, 0.5f);
    EXPECT_EQ(pf->visualUltiReady[0], 0);

    // Full: the ulti gauge shows its three ready frames, one every 0.1 s; the helper's every 0.2 s.
    kid.ultiStatus = kid.ultiMaxStatus;
    kid.helperStatus = kid.helperMaxStatus;
    // The loop below indexes these lists with the frame number less one, so their sizes are
    // asserted first.
    ASSERT_EQ(pf->ultiReadySprites.size(), 3u);
    ASSERT_EQ(pf->helperReadySprites.size(), 3u);
    std::vector<int> ultiFrames, helperFrames;
    for (int f = 0; f < 48; ++f) {
        Frame();
        const int u = pf->visualUltiReady[0], h = pf->visualHelperReady[0];
        // Ready frames count from 1 and the sprites from 0. A frame of 0, the look of a gauge that
        // is not full, would turn into a huge index here, so both gauges have to stay full through
        // the loop.
        EXPECT_EQ(Renderer(pf->vSquadUltiSprite[0])->sprite,
                  pf->ultiReadySprites[static_cast<size_t>(u - 1)]);
        EXPECT_EQ(Renderer(pf->vSquadHelperFill[0])->sprite,
                  pf->helperReadySprites[static_cast<size_t>(h - 1)]);
        // Notes a frame number only when it changes, which turns 48 drawn frames into the sequence
        // of gauge frames, independent of how long each was held.
        if (ultiFrames.empty() || ultiFrames.back() != u) ultiFrames.push_back(u);
        if (helperFrames.empty() || helperFrames.back() != h) helperFrames.push_back(h);
    }
    // 0.8 s of frames: eight ulti frames and four helper frames, in turn.
    ASSERT_GE(ultiFrames.size(), 8u);
    // The successor of a frame is itself modulo 3 plus 1: 1 goes to 2, 2 to 3, and 3 back to 1.
    // The sequence may start anywhere in the cycle, since the clock was already running.
    for (size_t i = 1; i < ultiFrames.size(); ++i) EXPECT_EQ(ultiFrames[i], ultiFrames[i - 1] % 3 + 1);
    ASSERT_GE(helperFrames.size(), 4u);
    // 0.8 s hold four periods of 0.2 s; a fifth frame appears when the loop starts in the middle
    // of one.
    ASSERT_LE(helperFrames.size(), 5u);
    for (size_t i = 1; i < helperFrames.size(); ++i) EXPECT_EQ(helperFrames[i], helperFrames[i - 1] % 3 + 1);

    // Used: the count follows; spent and back to frame 0.
    EXPECT_EQ(Text(pf->vSquadHelperNumber[0])->text, std::to_string(kid.helperCount));
    const int before = kid.helperCount;
    EXPECT_TRUE(pf->TryUseHelper(0));
    EXPECT_EQ(kid.helperCount, before - 1);
    // No frame has run since the use, so TryUseHelper has to refresh the number itself.
    EXPECT_EQ(Text(pf->vSquadHelperNumber[0])->text, std::to_string(before - 1));
    EXPECT_FALSE(pf->TryUseHelper(0)) << "not charged again";
    EXPECT_FALSE(pf->TryUseHelper(1)) << "the mother carries no helper";
    // A position outside the squad is refused and must not be used as an index.
    EXPECT_FALSE(pf->TryUseHelper(7));
    // The gauge's look follows the spent charge only with the next frame's update, unlike the
    // count.
    Frame();
    EXPECT_EQ(pf->visualHelperReady[0], 0);
}

TEST_F(PanelsTest, TheSelectionShowsOnThePanelsTheGaugesAndTheStick) {
    EquipDaughter();
    Squad& sq = Start();
    struct Case {
        int select;
        int knob;  // HeroID
    };
    // Starts away from the daughter so that the first case is a real change, and ends on her
    // because the check after the loop expects position 0 to survive an invalid selection. The
    // knob follows the hero's id, not the position: position 2 has id 1 and position 1 has id 2.
    const Case cases[] = {{2, 1}, {1, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        pf->SelectSquadMember(c.select);
        pf->UpdateVSquadSelect();
        EXPECT_EQ(sq.selectedSquadMember, c.select);
        for (size_t i = 0; i < 3; ++i) {
            const bool on = static_cast<int>(i) == c.select;
            EXPECT_EQ(Variation(pf->vSquadSelect[i]), on ? 1 : 0);
            EXPECT_FLOAT_EQ(pf->vSquadSelect[i]->Object().transform.localScale.x, on ? 1.1f : 1);
        }
        // The selected hero's helper gauge sits at x 1600, the others 12 units further right. With
        // her selected the offset is 0, otherwise 1612 is expected.
        EXPECT_FLOAT_EQ(pf->vSquadHelperBG[0]->transform.localPosition.x, 1600 + (c.select == 0 ? 0 : 12));
        EXPECT_EQ(Variation(pf->virtualControllerSquadSelect), c.knob);
        for (size_t j = 0; j < 4; ++j) {
            const ToggleSpritePrefab& button = *pf->vPowers[j];
            EXPECT_EQ(button.spriteRenderer->sprite, button.sprites[static_cast<size_t>(c.select)]) << j;
        }
        EXPECT_EQ(Variation(pf->vPowersWeaponIcon[0]), c.select);
        EXPECT_EQ(Variation(pf->vPowersWeaponIcon[1]), c.select);
    }
    // A position outside 0..2 changes nothing.
    pf->SelectSquadMember(5);
    EXPECT_EQ(sq.selectedSquadMember, 0);
    EXPECT_EQ(Variation(pf->vPowers[0]), 0);
}

TEST_F(PanelsTest, TheAttackButtonsLookLowOnEnergyAndOverheated) {
    Squad& sq = Start();
    HeroData& kid = sq.squadData[0];
    // Costs are read from the weapon, so the cases keep their meaning when the weapon's numbers
    // change. The special is taken one point below its cost, the attack one point below its own.
    const float cost = kid.weapon->GetSpecialAttackEnergyCost();
    const float attackCost = kid.weapon->GetAttackEnergyCost();
    struct Case {
        const char* name;
        float energy, heat;
        SAS state;
        int specialVariation;
        engine::Color tint;
        int attackVariation;
    };
    const engine::Color white{1, 1, 1, 1};
    // The controls start transparent, and the compared tints have alpha 1, so full visibility is
    // applied before any colour is checked.
    pf->controlElementVisibility = 1;
    pf->UpdateControlVisibility(1);
    const Case cases[] = {
        {"ready", cost, 0, SAS::ACTIVE, 0, white, 0},
        {"warm", cost, 20, SAS::OVERHEATED_LOW, 6, white, 0},
        {"hot", cost, 30, SAS::OVERHEATED_HIGH, 6, {1, 0.75f, 0.75f, 1}, 0},
        {"at the low border", cost, 15, SAS::ACTIVE, 0, white, 0},
        {"at the high border", cost, 25, SAS::OVERHEATED_LOW, 6, white, 0},
        {"too little energy for the special",
         cost - 1,
         30,
         SAS::DISABLED,
         3,
         {0.75f, 0.75f, 0.75f, 1},
         cost - 1 >= attackCost ? 0 : 3},
        {"too little for either", attackCost - 1, 0, SAS::DISABLED, 3, {0.75f, 0.75f, 0.75f, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Energy and heat are written directly and the two updates called by hand. Running a frame
        // instead could move the values off the borders under test: heat 15 is still ACTIVE and 25
        // still OVERHEATED_LOW, so both borders belong to the lower state. Lack of energy outranks
        // heat, as the case with heat 30 shows.
        kid.energy = c.energy;
        kid.specialAttackHeatValue = c.heat;
        pf->UpdateVisualSpecialAttackState();
        pf->UpdateVisualAttackState();
        EXPECT_EQ(pf->visualSpecialAttackState, c.state);
        EXPECT_EQ(Variation(pf->vPowers[1]), c.specialVariation);
        EXPECT_EQ(pf->vPowers[1]->spriteRenderer->color, c.tint);
        EXPECT_EQ(Variation(pf->vPowers[0]), c.attackVariation);
    }

    // Switching from a hero low on energy to another one low on energy shows the look at once.
    HeroData& mom = sq.squadData[1];
    mom.energy = mom.weapon->GetAttackEnergyCost() - 1;
    pf->SelectSquadMember(1);
    // A button's variation is the squad position plus 3 when energy is short, or plus 6 when the
    // special is overheated. Mom at position 1 thus shows 4, with no frame run since the switch.
    EXPECT_EQ(Variation(pf->vPowers[0]), 1 + 3);
    EXPECT_EQ(Variation(pf->vPowers[1]), 1 + 3);
    // The looks are refreshed every frame.
    mom.energy = mom.maxEnergy;
    Frame();
    EXPECT_EQ(Variation(pf->vPowers[0]), 1);
    EXPECT_EQ(Variation(pf->vPowers[1]), 1);
}

TEST_F(PanelsTest, TheControlsFadeInAtTwoPerSecondAndOutAtFour) {
    Squad& sq = Start();
    ASSERT_TRUE(pf->showControlElements) << "the squad was set down";
    struct Case {
        bool show;
        int frames;
        float visibility;
    };
    // The first frame set the controls wanted; each later one adds 2 / 60 or takes 4 / 60.
    const Case cases[] = {{true, 0, 0},     {true, 15, 0.5f}, {true, 30, 1}, {true, 10, 1},
                          {false, 3, 0.8f}, {false, 12, 0},   {false, 5, 0}};
    // Start has already run frames, so the visibility is reset and applied by hand. The first case
    // runs zero frames and checks exactly this state.
    pf->controlElementVisibility = 0;
    pf->UpdateControlVisibility(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.show << " " << c.frames);
        pf->SetControlElementsVisibility(c.show);
        // Visibility carries over from case to case: 15 frames add 0.5, 30 more would reach 1.5
        // but stop at 1, 3 frames of fading take 0.2, and 12 more take the remaining 0.8. The
        // extra frames in both directions check the clamps.
        Frames(c.frames);
        const float a = pf->controlElementVisibility;
        EXPECT_NEAR(a, c.visibility, 1e-4);
        EXPECT_NEAR(pf->vPowers[0]->spriteRenderer->color.a, a, 1e-4);
        // The weapon icon is drawn at three quarters of the visibility even when fully faded in,
        // so it must not be compared with the plain value.
        EXPECT_NEAR(pf->vPowersWeaponIcon[0]->spriteRenderer->color.a, 0.75f * a, 1e-4);
        EXPECT_NEAR(Renderer(pf->vSquadLifeBarOuter[2])->color.a, a, 1e-4);
        EXPECT_NEAR(Renderer(pf->vSquadXPBarInner[2])->color.a, a, 1e-4);
        EXPECT_NEAR(Renderer(pf->virtualController)->color.a, a, 1e-4);
        EXPECT_FLOAT_EQ(Text(pf->vSquadLifeText[2])->color.a, ControlRules::TextAlpha(a));
        EXPECT_NEAR(pf->virtualControllerSquadSelect->spriteRenderer->color.a, a, 1e-4);
    }
    // Invisible, the controls still take touches: the attack button fires.
    ASSERT_FLOAT_EQ(pf->controlElementVisibility, 0);
    EXPECT_TRUE(pf->OnPress(1650, 140, 1));
    // The shot is there without a frame in between: the press itself fires.
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_EQ(pf->attackTouchOneCount, 1);
    (void)sq;
}

TEST_F(PanelsTest, CreateStartsTheShownValuesFromTheHeroes) {
    HeroUpgradeData* up = gm->playerData->GetHeroUpgradeData(HeroData::HeroID::MOM);
    // Written before Start, because the shown values are taken from the heroes at creation. 37 of
    // 100 must appear as 370 at once, not count up from 0.
    up->levelXp = 37;
    up->levelXpMax = 100;
    Squad& sq = Start();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pf->visualLife[i], static_cast<int>(sq.squadData[i].life));
        EXPECT_EQ(pf->visualEnergy[i], static_cast<int>(sq.squadData[i].energy));
    }
    EXPECT_EQ(pf->visualMicroXPPerc[1], 370);
    EXPECT_EQ(pf->visualMicroXPPerc[0], 0);
    EXPECT_EQ(Text(pf->vSquadEnergyText[1])->text, std::to_string(pf->visualEnergy[1]));
    EXPECT_FALSE(Text(pf->vSquadEnergyText[1])->outlined);
    // Every control starts fully transparent (the fade starts the frame after the landing).
    EXPECT_FLOAT_EQ(pf->controlElementVisibility, 0);
    EXPECT_FLOAT_EQ(Renderer(pf->vSquadXPBarOuter[1])->color.a, 0);
    EXPECT_FLOAT_EQ(pf->vPowers[0]->spriteRenderer->color.a, 0);
    EXPECT_FLOAT_EQ(Text(pf->vSquadLifeText[0])->color.a, 0);
}

}  // namespace
}  // namespace combattest
