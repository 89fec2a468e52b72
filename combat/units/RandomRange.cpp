/*
 * Checks bounds before drawing from the engine's random source; Inclusive is built on the
 * half-open Below by widening its upper bound by one.
 */
#include "combat/units/RandomRange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Random.h"

float RandomRange::Real(float a, float b) {
    const bool fa = std::isfinite(a), fb = std::isfinite(b);
    if (!fa || !fb) return fa ? a : fb ? b : 0.0f;
    if (a == b) return a;
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

int RandomRange::Below(int a, int b) {
    if (b <= a) return a;
    return engine::Random::Range(a, b);
}

int RandomRange::Inclusive(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (hi < std::numeric_limits<int>::max()) return Below(lo, hi + 1);
    // hi + 1 would overflow: shift the range down by one instead.
    if (lo > std::numeric_limits<int>::min()) return Below(lo - 1, hi) + 1;
    // Only the full int range arrives here, where neither shift can avoid an overflow, so one raw
    // draw is cast.
    return static_cast<int>(engine::Random::NextUInt());
}
