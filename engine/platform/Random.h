#pragma once

#include <cstdint>

namespace engine {

// The game's one random source: xoshiro256** seeded through splitmix64, with our own range
// mapping, so a seed gives the same sequence on every platform and build. Until Seed is called
// it starts from an unpredictable seed. Main thread only: the sequence is game state.
class Random {
public:
    // Restarts the sequence from this seed (--seed, tests).
    static void Seed(std::uint64_t seed);

    // Whole number in [min, max), every value equally likely. Range(a, a) returns a. A
    // reversed range (max < min) mirrors it: a value in (max, min].
    static int Range(int min, int max);
    // Real number in [min, max], both ends included. Range(a, a) returns a; a reversed range
    // gives a value in [max, min]. Bounds must be finite.
    static float Range(float min, float max);
    // Real number in [0, 1], both ends included, in steps of 1/16777215.
    static float Value();
    // Next raw 32 bits of the sequence.
    static std::uint32_t NextUInt();
};

} // namespace engine
