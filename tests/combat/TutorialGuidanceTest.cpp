// The combat tutorial's guidance on the playfield: the marker and the pointing hands against the
// tutorial manager's flags and the drill's request: the movement lesson (with its push-the-stick
// demonstration), the marker over the panel of the hero the drill asks for and over the attack
// button, and the end of it all once the combat tutorial is cleared.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "tests/combat/ControlsTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"

namespace combattest {
namespace {

using Mode = PlayfieldManager::TutorialPointerMode;
using HeroID = HeroData::HeroID;

// A pointer's own rule overridden, and to what: -1 not overridden, 0 off, 1 on.
int Toggled(const engine::Ref<TutorialPointer>& p) {
    if (!p) return -2;
    return p->manualToggleActive ? (p->manualToggle ? 1 : 0) : -1;
}

class TutorialGuidanceTest : public ControlsTest {
protected:
    // A mission of the combat tutorial with the squad standing: the walk target at the look point,
    // so that the camera's idle follow makes no step.
    Squad& StartStanding() {
        Squad& sq = Start(false);
        Stand();
        return sq;
    }
    void Stand() {
        const Squad& sq = *pf->squad;
        const HeroData& sel = sq.squadData[static_cast<size_t>(sq.selectedSquadMember)];
        pf->mapHoldX = (sq.x + sel.x) / 2;
        pf->mapHoldY = (sq.y + sel.y) / 2;
    }
    TutorialManager& Tutorials() { return *gm->tutorialManager; }
    engine::Vec3 MarkerScale() const { return pf->tutorialMarker.Get()->transform.localScale; }
};

TEST_F(TutorialGuidanceTest, WithTheCombatTutorialClearedThereIsNoGuidance) {
    Start(true);
    EXPECT_FALSE(pf->combatTutorialMode);
    EXPECT_FALSE(pf->tutorialMarker.IsValid());
    for (const auto* p :
         {&pf->tutorialPointerKid, &pf->tutorialPointerMom, &pf->tutorialPointerDad,
          &pf->tutorialPointerNormal, &pf->tutorialPointerSpecial, &pf->tutorialPointerController})
        EXPECT_FALSE(p->IsValid());
    Frames(60);
    EXPECT_FALSE(Tutorials().tutorialMovementUsed) << "the idle step counts only during the tutorial";
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    EXPECT_FLOAT_EQ(pf->tutorialMarkerTimer, 0);
}

TEST_F(TutorialGuidanceTest, CreatePlacesTheMarkerAndSixPointers) {
    StartStanding();
    ASSERT_TRUE(pf->combatTutorialMode);
    ASSERT_TRUE(pf->tutorialMarker.IsValid());
    struct Case {
        const engine::Ref<TutorialPointer>* pointer;
        TutorialPointer::PointerLocation location;
        float rotation;
        engine::Vec3 at;
    };
    using PL = TutorialPointer::PointerLocation;
    const Case cases[] = {
        {&pf->tutorialPointerKid, PL::FAMILY_DAUGHTER, 0, {1760 - 172, 880 - 16, -0.7f}},
        {&pf->tutorialPointerMom, PL::FAMILY_MOM, 0, {1760 - 172, 645 - 16, -0.7f}},
        {&pf->tutorialPointerDad, PL::FAMILY_DAD, 0, {1760 - 172, 410 - 16, -0.7f}},
        {&pf->tutorialPointerNormal, PL::ATTACK_NORMAL, 270, {1650 - 16, 140 + 128, -0.7f}},
        {&pf->tutorialPointerSpecial, PL::ATTACK_SPECIAL, 270, {1400 - 16, 140 + 128, -0.7f}},
        {&pf->tutorialPointerController, PL::MOVEMENT_STICK, 270, {280 - 16, 250 + 128, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.location));
        const TutorialPointer* p = c.pointer->Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pointerLocation, c.location);
        EXPECT_FLOAT_EQ(p->rotation, c.rotation);
        EXPECT_FLOAT_EQ(p->pointingRange, c.location == PL::MOVEMENT_STICK ? 0 : 25);
        if (c.location != PL::MOVEMENT_STICK) {
            EXPECT_EQ(p->Object().transform.localPosition, c.at);
        }
    }
}

TEST_F(TutorialGuidanceTest, StandingStillTheStickShowsHowItIsPushed) {
    StartStanding();
    // Times of the marker clock and what the demonstration shows then: the knob's rise, the hand.
    struct Case {
        float t;
        float rise;
        bool hand;
    };
    const Case cases[] = {
        {1.0f, 0, false}, {1.75f, 0, true}, {2.5f, 17.5f, true}, {3.75f, 52.5f, true}, {4.4f, 52.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        while (pf->tutorialMarkerTimer + 1e-4f < c.t) {
            Stand();
            Frame();
        }
        EXPECT_FALSE(Tutorials().tutorialMovementUsed);
        EXPECT_NEAR(pf->virtualControllerSquadSelect->Object().transform.localPosition.y, c.rise, 0.6f);
        EXPECT_EQ(Toggled(pf->tutorialPointerController), c.hand ? 1 : 0);
        if (c.hand) {
            EXPECT_NEAR(pf->tutorialPointerController->Object().transform.localPosition.y,
                        250 + 128 + 1.5f * c.rise, 1);
        }
        EXPECT_EQ(pf->tutorialPointerMode, Mode::VIRTUAL_CONTROLLER);
        EXPECT_FLOAT_EQ(pf->tutorialMarkerScale, 2);
        EXPECT_FLOAT_EQ(pf->tutorialMarkerX, 280);
        EXPECT_NEAR(pf->tutorialMarkerY, 250 + 1.2f * c.rise, 1);
    }
    // After 4.5 s the demonstration starts over.
    for (int f = 0; f < 10; ++f) {
        Stand();
        Frame();
    }
    EXPECT_LT(pf->tutorialMarkerTimer, 0.5f);
    EXPECT_EQ(Toggled(pf->tutorialPointerController), 0);
}

TEST_F(TutorialGuidanceTest, TheMovementLessonCountsHalfASecondOfSteps) {
    struct Case {
        const char* name;
        float deflection;  // screen pixels of the stick, 0 for no finger
        bool standing;     // the walk target at the look point (else far away)
        int frames;
        bool done;
    };
    // A step of 0.5 units a frame (v = 8 d, d = 4.6875 / 1.25) moves, but does not teach.
    const Case cases[] = {
        {"half a unit a frame", 4.6875f, true, 60, false},
        {"the stick held out for 29 frames", 20, true, 29, false},
        {"the stick held out for 32 frames", 20, true, 32, true},
        {"no finger, far from the walk target", 0, false, 32, true},
        {"no finger, standing", 0, true, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartStanding();
        if (!c.standing) {
            pf->mapHoldX = 0;
            pf->mapHoldY = 0;
        }
        if (c.deflection > 0) {
            ASSERT_TRUE(pf->OnPress(280, 250, 0));
        }
        for (int f = 0; f < c.frames; ++f) {
            if (c.deflection > 0) {
                pf->OnMove(f == 0 ? c.deflection : 0, 0, kDt, 0);
            } else if (c.standing) {
                Stand();
            }
            Frame();
        }
        EXPECT_EQ(Tutorials().tutorialMovementUsed, c.done);
        if (c.deflection > 0 || !c.standing) {
            EXPECT_EQ(Toggled(pf->tutorialPointerController), 0) << "hand off";
        }
        TearDown();
    }
}

TEST_F(TutorialGuidanceTest, TheMarkerShowsThePanelOrTheAttackTheDrillAsksFor) {
    struct Case {
        const char* name;
        HeroID drillHero;
        bool special;
        int dummies;
        int selected;
        bool alienContact, dummyInReach;
        Mode mode;
        float x, y, scale;
        int normalHand, specialHand;  // Toggled()
        bool pulsesInSize;
    };
    const Case cases[] = {
        {"the daughter's attack, nothing near", HeroID::DAUGHTER, false, 0, 0, false, false, Mode::ATTACK,
         1650, 140, 1.55f, 0, 0, false},
        {"an alien met", HeroID::DAUGHTER, false, 0, 0, true, false, Mode::ATTACK, 1650, 140, 1.55f, 1, 0,
         true},
        {"a dummy in reach", HeroID::DAUGHTER, false, 0, 0, false, true, Mode::ATTACK, 1650, 140, 1.55f, 1, 0,
         false},
        {"the special attack, an alien met", HeroID::DAUGHTER, true, 0, 0, true, false, Mode::ATTACK, 1400,
         140, 1.7f, 0, 1, true},
        {"the father asked for, the daughter selected", HeroID::DAD, false, 1, 0, true, false, Mode::SQUAD,
         1760 - 60, 410, 1.3f, 0, 0, true},
        {"the father with a dummy on the field", HeroID::DAD, false, 1, 2, false, false, Mode::ATTACK, 1650,
         140, 1.55f, 1, 0, true},
        {"the mother asked for and selected", HeroID::MOM, true, 0, 1, false, false, Mode::ATTACK, 1400, 140,
         1.7f, 0, 0, false},
        {"the mother asked for, the father selected", HeroID::MOM, false, 0, 2, false, false, Mode::SQUAD,
         1760 - 60, 645, 1.3f, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Squad& sq = StartStanding();
        Tutorials().tutorialMovementUsed = true;
        pf->tutorialDrill.heroSelect = c.drillHero;
        pf->tutorialDrill.specialPowerRequired = c.special;
        pf->tutorialDrill.dummysAvailable = c.dummies;
        pf->SelectSquadMember(c.selected);
        pf->controlElementVisibility = 1;
        for (int f = 0; f < 20; ++f) {
            sq.hasAlienCollision = c.alienContact;
            sq.hasDummyAttackOpportunity = c.dummyInReach;
            Frame();
        }
        EXPECT_EQ(pf->tutorialPointerMode, c.mode);
        EXPECT_FLOAT_EQ(pf->tutorialMarkerX, c.x);
        EXPECT_FLOAT_EQ(pf->tutorialMarkerY, c.y);
        EXPECT_FLOAT_EQ(pf->tutorialMarkerScale, c.scale);
        EXPECT_EQ(Toggled(pf->tutorialPointerNormal), c.normalHand);
        EXPECT_EQ(Toggled(pf->tutorialPointerSpecial), c.specialHand);
        // The marker at the target, behind the controls, pulsing in size or only in colour.
        const engine::SceneObject& marker = *pf->tutorialMarker.Get();
        EXPECT_EQ(marker.transform.localPosition, engine::Vec3(c.x, c.y, 2));
        const float w = std::sin(4 * pf->tutorialMarkerTimer);
        EXPECT_NEAR(marker.transform.localScale.x, w * (c.pulsesInSize ? 0.1f : 0) + c.scale, 1e-4);
        const engine::Color colour = marker.GetComponent<engine::SpriteRenderer>()->color;
        EXPECT_NEAR(colour.g, 0.85f + w * (c.pulsesInSize ? 0.1f : 0.05f), 1e-4);
        EXPECT_FLOAT_EQ(colour.r, 0);
        EXPECT_FLOAT_EQ(colour.a, 1);
        TearDown();
    }
}

TEST_F(TutorialGuidanceTest, WithoutADrillTheMarkerKeepsItsLastTarget) {
    StartStanding();
    Frames(10);
    ASSERT_EQ(pf->tutorialPointerMode, Mode::VIRTUAL_CONTROLLER);
    ASSERT_EQ(pf->tutorialDrill.heroSelect, HeroID::NONE) << "no drill runs";
    Tutorials().tutorialMovementUsed = true;
    Frames(5);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::VIRTUAL_CONTROLLER);
    EXPECT_FLOAT_EQ(pf->tutorialMarkerX, 280);
    EXPECT_EQ(Toggled(pf->tutorialPointerNormal), -1) << "the attack hands keep their own rule";
    EXPECT_EQ(Toggled(pf->tutorialPointerSpecial), -1);
}

TEST_F(TutorialGuidanceTest, AnAttackTapEndsTheAttackLessonsMarkUntilTheNextMarkerStep) {
    StartStanding();
    Tutorials().tutorialMovementUsed = true;
    pf->tutorialDrill.heroSelect = HeroID::DAUGHTER;
    Frame();
    ASSERT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
    EXPECT_TRUE(pf->OnPress(1650, 140, 2));
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    Frame();
    EXPECT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
}

TEST_F(TutorialGuidanceTest, ClearingTheCombatTutorialRemovesTheGuidance) {
    StartStanding();
    Tutorials().tutorialMovementUsed = true;
    pf->tutorialDrill.heroSelect = HeroID::DAUGHTER;
    Frames(5);
    ASSERT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
    Tutorials().combatTutorialCleared = true;
    Frame();
    EXPECT_FALSE(pf->combatTutorialMode);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    EXPECT_EQ(MarkerScale(), engine::Vec3(0, 0, 1));
    for (const auto* p : {&pf->tutorialPointerKid, &pf->tutorialPointerMom, &pf->tutorialPointerDad,
                          &pf->tutorialPointerNormal, &pf->tutorialPointerSpecial})
        EXPECT_FALSE(p->IsValid());
    EXPECT_TRUE(pf->tutorialPointerController.IsValid()) << "the stick's hand stays";
    const float timer = pf->tutorialMarkerTimer;
    Frames(5);
    EXPECT_FLOAT_EQ(pf->tutorialMarkerTimer, timer) << "no more marker steps";
}

TEST_F(TutorialGuidanceTest, TheRequestedHeroIsASquadPosition) {
    Squad& sq = StartStanding();
    const std::pair<HeroID, int> cases[] = {
        {HeroID::DAUGHTER, 0}, {HeroID::DAD, 2}, {HeroID::MOM, 1}, {HeroID::NONE, 3 - 99}};
    for (const auto& [hero, position] : cases) {
        pf->tutorialDrill.heroSelect = hero;
        EXPECT_EQ(pf->GetRequestedTutorialHero(), position) << static_cast<int>(hero);
    }
    sq.SelectSquadMember(2);
    EXPECT_TRUE(pf->IsRequestedTutorialHeroSelected(2));
    EXPECT_FALSE(pf->IsRequestedTutorialHeroSelected(0));
    gm->alienManager = {};
    EXPECT_EQ(pf->GetRequestedTutorialHero(), -1) << "without an alien manager";
}

}  // namespace
}  // namespace combattest
