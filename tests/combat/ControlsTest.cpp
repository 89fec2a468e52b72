// The combat controls: scripted touches through the input router steer with the stick and from the
// squad, fire the action buttons and select heroes at their panels; the stick's grab, jump and
// release; the keys; the count of one- and two-handed taps and its hint; the buttons' relayout.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/combat/ControlsTestSupport.h"
#include "tutorial/HintManager.h"

namespace combattest {
namespace {

using MoveMode = PlayfieldManager::MoveMode;
using PT = ProjectileTypes::ProjectileType;

// The layout at 1920 x 1080 (scale 1): the stick's rest, the attack, special, ulti and helper
// buttons, the panels' x and their heights.
constexpr float kStickX = 280, kStickY = 250;
// With the default settings the attack button sits 250 to the right of the special one, and 1650
// and 1400 are the values the relayout test computes again from its anchor. The helper button is
// the one in a higher row, at 340 against 140.
constexpr float kAttackX = 1650, kSpecialX = 1400, kUltiX = 1120, kHelperX = 1260, kButtonY = 140,
                kHelperY = 340;
// Screen y grows upward, so panel 0 is the topmost, and the panels follow 235 apart.
constexpr float kPanelX = 1760;
constexpr float kPanelY[3] = {880, 645, 410};

TEST_F(ControlsTest, CreateLaysTheStickButtonsAndPanelsOut) {
    Start();
    EXPECT_FLOAT_EQ(pf->vControllX, kStickX);
    EXPECT_FLOAT_EQ(pf->vControllY, kStickY);
    EXPECT_EQ(pf->virtualController->transform.localPosition, engine::Vec3(kStickX, kStickY, -0.1f));
    // The index order is attack, special, ulti, helper, and the positions, scales and button
    // objects all share it.
    const float x[4] = {kAttackX, kSpecialX, kUltiX, kHelperX},
                y[4] = {kButtonY, kButtonY, kButtonY, kHelperY};
    const float size[4] = {1.1f, 1.1f, 1.2f, 1.2f};
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(pf->vPowerSelectX[j], x[j]);
        EXPECT_FLOAT_EQ(pf->vPowerSelectY[j], y[j]);
        EXPECT_FLOAT_EQ(pf->vPowerSelectScale[j], size[j]);
        // The assertion ends the test on a missing button, since the next line dereferences it.
        ASSERT_TRUE(pf->vPowers[j]);
        EXPECT_EQ(pf->vPowers[j]->Object().transform.localPosition, engine::Vec3(x[j], y[j], -0.1f));
    }
    // Variations: three heroes' looks, three low-energy ones, and three overheated on the special.
    EXPECT_EQ(pf->vPowers[0]->sprites.size(), 6u);
    EXPECT_EQ(pf->vPowers[1]->sprites.size(), 9u);
    EXPECT_EQ(pf->vPowers[2]->sprites.size(), 3u);
    EXPECT_EQ(pf->vPowers[3]->sprites.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pf->vSquadSelectX[i], kPanelX);
        EXPECT_FLOAT_EQ(pf->vSquadSelectY[i], kPanelY[i]);
        // The helper gauges hang off their panels, 160 to the left and 8 lower: panel 0 at (1760,
        // 880) puts its gauge at (1600, 872).
        EXPECT_FLOAT_EQ(pf->vSquadHelperX[i], kPanelX - 160);
        EXPECT_FLOAT_EQ(pf->vSquadHelperY[i], kPanelY[i] - 8);
    }
    // Every picture of the controls exists in the manifest.
    for (const auto& button : pf->vPowers)
        for (const auto& sprite : button->sprites) EXPECT_NE(sprite, nullptr);
    for (size_t j = 0; j < 2; ++j)
        for (const auto& sprite : pf->vPowersWeaponIcon[j]->sprites) EXPECT_NE(sprite, nullptr);
    for (const auto& sprite : pf->virtualControllerSquadSelect->sprites) EXPECT_NE(sprite, nullptr);
}

TEST_F(ControlsTest, ScriptedTouchesSteerFireAndSelect) {
    struct Case {
        const char* name;
        std::string script;
        int frames;
        int movedX;  // sign of the daughter's walk along x, or 0 for none
        int selected;
        // Counts the axe projectiles present after the last frame; other kinds of shot are not
        // looked at.
        size_t axes;
        int oneHanded, twoHanded;
    };
    // Positions are screen pixels. The grab at x 380 is 100 from the stick's centre, inside its
    // 128 pixel reach, while (500, 450) is about 297 away and makes the stick jump. The two
    // presses for the mother's panel lie 105 below and 70 above its centre at 645. In the steering
    // case the tap starts at frame 10, during the drag, so it counts as two-handed instead of
    // one-handed.
    const Case cases[] = {
        {"the stick dragged right", "@1f drag 280 250 400 250 20f", 30, 1, 0, 0, 0, 0},
        {"the stick grabbed at its edge and dragged left", "@1f drag 380 250 260 250 20f", 30, -1, 0, 0, 0,
         0},
        {"the stick jumps under a finger in the lower left", "@1f drag 500 450 600 450 20f", 30, 1, 0, 0, 0,
         0},
        {"a press far from the squad on the right half", "@1f hold 1500 800 20f", 30, 0, 0, 0, 0, 0},
        {"the attack button", "@1f hold 1650 140 5f", 10, 0, 0, 1, 1, 0},
        {"the attack button while steering", "@1f drag 280 250 400 250 30f\n@10f hold 1650 140 5f", 40, 1, 0,
         1, 0, 1},
        {"the father's panel", "@1f hold 1760 410 3f", 6, 0, 2, 0, 0, 0},
        {"the mother's panel in its lower band", "@1f hold 1700 540 3f", 6, 0, 1, 0, 0, 0},
        {"the mother's panel at its top", "@1f hold 1760 715 3f", 6, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh game by running the fixture's own hooks. GoogleTest also calls
        // them around the test body, so SetUp runs twice in a row at the start and TearDown twice
        // at the end, and both have to cope with that.
        SetUp();
        Squad& sq = Start();
        const float x0 = sq.squadData[0].x;
        Play(c.script, c.frames);
        const float moved = sq.squadData[0].x - x0;
        if (c.movedX == 0) {
            EXPECT_NEAR(moved, 0, 1e-3);
        } else {
            // Multiplying by the expected sign lets one comparison serve both directions: a walk
            // of -40 with movedX -1 gives 40, which passes, while a walk the wrong way turns
            // negative and fails.
            EXPECT_GT(moved * static_cast<float>(c.movedX), 30);
        }
        EXPECT_EQ(sq.selectedSquadMember, c.selected);
        size_t axes = 0;
        for (const ProjectileData& shot : Shots()) axes += shot.pType == PT::AXE ? 1 : 0;
        EXPECT_EQ(axes, c.axes);
        EXPECT_EQ(pf->attackTouchOneCount, c.oneHanded);
        EXPECT_EQ(pf->attackTouchMultiCount, c.twoHanded);
        TearDown();
    }
}

TEST_F(ControlsTest, DraggingFromTheSquadWalksTowardTheFingerAndSelectsTheTouchedHero) {
    Squad& sq = Start();
    // The drag has to begin on the father himself, so his map position is turned into screen
    // pixels first.
    const engine::Vec2 dad = OnScreen(sq.squadData[2]);
    const float x0 = sq.squadData[2].x;
    const std::string script = "@1f drag " + std::to_string(dad.x) + " " + std::to_string(dad.y) + " " +
                               std::to_string(dad.x + 300) + " " + std::to_string(dad.y) + " 20f";
    std::optional<engine::InputScript> parsed = engine::InputScript::Parse(script);
    ASSERT_TRUE(parsed);
    // The script is parsed and stepped by hand because the checks run between frames. One player
    // is kept for the whole loop, so that it carries the gesture from frame to frame.
    engine::InputScriptPlayer player(std::move(*parsed));
    float lastX = x0;
    for (int f = 0; f < 30; ++f) {
        Frame(&player, f);
        // The first frames are left unchecked, which gives the press of frame 1 time to take
        // effect.
        if (f < 5) continue;
        // From the press on: the father is selected, the walk target runs ahead of him and he
        // walks toward it, the knob leaning his way.
        EXPECT_EQ(pf->moveMode, f < 22 ? MoveMode::SQUAD : MoveMode::NONE) << f;
        EXPECT_EQ(sq.selectedSquadMember, 2);
        // The drag starts at frame 1 and lasts 20 frames, so by frame 22 the finger is up and the
        // mode is back to NONE; the walk checks stop there too.
        if (f < 22) {
            EXPECT_GT(pf->mapHoldX, sq.squadData[2].x) << f;
            EXPECT_GE(sq.squadData[2].x, lastX) << f;
            EXPECT_GT(pf->virtualControllerSquadSelect->Object().transform.localPosition.x, 0) << f;
        }
        lastX = sq.squadData[2].x;
    }
    // After the release the knob is centred again but still shows the father's picture, because he
    // stays selected.
    EXPECT_EQ(Variation(pf->virtualControllerSquadSelect), static_cast<int>(HeroData::HeroID::DAD));
    EXPECT_GT(sq.squadData[2].x, x0 + 20);
    EXPECT_EQ(pf->virtualControllerSquadSelect->Object().transform.localPosition, engine::Vec3(0, 0, -0.1f));
}

TEST_F(ControlsTest, APressWithin128PixelsOfTheStickGrabsItEvenOnAButton) {
    Start();
    // The stick's centre moves to x 1590, so the press at 1650 is 60 pixels away and also right on
    // the attack button. Both could claim it, and the stick has to win.
    pf->vControllX = kAttackX - 60;
    pf->vControllY = kButtonY;
    Play("@1f hold 1650 140 5f", 8);
    EXPECT_TRUE(Shots().empty()) << "no attack";
    EXPECT_EQ(pf->attackTouchOneCount, 0);
    EXPECT_FLOAT_EQ(pf->vControllHoldX, kAttackX) << "the stick came under the finger";
}

TEST_F(ControlsTest, TheStickDoesNotJumpNearAPanelAGaugeOrAButton) {
    Start();
    struct Case {
        const char* name;
        float x, y;
        bool jumps;
    };
    const Case cases[] = {
        {"open ground", 500, 450, true},
        {"near a panel moved to the left", 340, 620, false},
        {"near the helper gauge of a hero with a helper", 720, 600, false},
        {"near the helper button moved to the left", 820, 300, false},
        {"right half", 1000, 450, false},
        {"too near the left edge", 40, 450, false},
        {"too near the bottom", 500, 4, false},
        {"too high", 500, 800, false},
    };
    // The obstacles are moved into the left half, because a press on the right half makes no jump
    // anyway and would prove nothing about them. Hero 1 is given a helper so that his gauge
    // counts.
    pf->vSquadSelectX[2] = 300;
    pf->vSquadSelectY[2] = 600;
    pf->squad->squadData[1].heroHelperData = &Item(CraftingData::CraftingType::HELPER_DECOY, 1);
    pf->vSquadHelperX[1] = 700;
    pf->vSquadHelperY[1] = 650;
    pf->vPowerSelectX[3] = 900;
    pf->vPowerSelectY[3] = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one game, so the steering begun by an earlier press is cleared and the
        // stick put back at its rest. Every press in the table is more than 128 pixels from there,
        // so none of them is a plain grab.
        pf->moveMode = MoveMode::NONE;
        pf->moveModeInputID = -1;
        pf->vControllX = kStickX;
        pf->vControllY = kStickY;
        EXPECT_TRUE(pf->OnPress(c.x, c.y, 0));
        EXPECT_EQ(pf->moveMode == MoveMode::VIRTUAL_CONTROLLER, c.jumps);
        EXPECT_FLOAT_EQ(pf->vControllX, c.jumps ? c.x : kStickX);
    }
}

TEST_F(ControlsTest, TheStickReleasesTwoFramesAfterTheLastInputAndReturnsToItsRest) {
    Start();
    ASSERT_TRUE(pf->OnPress(600, 400, 3));
    // This is the last input of finger 3. The stick's base stays at the press, x 600, though the
    // finger moves on by 40.
    pf->OnMove(40, 0, kDt, 3);
    struct After {
        MoveMode mode;
        int finger;
        float stickX;
    };
    // Frame by frame after the last input: still steering, released, then back at rest.
    const After after[] = {{MoveMode::VIRTUAL_CONTROLLER, 3, 600},
                           {MoveMode::NONE, 3, 600},
                           {MoveMode::NONE, -1, kStickX},
                           {MoveMode::NONE, -1, kStickX}};
    // The mode falls to NONE one frame before the finger id and the position are reset, so the
    // second frame still shows finger 3 and x 600. The fourth frame checks that the rest state is
    // stable.
    for (size_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        Frame();
        EXPECT_EQ(pf->moveMode, after[f].mode);
        EXPECT_EQ(pf->moveModeInputID, after[f].finger);
        EXPECT_FLOAT_EQ(pf->vControllX, after[f].stickX);
    }
    EXPECT_EQ(pf->virtualController->transform.localPosition, engine::Vec3(kStickX, kStickY, -0.1f));
    EXPECT_EQ(pf->virtualControllerSquadSelect->Object().transform.localPosition, engine::Vec3(0, 0, -0.1f));

    // A hold keeps the finger down: five frames of holds, and it still steers.
    ASSERT_TRUE(pf->OnPress(600, 400, 4));
    // Five frames is longer than the release delay, so without a hold before each frame the stick
    // would have let go.
    for (int f = 0; f < 5; ++f) {
        pf->OnHold(600, 400, 4);
        Frame();
    }
    EXPECT_EQ(pf->moveMode, MoveMode::VIRTUAL_CONTROLLER);
    EXPECT_GT(pf->vControllScale, 1) << "a held stick grows";
}

TEST_F(ControlsTest, TheKnobLeansWithTheStickUpToFiftyUnits) {
    Start();
    ASSERT_TRUE(pf->OnPress(500, 400, 0));
    const float moves[][2] = {{30, 0}, {0, 40}, {100, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        pf->OnMove(moves[i][0], moves[i][1], kDt, 0);
        Frame();
        const engine::Vec3 p = pf->virtualControllerSquadSelect->Object().transform.localPosition;
        // The deflection in map units (screen pixels over the view's zoom), shortened to 50.
        const float dx = (pf->vControllCurrentX - pf->vControllHoldX) / pf->cityScale.x;
        const float dy = (pf->vControllCurrentY - pf->vControllHoldY) / pf->cityScale.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Scaling both axes by one factor keeps the direction: a deflection of (60, 80) has length
        // 100, so k is 0.5 and the knob stands at (30, 40).
        const float k = len > 50 ? 50 / len : 1;
        EXPECT_NEAR(p.x, dx * k, 1e-3);
        EXPECT_NEAR(p.y, dy * k, 1e-3);
        EXPECT_FLOAT_EQ(p.z, -0.1f);
    }
    // Makes sure the last move really reached the limit; the loop's checks would also pass if
    // every deflection had stayed short of 50.
    EXPECT_NEAR(std::hypot(pf->virtualControllerSquadSelect->Object().transform.localPosition.x,
                           pf->virtualControllerSquadSelect->Object().transform.localPosition.y),
                50, 1e-3);
}

TEST_F(ControlsTest, FingerIdsOutsideZeroToNineAreIgnored) {
    Start();
    // The ids lie just below the range, just above it and far beyond it. The calls still return
    // true, so the ignored input shows in the unchanged mode, not in the result.
    for (int id : {-1, 10, 1000}) {
        EXPECT_TRUE(pf->OnPress(600, 400, id));
        EXPECT_TRUE(pf->OnMove(10, 0, kDt, id));
        EXPECT_TRUE(pf->OnHold(600, 400, id));
        EXPECT_EQ(pf->moveMode, MoveMode::NONE) << id;
    }
    Frame();
    EXPECT_EQ(pf->moveModeInputID, -1);
}

TEST_F(ControlsTest, KeysAttackUseTheHelperAndSelectWithoutCountingTaps) {
    struct Case {
        const char* key;
        PT shot;
        int pulse;  // the button that pulses, or -1
        int selected;
        int helpersLeft;
    };
    const Case cases[] = {
        {"q", PT::AXE, 0, 0, 2},   {"space", PT::AXE, 0, 0, 2}, {"w", PT::AXE_POWER, 1, 0, 2},
        {"e", PT::NONE, 2, 0, 2},  {"r", PT::NONE, -1, 0, 1},   {"d", PT::NONE, -1, 0, 1},
        {"2", PT::NONE, -1, 1, 2}, {"3", PT::NONE, -1, 2, 2},   {"1", PT::NONE, -1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        Squad& sq = Start();
        // The first hero is selected from the start, so key 1 would change nothing visible unless
        // another hero is chosen first.
        if (std::string(c.key) == "1") sq.SelectSquadMember(2);
        HeroData& kid = sq.squadData[0];
        kid.hasUlti = true;
        // The ulti and the helper both start full, so that the keys e, r and d have something to
        // use.
        kid.ultiStatus = kid.ultiMaxStatus = HeroData::ULTI_MAX_STATUS;
        kid.heroHelperData = &Item(CraftingData::CraftingType::HELPER_MEDIPACK, 1);
        kid.hasHelper = true;
        kid.helperCount = 2;
        kid.helperStatus = kid.helperMaxStatus = 30;
        Play(std::string("@1f key ") + c.key, 2);
        // Keys that expect no particular shot start out as passed; for the others at least one
        // projectile of the expected type has to turn up.
        bool fired = c.shot == PT::NONE;
        for (const ProjectileData& shot : Shots()) fired |= shot.pType == c.shot;
        EXPECT_TRUE(fired);
        // Exactly the expected button may pulse. A pulse of -1 matches no index, so then all four
        // timers have to be at zero or below.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(pf->vPowerTriggerTimer[static_cast<size_t>(j)] > 0, j == c.pulse) << j;
        EXPECT_EQ(sq.selectedSquadMember, c.selected);
        EXPECT_EQ(kid.helperCount, c.helpersLeft);
        EXPECT_EQ(pf->attackTouchOneCount + pf->attackTouchMultiCount, 0);
        TearDown();
    }
}

TEST_F(ControlsTest, OneHandedPlayersAreOfferedTheTwoHandedHint) {
    struct Case {
        int oneHanded, twoHanded;
        bool hint;
    };
    // Fifty one-handed taps are not enough and fifty-one are. Two-handed taps weigh against the
    // hint: 60 with 1 still gets it, while 200 with 4 does not.
    const Case cases[] = {{40, 11, false}, {60, 1, true}, {51, 0, true}, {50, 0, false}, {200, 4, false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.oneHanded << " + " << c.twoHanded);
        // The cases share one hint manager, so the flag and the use count of the case before are
        // cleared first.
        gm->hintManager->triggerTwoHandedHint = false;
        gm->hintManager->twoHandedHintUsed = 0;
        pf->attackTouchOneCount = c.oneHanded;
        pf->attackTouchMultiCount = c.twoHanded;
        pf->CheckAttackTouches();
        EXPECT_EQ(gm->hintManager->triggerTwoHandedHint, c.hint);
    }
}

TEST_F(ControlsTest, TheButtonSettingsLayTheButtonsOutAgainWithTheHelperFurtherRight) {
    Start();
    struct Case {
        float position;
        bool inverted;
        float attackX, specialX;
    };
    // The anchor is W - (260 p + 520); the attack buttons swap sides when inverted.
    const Case cases[] = {
        {0, false, 1650, 1400}, {0, true, 1400, 1650}, {0.5f, false, 1520, 1270}, {-0.5f, true, 1530, 1780}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position << (c.inverted ? " inverted" : ""));
        gm->playerData->actionButtonsPosition = c.position;
        gm->playerData->actionButtonsInvert = c.inverted;
        pf->UpdateAttackButtonsPosition();
        // At position 0.5 the anchor is 1920 - 650 = 1270: the special button stands on it, and
        // the attack button 250 further right at 1520. The helper at anchor - 120 comes to 1280
        // for position 0, which is 20 to the right of where creation puts it.
        const float anchor = 1920 - (260 * c.position + 520);
        const float x[4] = {c.attackX, c.specialX, anchor - 280, anchor - 120};
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_FLOAT_EQ(pf->vPowerSelectX[j], x[j]) << j;
            EXPECT_FLOAT_EQ(pf->vPowers[j]->Object().transform.localPosition.x, x[j]) << j;
        }
        EXPECT_FLOAT_EQ(pf->vPowerSelectY[3], kHelperY);
    }
    // A press at the moved attack button fires it.
    Play("@1f hold 1530 140 3f", 5);
    // The press relies on the layout left by the last case, inverted at -0.5, where the attack
    // button is at x 1530. Reordering the cases means changing the script's x as well.
    EXPECT_EQ(pf->attackTouchOneCount, 1);
}

}  // namespace
}  // namespace combattest
