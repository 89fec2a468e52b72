// The view onto the map: the start view, zoom limits, keeping the map on screen, the scripted
// glide, the screen shake, the time freeze and the depth order.

#include <gtest/gtest.h>

#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/CombatTestSupport.h"
#include "worldmap/WorldMapManager.h"

namespace {

using combattest::Ground;
using combattest::PlayfieldTest;
using combattest::Tmx;

// Builds missions on plain grounds of 252-unit tiles, requests a view change and steps the
// playfield by hand, one sixtieth of a second at a time, to read the result. Two positions matter
// throughout: cityPosition is where the view rests, and the map holder's transform is what is
// drawn, zoom and shake included. Most tests step UpdateView alone; the countdown test needs
// Update, which runs the mission's clocks. The depth test at the end uses static functions and no
// playfield.
constexpr float kDt = 1.0f / 60;

// Read apart from cityPosition so that a shake's offset shows as the difference between the two.
engine::Vec3 HolderPosition(const PlayfieldManager& pf) {
    return pf.mapHolder.Get()->transform.localPosition;
}

TEST_F(PlayfieldTest, TheMissionStartsWithTheMapsCentreAtTheScreensLowerMiddle) {
    PlayfieldManager* pf = Make(Ground(20, 16));
    ASSERT_NE(pf, nullptr);
    // 1080 / 1080: layout scale 1, zoom 1.25.
    EXPECT_FLOAT_EQ(pf->scale, 1);
    EXPECT_FLOAT_EQ(pf->GetCityScale(), 1.25f);
    EXPECT_FLOAT_EQ(pf->minCityScale, 1.25f);
    EXPECT_FLOAT_EQ(pf->maxCityScale, 1.25f);
    // A map point m appears at cityPosition + m x zoom. The centre, x 2520, must land on 960, so
    // the position is 960 - 3150 = -2190; in y it is 432 - 2520 = -2088, with 432 being 40 % of
    // the screen's height.
    EXPECT_FLOAT_EQ(pf->cityPosition.x, 960 - 20 * 252 * 0.5f * 1.25f);
    EXPECT_FLOAT_EQ(pf->cityPosition.y, 432 - 16 * 252 * 0.5f * 1.25f);
    EXPECT_EQ(HolderPosition(*pf), pf->cityPosition);
    EXPECT_FLOAT_EQ(pf->Object().transform.localPosition.z, WorldMapManager::PLAYFIELD_Z);
    ASSERT_NE(pf->squad.Get(), nullptr);
    // The first squad member stands on the map's centre, (2520, 2016), which the view above puts
    // at (960, 432) on the screen.
    EXPECT_FLOAT_EQ(pf->squad->squadData[0].x, 20 * 252 * 0.5f);
    EXPECT_FLOAT_EQ(pf->squad->squadData[0].y, 16 * 252 * 0.5f);
}

TEST_F(PlayfieldTest, AMapSmallerThanTheScreenForcesTheZoomUp) {
    struct Case {
        const char* name;
        int w, h;
        float zoom;
        bool forced;
    };
    // The forced zoom is what makes the short side fill the screen: 1920 / 1008 = 1.905 for four
    // columns, 1080 / 756 = 1.429 for three rows. Two by two tiles would need 1920 / 504 = 3.81
    // and stop at 2. The last map is 6300 x 5040 at 1.25 and needs nothing.
    const Case cases[] = {
        {"narrow", 4, 20, 1920.0f / (4 * 252), true},
        {"low", 20, 3, 1080.0f / (3 * 252), true},
        {"tiny: at most twice the layout scale", 2, 2, 2.0f, true},
        {"wide enough", 20, 16, 1.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several missions are made in one test, so the last case's objects are cleared and the
        // fixture is set up anew before the next.
        engine::Scene::Get().Clear();
        SetUp();
        PlayfieldManager* pf = Make(Ground(c.w, c.h));
        ASSERT_NE(pf, nullptr);
        pf->UpdateView(kDt);
        EXPECT_NEAR(pf->GetCityScale(), c.zoom, 1e-4f);
        // The target rises with the zoom itself, which leaves no pending movement back to a zoom
        // that is too small.
        EXPECT_NEAR(pf->GetCityTargetScale(), c.zoom, 1e-4f);
        // A zoom out below the limit is undone in the next frame; above it, the zoom moves at
        // its rate.
        pf->OnPinchZoom(-0.4f, 1, 1);
        pf->UpdateView(kDt);
        // The free map gets 1/60 closer in its first frame, 1.25 to about 1.233; a forced one is
        // already back at its limit.
        EXPECT_NEAR(pf->GetCityScale(), c.forced ? c.zoom : 1.25f - kDt, 1e-4f);
        EXPECT_FLOAT_EQ(pf->mapHolder.Get()->transform.localScale.x, pf->GetCityScale());
    }
}

TEST_F(PlayfieldTest, TheMapStaysOnTheScreenAndZoomsAboutItsCentre) {
    PlayfieldManager* pf = Make(Ground(20, 16));
    ASSERT_NE(pf, nullptr);
    const float s = 1.25f;
    // The position runs from these values to 0: 1920 - 6300 = -4380 and 1080 - 5040 = -3960. At 0
    // the map's lower left corner sits in the screen's, at the low end its upper right corner
    // does.
    const float lowX = 1920 - 20 * 252 * s, lowY = 1080 - 16 * 252 * s;
    pf->MoveCityPosition(100000, 100000);
    pf->UpdateView(kDt);
    EXPECT_EQ(pf->cityPosition, (engine::Vec3{0, 0, 0}));
    pf->MoveCityPosition(-100000, -100000);
    pf->UpdateView(kDt);
    EXPECT_FLOAT_EQ(pf->cityPosition.x, lowX);
    EXPECT_FLOAT_EQ(pf->cityPosition.y, lowY);

    // A zoom step moves the holder about the screen centre: P - (c - P) (s - s0) / s.
    pf->MoveCityPosition(0, 0);
    // Well inside the limits before and after the zoom step, so that the clamp has no part in the
    // numbers below.
    pf->cityPosition = {-2000, -1500, 0};
    pf->SetTargetCityScale(1.0f);
    // Six a second is 0.1 a frame: one step takes the zoom from 1.25 to 1.15, short of the target
    // of 1.
    pf->targetScaleSpeed = 6;
    pf->UpdateView(kDt);
    EXPECT_FLOAT_EQ(pf->GetCityScale(), 1.15f);
    // 2960 is 960 + 2000 and 2040 is 540 + 1500, the distances from the holder to the screen
    // centre. The divisor is the new zoom, which gives about -1742.6 and -1322.6.
    EXPECT_NEAR(pf->cityPosition.x, -2000 + 2960 * 0.1f / 1.15f, 0.01f);
    EXPECT_NEAR(pf->cityPosition.y, -1500 + 2040 * 0.1f / 1.15f, 0.01f);
}

TEST_F(PlayfieldTest, AScriptedGlideEndsWhenClose_AfterItsTime_OrWhenThePlayerScrolls) {
    PlayfieldManager* pf = Make(Ground(30, 20));
    ASSERT_NE(pf, nullptr);
    pf->cityPosition = {-3000, -2000, 0};

    // Far away: it runs for its two seconds, moving a share of the way each frame.
    pf->SetTutorialCameraPosition(-3600, -2300);
    pf->UpdateView(kDt);
    // The share is the frame's time: a sixtieth of the 600 units left, 10 units, well above the
    // limit of 4 that ends a glide.
    EXPECT_NEAR(pf->cityPosition.x, -3000 - 600 * kDt, 1e-3f);
    EXPECT_GT(pf->followTutorialCameraPosition, 1.9f);
    // Two seconds are 120 frames; the bound of 130 makes a glide that does not end fail the check
    // below instead of looping forever.
    for (int i = 0; i < 130 && pf->followTutorialCameraPosition > 0; ++i) pf->UpdateView(kDt);
    EXPECT_FLOAT_EQ(pf->followTutorialCameraPosition, 0);

    // Close by: a step below 4 units ends it at once.
    pf->SetTutorialCameraPosition(pf->cityPosition.x - 200, pf->cityPosition.y);
    // A sixtieth of 200 units is 3.3, below the limit of 4.
    pf->UpdateView(kDt);
    EXPECT_FLOAT_EQ(pf->followTutorialCameraPosition, 0);

    // The player's scrolling takes over in the last second, not before.
    pf->SetTutorialCameraPosition(-1000, -800);
    pf->MoveCityPosition(5, 0);
    pf->UpdateView(kDt);
    EXPECT_GT(pf->followTutorialCameraPosition, 1);
    // The clock is set into the last second by hand. No new scroll is made, so the one from before
    // still has to count in this frame.
    pf->followTutorialCameraPosition = 0.9f;
    pf->UpdateView(kDt);
    EXPECT_FLOAT_EQ(pf->followTutorialCameraPosition, 0);
}

TEST_F(PlayfieldTest, AShakeHasNoJitterInItsFirstFrameAndFullJitterAtItsEnd) {
    PlayfieldManager* pf = Make(Ground(20, 16));
    ASSERT_NE(pf, nullptr);
    pf->cityPosition = {-1000, -1000, 0};
    // Long enough since the last shake for the request not to be refused.
    pf->screenShakeLastShake = 5;
    pf->ScreenShake(0.5f, 20);
    EXPECT_FLOAT_EQ(pf->screenShakeIntensity, 20);
    EXPECT_FLOAT_EQ(pf->screenShakeTimer, 0.5f);
    pf->UpdateView(kDt);
    EXPECT_EQ(HolderPosition(*pf), pf->cityPosition);

    // Almost the whole half second is over, so the jitter may reach practically its full 20 units.
    pf->screenShakeTimer = 1e-4f;
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        pf->UpdateView(kDt);
        const engine::Vec3 p = HolderPosition(*pf);
        const float off = std::max(std::abs(p.x - pf->cityPosition.x), std::abs(p.y - pf->cityPosition.y));
        EXPECT_LE(off, 20.0f);
        largest = std::max(largest, off);
    }
    // A single random offset may be small, so the lower bound is asked of the largest one in forty
    // frames, the upper bound of each.
    EXPECT_GT(largest, 15.0f);
}

TEST_F(PlayfieldTest, ShakeRequestsStrongerOrForcedOnly) {
    PlayfieldManager* pf = Make(Ground(20, 16));
    ASSERT_NE(pf, nullptr);
    struct Case {
        const char* name;
        float runningIntensity, sinceLast, t, i;
        bool starts;
    };
    const Case cases[] = {
        {"nothing running, long ago", 0, 5, 1, 5, true},
        {"a weaker one too soon after the last", 0, 0.5f, 1, 5, false},
        {"strength 10 skips the gap", 3, 0.1f, 1, 10, true},
        {"weaker than the running one", 12, 5, 1, 10, false},
        {"just past the gap", 0, 0.76f, 1, 5, true},
    };
    for (const Case& c : cases) {
        // The state is laid out by hand. With the timer at 0, a positive one afterwards can only
        // come from the request, and the running strength still counts against a weaker one.
        pf->screenShakeIntensity = c.runningIntensity;
        pf->screenShakeLastShake = c.sinceLast;
        pf->screenShakeTimer = 0;
        pf->ScreenShake(c.t, c.i);
        EXPECT_EQ(pf->screenShakeTimer > 0, c.starts) << c.name;
        if (c.starts) {
            EXPECT_FLOAT_EQ(pf->screenShakeLastShake, 0) << c.name;
        }
    }
}

TEST_F(PlayfieldTest, TheTimeFreezeAndTheShakeCountDownInTheMissionsFrame) {
    PlayfieldManager* pf = Make(Ground(20, 16));
    ASSERT_NE(pf, nullptr);
    pf->SetTimeFreeze(0.08f);
    pf->screenShakeLastShake = 5;
    pf->ScreenShake(0.06f, 12);
    EXPECT_TRUE(pf->IsTimeFreeze());
    pf->Update(0.05f);
    EXPECT_TRUE(pf->IsTimeFreeze());
    EXPECT_FLOAT_EQ(pf->screenShakeIntensity, 12);
    // The first step leaves 0.03 s of freeze and 0.01 s of shake; this one passes both ends. The
    // strength must drop to 0, or it would go on refusing weaker shakes.
    pf->Update(0.05f);
    EXPECT_FALSE(pf->IsTimeFreeze());
    EXPECT_FLOAT_EQ(pf->screenShakeIntensity, 0);
    EXPECT_NEAR(pf->screenShakeLastShake, 0.1f, 1e-6f);
    // The animation clock takes the full 0.1 s although the freeze covered most of it.
    EXPECT_NEAR(pf->animationT, 0.1f, 1e-6f);
}

TEST(PlayfieldDepthTest, StandingThingsTakeTheirDepthFromTheirGround) {
    EXPECT_FLOAT_EQ(PlayfieldManager::GetObjectZOrder(100), 251);
    // Depth is 250 plus a hundredth of y, so 100 gives 251. Second arguments 100 apart, 7 and 107,
    // give the same depth.
    EXPECT_FLOAT_EQ(PlayfieldManager::GetObjectZOrder(100, 7), PlayfieldManager::GetObjectZOrder(100, 107));
    EXPECT_FLOAT_EQ(PlayfieldManager::GetSurfaceZOrder(), 500);
    struct Case {
        AlienData::AlienKind kind;
        int direction;
        bool breeding;
        float lift;
    };
    const Case cases[] = {
        {AlienData::AlienKind::FISHY_1, 0, false, 16}, {AlienData::AlienKind::FISHY_1, 1, false, 32},
        {AlienData::AlienKind::FISHY_1, 2, false, 0},  {AlienData::AlienKind::FISHY_1, 3, true, 32},
        {AlienData::AlienKind::FLESHY_1, 0, false, 0},
    };
    for (const Case& c : cases) {
        AlienData ad;
        ad.kind = c.kind;
        ad.direction = c.direction;
        ad.isBreeding = c.breeding;
        ad.y = 400;
        // The lift is taken off y before scaling: a FISHY_1 in direction 1 at 400 counts as 368
        // and gets 253.68, a FLESHY_1 there gets 254.
        EXPECT_FLOAT_EQ(PlayfieldManager::GetObjectZOrder(ad), 250 + (400 - c.lift) * 0.01f)
            << static_cast<int>(c.kind) << " " << c.direction;
    }
}

}  // namespace
