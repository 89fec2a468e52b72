#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Math.h"

// The HUD's numbers as free functions: its layout metrics, the steps by which its counters move
// towards their values, the grouping and cadence of the reward fly-ins. The HUD, its items and the
// fly-ins fetch their inputs and call these, so the rules can be tested without a running game.
namespace hudrules {

// The layout of the HUD bar on a screen of W x H pixels.
struct HudMetrics {
    // Screen pixels per HUD unit: H / 1080 - 0.2 x H / W.
    float scale = 1;
    // Width of the screen and height of the bar, HUD units.
    float hudWidth = 0;
    float hudHeight = 0;
    // Local position of the bar's holder: its lower edge, screen pixels.
    engine::Vec3 hudPosition{0, 0, 0};
};
// The bar's height in HUD units is the default height plus the extra spacing above it.
HudMetrics ComputeHudMetrics(float screenW, float screenH, float defaultHeight, float upperSpacing);

// A whole number nearest to v, halves to even.
int RoundHalfEven(float v);

// One frame of a counter that runs towards its target: the sign of the gap plus the gap over
// `divisor` (whole-number division toward zero). A gap of 0 stays.
int64_t CounterStep(int64_t shown, int64_t target, int64_t divisor);

// The speed shown by the production-boost icon for a multiplier: rounded, halves to even, but at
// least 2 (an indicator is only shown while a boost of 2 or more runs).
int BoostSpeedIcon(float multiplier);
// The text key that explains the production boost of a multiplier, or "" when the multiplier
// rounds (halves to even) below 2 and no tooltip is shown.
std::string BoostInfoTextKey(float multiplier);

// One count step of a loot-consumption item: a seventeenth of the remaining difference plus one.
int LootCountStep(int current, int target);

// Crystals one particle of a crystal stream carries: 1 below 25 crystals, 2 below 100, else a / 50.
int CrystalsPerParticle(int a);
// The time the HUD holds crystals back for a stream of a crystals: 0.05 s per full particle + 1.5 s.
float CrystalHoldBackTime(int a);

// Interval between the labels of a cash burst of a labels and their rise speed.
struct CashCadence {
    float spawnDelay = 0.3f;  // seconds
    float speedY = 40;        // units per second
};
CashCadence CashSpawnCadence(int a);

// One frame of the mission score's count-up: gap / 17 (whole-number division), capped at 82
// during a drone blast that won the mission and at 26 otherwise, plus 1; 0 without a gap.
int ScoreCountStep(int shown, int score, bool positiveBlast);
// A won star's scale at age a seconds: it pops to 1.2 within 0.1 s and settles at 1.1.
float WonStarScale(float a);
// Opacity of something shown for m seconds at age a: in over the first and out over the last
// half second.
float FadeInOut(float a, float m);

}  // namespace hudrules
