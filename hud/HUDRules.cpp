/*
 * Works out the HUD's scale, counter steps, reward cadences and fade curves from plain arguments.
 * No function keeps state, so a caller holds the shown value or the age itself and passes it in
 * again. The counting steps are per call, not per second.
 */
#include "hud/HUDRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hudrules {

HudMetrics ComputeHudMetrics(float screenW, float screenH, float defaultHeight, float upperSpacing) {
    HudMetrics m;
    // At 1920 x 1080 this is 1 - 0.2 x 0.5625 = 0.8875, which makes the bar about 2163 units wide.
    m.scale = screenW > 0 ? screenH / 1080.0f - 0.2f * screenH / screenW : 1.0f;
    // A degenerate screen would leave the bar without size; it keeps scale 1 instead.
    if (!(m.scale > 0)) m.scale = 1;
    m.hudWidth = screenW / m.scale;
    m.hudHeight = defaultHeight + upperSpacing;
    m.hudPosition = {0, screenH - m.hudHeight * m.scale - upperSpacing, 0};
    return m;
}

int RoundHalfEven(float v) {
    if (!std::isfinite(v)) return 0;
    const float r = std::nearbyint(v);
    // The limits are checked before the cast, because converting a float outside int's range is
    // undefined.
    if (r >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int64_t CounterStep(int64_t shown, int64_t target, int64_t divisor) {
    const int64_t d = target - shown;
    // A divisor of 0 makes the counter jump straight to its target instead of dividing by zero.
    if (d == 0 || divisor == 0) return target;
    return shown + (d > 0 ? 1 : -1) + d / divisor;
}

int BoostSpeedIcon(float multiplier) { return std::max(RoundHalfEven(multiplier), 2); }

std::string BoostInfoTextKey(float multiplier) {
    const int m = RoundHalfEven(multiplier);
    if (m < 2) return "";
    if (m == 4) return "INFO_PRODUCTION_BOOST_DESC_4X";
    if (m == 3) return "INFO_PRODUCTION_BOOST_DESC_3X";
    return "INFO_PRODUCTION_BOOST_DESC_2X";
}

int LootCountStep(int current, int target) { return current - ((current - target) / 17 + 1); }

int CrystalsPerParticle(int a) {
    if (a < 25) return 1;
    if (a < 100) return 2;
    return a / 50;
}

float CrystalHoldBackTime(int a) {
    // 30 crystals travel two to a particle, so 15 particles give 0.75 + 1.5 = 2.25 s.
    const int particles = std::max(a, 0) / CrystalsPerParticle(a);
    return 0.05f * static_cast<float>(particles) + 1.5f;
}

CashCadence CashSpawnCadence(int a) {
    if (a == 1) return {0.5f, 25};
    if (a < 6) return {0.4f, 32.5f};
    return {0.3f, 40};
}

int ScoreCountStep(int shown, int score, bool positiveBlast) {
    if (shown >= score) return 0;
    const int cap = positiveBlast ? 82 : 26;
    return std::min((score - shown) / 17, cap) + 1;
}

float WonStarScale(float a) {
    if (a < 0.1f) return 1 + 2 * a;
    if (a > 0.1f) return 1.2f - std::min(a - 0.1f, 0.1f);
    return 1;
}

float FadeInOut(float a, float m) {
    if (a > m - 0.5f) return 2 * (m - a);
    if (a < 0.5f) return 2 * a;
    return 1;
}

}  // namespace hudrules
