#pragma once

#include "engine/platform/Random.h"

// The two draws the effects, loot and mission objects make from the game's seeded random
// source, in the words of their rules.
namespace fxrandom {

// A random whole number from a up to but not including b; a when the range holds no number.
inline int Below(int a, int b) { return b > a ? engine::Random::Range(a, b) : a; }

// A random real from a to b, both ends included (reversed bounds draw from b to a).
inline float Real(float a, float b) { return engine::Random::Range(a, b); }

}  // namespace fxrandom
