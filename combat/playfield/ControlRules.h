#pragma once

#include <cstdint>

// The small formulas of the combat controls and hero panels, apart from the playfield so that
// each can be tested alone.
struct ControlRules {
    // A shown number one frame closer to its target: by ceil(|gap| x 0.05), at least 1, never
    // below 0 (a life of 100 dropping to 40 shows 97, 94, 91, ...).
    static int StepShownValue(int shown, int target);
    // Experience shown (thousandths of the level) one frame closer to its target: up by
    // ceil(gap x 0.1); above the target (after a level-up) it drops to 0 and grows from there.
    static int StepShownExperience(int shown, int target);
    // Thousandths of the level: xp x 1000 / xpMax in whole numbers, 0 without a next level.
    static int ExperienceShare(int64_t xp, int64_t xpMax);
    // Frame of a gauge: 0 while perc < 1, else 1 to 3, one step every `period` seconds of t.
    static int GaugeFrame(float perc, float t, float period);
    // Size factor of a button's press pulse with t seconds of it left: rises from 1 to 1.15 at
    // half time and falls back.
    static float PulseFactor(float t);
    // The alpha a text's colour bytes carry for opacity a: round(255 a) / 255, a limited to 0..1,
    // halves to even.
    static float TextAlpha(float a);
    // The two-hands tip is due: more than 50 attack taps, and fewer than one in 51 of them made
    // while steering.
    static bool TwoHandedHintDue(int oneHanded, int twoHanded);
};
