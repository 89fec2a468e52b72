/*
 * Computes shown numbers, gauge frames, pulse sizes and text opacity in functions that keep no
 * state; the caller holds each shown value or timer and passes it in again.
 */
#include "combat/playfield/ControlRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat/playfield/PlayfieldManager.h"

int ControlRules::StepShownValue(int shown, int target) {
    if (shown == target) return shown;
    const int gap = std::abs(target - shown);
    // The minimum of 1 spares the division by frames; a gap of 60 steps by 3, a gap of 5 by 1, so
    // the target is reached exactly.
    const int step = std::max(static_cast<int>(std::ceil(static_cast<float>(gap) * 0.05f)), 1);
    return std::max(shown < target ? shown + step : shown - step, 0);
}

int ControlRules::StepShownExperience(int shown, int target) {
    if (shown > target) return 0;
    if (shown < target) shown += static_cast<int>(std::ceil(static_cast<float>(target - shown) * 0.1f));
    return shown;
}

int ControlRules::ExperienceShare(int64_t xp, int64_t xpMax) {
    if (xpMax <= 0) return 0;
    // Clamping happens in 64 bits, before the narrowing to int.
    return static_cast<int>(std::clamp<int64_t>(xp * 1000 / xpMax, 0, 1000));
}

int ControlRules::GaugeFrame(float perc, float t, float period) {
    if (perc < 1) return 0;
    return static_cast<int>(std::floor(t / period)) % 3 + 1;
}

float ControlRules::PulseFactor(float t) {
    constexpr float kMax = PlayfieldManager::VPOWER_TRIGGER_MAX;
    return 1 + (t > kMax / 2 ? kMax - t : t);
}

float ControlRules::TextAlpha(float a) {
    // Infinite and NaN opacities become 0.
    return std::nearbyint(255 * std::clamp(std::isfinite(a) ? a : 0.0f, 0.0f, 1.0f)) / 255;
}

bool ControlRules::TwoHandedHintDue(int oneHanded, int twoHanded) {
    return twoHanded * 50 < oneHanded && twoHanded + oneHanded > 50;
}
