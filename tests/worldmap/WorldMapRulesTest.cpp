// The world map's view rules: zoom easing and its limits, the zoom about a point, keeping the map
// over the screen, inertia, the drag threshold, the glide target and the reach of a tap.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "worldmap/WorldMapRules.h"

namespace {

namespace r = worldmaprules;

// A 1920 x 1080 screen with a HUD band of 85.2 pixels; the 2048 x 1152 map.
const r::Viewport kView{1920, 1080, 1080 - 85.2f};
constexpr float kW = 2048, kH = 1152;

TEST(WorldMapRules, TheZoomEasesToItsTargetWithoutPassingIt) {
    struct Case {
        float s, target, speed, dt, want;
    };
    const std::vector<Case> cases{
        {1.75f, 2.0f, 1, 0.1f, 1.85f},   // a tenth of a second at 1 per second
        {1.75f, 1.8f, 1, 0.1f, 1.8f},    // arrives and stops
        {2.0f, 1.75f, 10, 0.01f, 1.9f},  // pinch speed, downwards
        {2.0f, 1.95f, 10, 0.1f, 1.95f}, {1.5f, 1.5f, 1, 0.1f, 1.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(r::EaseZoom(c.s, c.target, c.speed, c.dt), c.want) << c.s;
}

TEST(WorldMapRules, TheZoomStaysBetween12And25TimesTheDefaultAndCoversTheScreen) {
    struct Case {
        const char* name;
        float s, defaultScale;
        r::Viewport view;
        float want;
        bool targetReset;
    };
    const std::vector<Case> cases{
        {"inside the limits", 1.75f, 1, kView, 1.75f, false},
        {"just at the upper limit", 2.5f, 1, kView, 2.5f, false},
        {"past it: eased back, the target reset", 2.6f, 1, kView, 2.5f, true},
        {"below the lower limit", 1.1f, 1, kView, 1.2f, true},
        {"a smaller screen's default scale", 1.0f, 0.6667f, {1280, 720, 663}, 1.0f, false},
        {"a screen wider than the map at that zoom", 1.2f, 1, {3000, 1080, 995}, 3000 / kW, true},
        {"wider still: the upper limit wins", 1.2f, 1, {6000, 1080, 995}, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float target = 99;
        EXPECT_FLOAT_EQ(r::LimitZoom(c.s, target, c.defaultScale, c.view, kW, kH), c.want);
        if (c.targetReset)
            EXPECT_FLOAT_EQ(target, c.want);
        else
            EXPECT_FLOAT_EQ(target, 99);
    }
}

TEST(WorldMapRules, TheZoomKeepsItsFocusInPlaceAndTheMapCoversTheScreen) {
    // Zooming about a point: the map point under the focus stays nearly there (the map's own
    // approximation); no change leaves the holder where it is.
    const engine::Vec2 p{-300, -100}, focus{960, 540};
    EXPECT_EQ(r::ZoomAbout(p, 1.75f, 1.75f, focus).x, p.x);
    const engine::Vec2 q = r::ZoomAbout(p, 1.75f, 2.0f, focus);
    const float before = (focus.x - p.x) / 1.75f, after = (focus.x - q.x) / 2.0f;
    EXPECT_NEAR(after, before, 0.1f * before);
    EXPECT_LT(q.x, p.x) << "zooming in moves the holder away from the focus";

    struct Case {
        const char* name;
        engine::Vec2 p;
        float s;
        engine::Vec2 want;
    };
    // At zoom 1.75 the map is 3584 x 2016 pixels: x in [1920 - 3584, 0], y in [994.8 - 2016, 0].
    const std::vector<Case> cases{
        {"inside", {-500, -300}, 1.75f, {-500, -300}},
        {"past the left edge", {100, -300}, 1.75f, {0, -300}},
        {"past the right edge", {-2000, -300}, 1.75f, {1920 - 3584, -300}},
        {"past the bottom", {-500, 20}, 1.75f, {-500, 0}},
        {"past the top", {-500, -1500}, 1.75f, {-500, 994.8f - 2016}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec2 got = r::ClampToScreen(c.p, c.s, kView, kW, kH);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f);
        EXPECT_NEAR(got.y, c.want.y, 1e-3f);
    }
}

TEST(WorldMapRules, ADragMovesTheMapPast16ReferencePixelsAndItsSpeedDiesAway) {
    struct Case {
        float mx, my, defaultScale;
        bool moves;
    };
    const std::vector<Case> cases{
        {16, 0, 1, false}, {16.5f, 0, 1, true}, {8, -8, 1, false},
        {9, -8, 1, true},  {10, 0, 0.5f, true},  // 8 pixels on a half-size screen
        {-17, 0, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r::DragMovesMap(c.mx, c.my, c.defaultScale), c.moves) << c.mx << " " << c.my;

    EXPECT_FLOAT_EQ(r::InertiaFactor(0), 1);
    EXPECT_NEAR(r::InertiaFactor(1.0f / 60), std::pow(59.0f / 60, 4), 1e-6f);
    // After a second at 60 frames the speed is down to about a fifth.
    float speed = 20;
    for (int i = 0; i < 60; ++i) speed *= r::InertiaFactor(1.0f / 60);
    EXPECT_NEAR(speed, 20 * std::pow(std::pow(59.0f / 60, 4), 60), 1e-3f);
    EXPECT_LT(speed, 20 * 0.4f);
}

TEST(WorldMapRules, TheGlideBringsAMapPointToTheMiddleOfTheVisibleArea) {
    const engine::Vec2 t = r::CentreOn({988, 360}, 1.75f, kView);
    EXPECT_FLOAT_EQ(t.x, 960 - 1.75f * 988);
    EXPECT_FLOAT_EQ(t.y, kView.visibleHeight / 2 - 1.75f * 360);
}

TEST(WorldMapRules, ATapReachesWithin100UnitsOfThePoint75AboveTheAnchor) {
    struct Case {
        float x, y, weight;
        bool reaches;
    };
    // A selectable anchored at (500, 300): its touch point is (500, 375).
    const std::vector<Case> cases{
        {500, 375, 1, true},  {599.9f, 375, 1, true}, {600, 375, 1, false},    {500, 275.1f, 1, true},
        {500, 475, 1, false}, {550, 375, 3.5f, true}, {554, 375, 3.5f, false},  // about 53.5 units
    };
    for (const Case& c : cases)
        EXPECT_EQ(r::TouchDistance(500, 300, c.x, c.y, c.weight) < r::HIT_BOUND, c.reaches)
            << c.x << " " << c.y;
}

}  // namespace
