// The combat tutorial's guidance on the playfield, played through the controls as the game runs
// them: the movement lesson waits for the player's own steering and shows how the stick is pushed
// while the squad stands; each drill of the game's combat tutorials, handed to the alien manager
// as the tutorial's dummy action does, sends the marker and the hands to the panel of the hero it
// asks for and, once a tap on that panel has selected the hero, to the attack it asks for; and
// clearing the combat tutorial takes it all away.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/combat/ControlsTestSupport.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"

namespace combattest {
namespace {

using Mode = PlayfieldManager::TutorialPointerMode;
using HeroID = HeroData::HeroID;
using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;

// Screen points at 1920 x 1080 (y up): the hero panels by squad position, the two attack
// buttons.
constexpr float kPanelX = 1760;
constexpr float kPanelY[3] = {880, 645, 410};
constexpr float kAttackX = 1650, kSpecialX = 1400, kButtonY = 140;

// A pointer's own rule overridden, and to what: -1 not overridden, 0 off, 1 on.
int Toggled(const engine::Ref<TutorialPointer>& p) {
    if (!p) return -2;
    return p->hasManualToggle ? (p->manualToggle ? 1 : 0) : -1;
}

std::string Point(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

class TutorialGuidanceTest : public ControlsTest {
protected:
    // The first mission before its combat tutorial is cleared, on the screen (only then does the
    // spawner place a drill's dummies), frame by frame in the game's order, after the frame in
    // which the family is set down.
    Squad& StartLesson() {
        asInTheGame = true;
        gm->showPlayfield = true;
        return Start(false);
    }
    // The movement lesson done the player's way: the stick pulled to the right for a second.
    void Move() {
        Play("@0s drag 280 250 440 250 1s", 70);
        ASSERT_TRUE(Tutorials().tutorialMovementUsed) << "the stick was pulled for a second";
    }
    // The drill of one of the game's own combat tutorials, handed to the alien manager as the
    // tutorial's dummy action hands it over.
    const TutorialScriptSpawnDummy* DrillOf(TE event) {
        for (const auto& td : Tutorials().tutorials) {
            if (td->tutorialEvent != event) continue;
            for (const auto& step : td->tutorialScript)
                if (const auto* d = dynamic_cast<const TutorialScriptSpawnDummy*>(step.get())) return d;
        }
        ADD_FAILURE() << "no drill in tutorial " << static_cast<int>(event);
        return nullptr;
    }
    void Arm(const TutorialScriptSpawnDummy& d) { Arm(d, d.posX, d.posY); }
    // The same drill with its area's corner moved to (x, y).
    void Arm(const TutorialScriptSpawnDummy& d, float x, float y) {
        gm->alienManager->SetDummySpawn(x, y, d.width, d.height, d.heroID, d.targetAmount,
                                        d.maxConcurrentTargets, d.specialAttack, d.triggerCondition);
    }
    // A tap (a press of three frames) on the panel of the hero at squad position i, then frames
    // for the hands to fade.
    void TapPanel(int i) {
        Play("@1f hold " + Point(kPanelX, kPanelY[static_cast<size_t>(i)]) + " 3f", 6);
        Frames(20);
    }
    TutorialManager& Tutorials() { return *gm->tutorialManager; }
    engine::Vec3 MarkerScale() const { return pf->tutorialMarker.Get()->transform.localScale; }
    const engine::Ref<TutorialPointer>& PanelHand(int i) const {
        return i == 0 ? pf->tutorialPointerKid : i == 1 ? pf->tutorialPointerMom : pf->tutorialPointerDad;
    }
    // How far a hand has faded in, 0 to 1.
    static float Shown(const engine::Ref<TutorialPointer>& p) { return p ? p->arrowStatus : -1; }
};

TEST_F(TutorialGuidanceTest, WithTheCombatTutorialClearedThereIsNoGuidance) {
    Start(true);
    EXPECT_FALSE(pf->combatTutorialMode);
    EXPECT_FALSE(pf->tutorialMarker.IsValid());
    for (const auto* p :
         {&pf->tutorialPointerKid, &pf->tutorialPointerMom, &pf->tutorialPointerDad,
          &pf->tutorialPointerNormal, &pf->tutorialPointerSpecial, &pf->tutorialPointerController})
        EXPECT_FALSE(p->IsValid());
    Play("@0s drag 280 250 440 250 1s", 70);
    EXPECT_FALSE(Tutorials().tutorialMovementUsed) << "the lesson runs only during the tutorial";
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    EXPECT_FLOAT_EQ(pf->tutorialMarkerTimer, 0);
}

TEST_F(TutorialGuidanceTest, CreatePlacesTheMarkerAndSixPointers) {
    StartLesson();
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

TEST_F(TutorialGuidanceTest, WithoutAFingerTheLessonWaitsAndTheStickShowsHowItIsPushed) {
    StartLesson();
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
        while (pf->tutorialMarkerTimer + 1e-4f < c.t) Frame();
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
    EXPECT_GT(Shown(pf->tutorialPointerController), 0.5f) << "the hand has faded in";
    // After 4.5 s the demonstration starts over.
    Frames(10);
    EXPECT_LT(pf->tutorialMarkerTimer, 0.5f);
    EXPECT_EQ(Toggled(pf->tutorialPointerController), 0);
    // Ten seconds and more without a finger: still the lesson.
    while (pf->animationT < 12) Frame();
    EXPECT_FALSE(Tutorials().tutorialMovementUsed);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::VIRTUAL_CONTROLLER);
    EXPECT_FLOAT_EQ(pf->tutorialMovementProcess, 0);
}

TEST_F(TutorialGuidanceTest, TheLessonCountsHalfASecondOfTheSquadsOwnSteering) {
    struct Case {
        const char* name;
        // The input, and the frame in the middle of the steering at which the stick's hand is
        // looked at (-1: none).
        std::string script;
        int handCheckAt;
        bool done;
    };
    // The stick moves the squad by 8 x its deflection / 1.25 map units a second: under 9.4
    // pixels that is less than a unit a frame, which moves the squad without teaching.
    std::vector<Case> cases = {
        {"a stick nudged by four pixels", "@0s drag 280 250 284 250 1s", 40, false},
        {"a stick pulled for 0.3 s", "@0s drag 280 250 440 250 0.3s", 10, false},
        {"a stick pulled for a second", "@0s drag 280 250 440 250 1s", 40, true},
        {"the stick jumping under a finger on the left and pulled", "@0s drag 500 500 700 400 1s", 40, true},
    };
    for (size_t k = 0; k <= cases.size(); ++k) {
        SetUp();
        Squad& sq = StartLesson();
        // The last case drags the squad itself, from the daughter's middle on the screen.
        Case c = k < cases.size() ? cases[k] : Case{"the squad dragged from itself", "", 40, true};
        if (k == cases.size()) {
            const engine::Vec2 at = OnScreen(sq.squadData[0]);
            c.script = "@0s drag " + Point(at.x, at.y) + " " + Point(at.x + 300, at.y) + " 1s";
        }
        SCOPED_TRACE(c.name);
        std::optional<engine::InputScript> parsed = engine::InputScript::Parse(c.script);
        ASSERT_TRUE(parsed);
        engine::InputScriptPlayer player(std::move(*parsed));
        for (int f = 0; f < 90; ++f) {
            Frame(&player, f);
            if (f == c.handCheckAt) {
                EXPECT_EQ(Toggled(pf->tutorialPointerController), 0) << "no demonstration while steering";
            }
        }
        EXPECT_EQ(Tutorials().tutorialMovementUsed, c.done);
        TearDown();
    }
}

TEST_F(TutorialGuidanceTest, EachDrillSendsTheMarkerToItsHerosPanelAndThenToItsAttack) {
    struct Case {
        TE tutorial;
        int hero;  // squad position of the hero the drill asks for
        bool special;
        // The father's drill prompts for his attack at once while a dummy is on the field.
        bool attackHand;
    };
    const Case cases[] = {
        {TE::TUTORIAL_COMBAT_INTRO, 0, false, false},
        {TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, 0, true, false},
        {TE::TUTORIAL_COMBAT_MOM_SPECIAL, 1, true, false},
        {TE::TUTORIAL_COMBAT_DAD, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tutorial));
        SetUp();
        Squad& sq = StartLesson();
        Move();
        const TutorialScriptSpawnDummy* drill = DrillOf(c.tutorial);
        ASSERT_NE(drill, nullptr);
        // Another hero is selected: the daughter, or for her own drills the mother.
        const int other = c.hero == 0 ? 1 : 0;
        if (other != 0) TapPanel(other);
        ASSERT_EQ(sq.selectedSquadMember, other);
        Arm(*drill);
        Frames(30);
        EXPECT_EQ(pf->GetRequestedTutorialHero(), c.hero);
        // The marker over the asked-for hero's panel, pulsing in size, and her or his hand.
        EXPECT_EQ(pf->tutorialPointerMode, Mode::SQUAD);
        const engine::SceneObject& marker = *pf->tutorialMarker.Get();
        EXPECT_EQ(marker.transform.localPosition,
                  engine::Vec3(kPanelX - 60, kPanelY[static_cast<size_t>(c.hero)], 2));
        EXPECT_NEAR(marker.transform.localScale.x, 1.3f + 0.1f * std::sin(4 * pf->tutorialMarkerTimer), 1e-4);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(Shown(PanelHand(i)), i == c.hero ? 1 : 0) << "the hand at panel " << i;
        EXPECT_EQ(Toggled(pf->tutorialPointerNormal), 0);
        EXPECT_EQ(Toggled(pf->tutorialPointerSpecial), 0);

        // A tap on that panel: the marker and, where the drill prompts, the hand go to the attack.
        TapPanel(c.hero);
        ASSERT_EQ(sq.selectedSquadMember, c.hero);
        EXPECT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
        EXPECT_EQ(marker.transform.localPosition,
                  engine::Vec3(c.special ? kSpecialX : kAttackX, kButtonY, 2));
        EXPECT_FLOAT_EQ(pf->tutorialMarkerScale, c.special ? 1.7f : 1.55f);
        EXPECT_FLOAT_EQ(Shown(PanelHand(c.hero)), 0) << "the panel's hand has faded out";
        const int want = c.attackHand ? 1 : 0;
        EXPECT_EQ(Toggled(c.special ? pf->tutorialPointerSpecial : pf->tutorialPointerNormal), want);
        EXPECT_EQ(Toggled(c.special ? pf->tutorialPointerNormal : pf->tutorialPointerSpecial), 0);
        if (c.attackHand) {
            EXPECT_GE(gm->alienManager->combatTutorialDummysAvailable, 1);
            EXPECT_FLOAT_EQ(Shown(pf->tutorialPointerNormal), 1);
        }
        TearDown();
    }
}

TEST_F(TutorialGuidanceTest, TheAttackHandShowsOnceTheHeroHasADummyInReach) {
    Squad& sq = StartLesson();
    Move();
    // The daughter's first drill, its first dummy placed 250 units below the squad.
    const TutorialScriptSpawnDummy* drill = DrillOf(TE::TUTORIAL_COMBAT_INTRO);
    ASSERT_NE(drill, nullptr);
    Arm(*drill, sq.x - 200, sq.y - 250);
    Frames(60);
    ASSERT_EQ(gm->alienManager->combatTutorialDummysAvailable, 3);
    ASSERT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
    EXPECT_EQ(Toggled(pf->tutorialPointerNormal), 0) << "nothing in reach yet";
    EXPECT_FLOAT_EQ(MarkerScale().x, 1.55f) << "a pulse in colour only";

    // The stick pulled down: each marker step prompts exactly while the last frame's aliens found
    // a dummy in reach of the daughter or her touching one.
    std::optional<engine::InputScript> parsed = engine::InputScript::Parse("@0s drag 280 250 280 120 3s");
    ASSERT_TRUE(parsed);
    engine::InputScriptPlayer player(std::move(*parsed));
    int prompted = 0;
    for (int f = 0; f < 150; ++f) {
        const bool near = sq.hasDummyAttackOpportunity || sq.hasAlienCollision;
        Frame(&player, f);
        ASSERT_EQ(Toggled(pf->tutorialPointerNormal), near ? 1 : 0) << f;
        prompted += near ? 1 : 0;
    }
    EXPECT_GT(prompted, 0) << "the daughter came within reach of a dummy";
    EXPECT_EQ(Toggled(pf->tutorialPointerSpecial), 0);
}

TEST_F(TutorialGuidanceTest, AnAttackTapEndsTheAttackLessonsMarkUntilTheNextMarkerStep) {
    StartLesson();
    Move();
    Arm(*DrillOf(TE::TUTORIAL_COMBAT_INTRO));
    Frame();
    ASSERT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
    // The finger comes down in frame 1; the router presses the button in frame 2, after the
    // playfield's step; it lifts in frame 3.
    std::optional<engine::InputScript> parsed =
        engine::InputScript::Parse("@1f hold " + Point(kAttackX, kButtonY) + " 2f");
    ASSERT_TRUE(parsed);
    engine::InputScriptPlayer player(std::move(*parsed));
    for (int f = 0; f < 3; ++f) Frame(&player, f);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    EXPECT_GT(pf->vPowerTriggerTimer[0], 0) << "the attack was made";
    Frame(&player, 3);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::ATTACK);
}

TEST_F(TutorialGuidanceTest, AfterTheLessonWithoutADrillTheMarkerRests) {
    StartLesson();
    Frames(10);
    ASSERT_EQ(pf->tutorialPointerMode, Mode::VIRTUAL_CONTROLLER);
    Move();
    Frames(5);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE) << "the lesson's last frame was a move";
    EXPECT_EQ(MarkerScale(), engine::Vec3(0, 0, 1));
    EXPECT_EQ(Toggled(pf->tutorialPointerController), 0);
    EXPECT_EQ(Toggled(pf->tutorialPointerNormal), -1) << "the attack hands keep their own rule";
    EXPECT_EQ(Toggled(pf->tutorialPointerSpecial), -1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Shown(PanelHand(i)), 0);
}

TEST_F(TutorialGuidanceTest, ClearingTheCombatTutorialRemovesTheGuidance) {
    StartLesson();
    Move();
    // The father's drill with the daughter selected: his panel's hand shows.
    Arm(*DrillOf(TE::TUTORIAL_COMBAT_DAD));
    Frames(30);
    ASSERT_EQ(pf->tutorialPointerMode, Mode::SQUAD);
    ASSERT_FLOAT_EQ(Shown(pf->tutorialPointerDad), 1);
    Tutorials().DebugSolveAllCombatTutorials();
    ASSERT_TRUE(Tutorials().combatTutorialCleared);
    Frame();
    EXPECT_FALSE(pf->combatTutorialMode);
    EXPECT_EQ(pf->tutorialPointerMode, Mode::NONE);
    EXPECT_EQ(MarkerScale(), engine::Vec3(0, 0, 1));
    // The hidden hands go at once, the father's fades out first; the stick's hand stays.
    for (const auto* p : {&pf->tutorialPointerKid, &pf->tutorialPointerMom, &pf->tutorialPointerNormal,
                          &pf->tutorialPointerSpecial})
        EXPECT_FALSE(p->IsValid());
    ASSERT_TRUE(pf->tutorialPointerDad.IsValid());
    EXPECT_TRUE(pf->tutorialPointerDad->moveOut);
    EXPECT_GT(Shown(pf->tutorialPointerDad), 0.9f);
    const float timer = pf->tutorialMarkerTimer;
    Frames(25);
    EXPECT_FLOAT_EQ(pf->tutorialMarkerTimer, timer) << "no more marker steps";
    EXPECT_FALSE(pf->tutorialPointerDad.IsValid());
    EXPECT_TRUE(pf->tutorialPointerController.IsValid()) << "the stick's hand stays";
}

TEST_F(TutorialGuidanceTest, TheRequestedHeroIsTheDrillsHeroAsASquadPosition) {
    Squad& sq = StartLesson();
    const int before = pf->GetRequestedTutorialHero();
    EXPECT_TRUE(before < 0 || before > 2) << "no drill yet: " << before;
    const std::pair<HeroID, int> cases[] = {{HeroID::DAUGHTER, 0}, {HeroID::DAD, 2}, {HeroID::MOM, 1}};
    for (const auto& [hero, position] : cases) {
        gm->alienManager->SetDummySpawn(1600, 1200, 700, 400, hero, 1, 1, false, TQ::TUTORIAL_QUEST_NONE);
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
