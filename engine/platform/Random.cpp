/*
 * Draws numbers from one process-wide 256-bit state that Next64 advances; NextUInt keeps the upper
 * half of each result, and the ranges and Value are built on NextUInt. All callers therefore share
 * one sequence, and an added or removed draw shifts everything after it. The state has no lock.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {

namespace {

struct RandomState {
    std::uint64_t s[4] = {};
    bool seeded = false;
};

RandomState& State() {
    static RandomState state;
    return state;
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void SeedState(RandomState& r, std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : r.s) word = SplitMix64(seed);
    // Keeps Next64 from replacing an explicit seed with its own on the first draw.
    r.seeded = true;
}

std::uint64_t Next64() {
    RandomState& r = State();
    if (!r.seeded) {
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (const std::exception&) {
            // No entropy source: the clock alone will do for an unseeded run.
        }
        SeedState(r, seed);
    }
    std::uint64_t* s = r.s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Uniform in [0, span) without modulo bias (Lemire's multiply-and-reject). span > 0.
std::uint32_t Below(std::uint32_t span) {
    // Scales a 32-bit draw so that the upper half of the product is the result: span 10 and draw
    // 0x80000000 give 5 * 2^32, hence 5.
    std::uint64_t m = static_cast<std::uint64_t>(Random::NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the number of surplus draws; for span 6 it is 4, so low values 0
        // to 3 are redrawn. It is always below span, which lets the outer test skip the division
        // in most cases.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Random::NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

} // namespace

void Random::Seed(std::uint64_t seed) { SeedState(State(), seed); }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(Next64() >> 32); }

int Random::Range(int min, int max) {
    // Equal bounds consume no draw, and Below must not be given a span of 0.
    if (min == max) return min;
    // Widened because max - min can overflow an int; the largest span, 4294967295, still fits
    // Below's argument. Range(5, 2) has offsets 0 to 2 and counts down from hi, giving 5, 4 or 3.
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    const auto offset = static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(hi - lo)));
    return static_cast<int>(min < max ? lo + offset : hi - offset);
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    // Interpolate in double: max - min may overflow a float, and the rounding stays the same
    // on every IEEE platform.
    const double t = Value();
    const auto v = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
    // Rounding may step just past a bound. std::clamp requires the lower bound first, so a
    // reversed range is sorted here.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

// A float holds every 24-bit integer exactly, so the top 24 bits convert without rounding, and
// dividing by the largest of them makes 1 reachable.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

} // namespace engine
