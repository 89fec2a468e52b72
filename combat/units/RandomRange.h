#pragma once

// The three ways the combat rules draw from the game's seeded random source, each safe for any
// bounds a rule can compute: a range whose upper bound fell below its lower one (energy driven
// below 0 by special attacks, a weapon range of 0) never reaches the source reversed or empty.
struct RandomRange {
    // A random real from a to b, both ends included. Reversed bounds draw from b to a; equal
    // bounds give a. A bound that is not finite gives the other one (0 when neither is).
    static float Real(float a, float b);
    // A random whole number from a up to but not including b. When b is not above a the range
    // holds no number and the result is a.
    static int Below(int a, int b);
    // A random whole number from a to b, both ends included; reversed bounds draw from b to a.
    static int Inclusive(int a, int b);
};
