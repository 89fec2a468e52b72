#include "combat/playfield/LootManager.h"

#include <array>
#include <cstddef>

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

namespace {

// Start level of each tier (one more than tiers) and each tier's fade-out length.
struct TierBands {
    int tiers;
    std::array<int, 5> start;
    std::array<int, 4> fade;
};

constexpr TierBands kRegular{4, {0, 7, 35, 65, 100}, {50, 65, 250, 10000}};
constexpr TierBands kHarvestFish{4, {0, 5, 35, 65, 100}, {50, 65, 250, 10000}};
constexpr TierBands kCommander{4, {0, 17, 45, 70, 100}, {60, 70, 250, 10000}};
constexpr TierBands kThreeTier{3, {0, 20, 50, 100, 0}, {50, 65, 250, 0}};

const TierBands& BandsFor(LootData::LootType family) {
    using LootType = LootData::LootType;
    if (family == LootType::FISH_1) return kHarvestFish;
    if (family == LootType::COMMANDER_1) return kCommander;
    if (family == LootType::SPORE_1 || family == LootType::EGG_1) return kThreeTier;
    return kRegular;
}

// A tier's weight rises from 0 at its start level to 100 at the next tier's start, then falls
// to 0 over its fade-out length.
int TierWeight(const TierBands& b, int k, int level) {
    const int s = b.start[static_cast<size_t>(k)];
    const int s1 = b.start[static_cast<size_t>(k) + 1];
    const int f = b.fade[static_cast<size_t>(k)];
    if (level < s || level >= s1 + f) return 0;
    if (level <= s1) return 100 * (level - s) / (s1 - s);
    return 100 * (s1 + f - level) / f;
}

}  // namespace

void LootManager::Init() { lootList.clear(); }

void LootManager::Dispose() {
    for (const engine::ObjectHandle& h : lootList)
        if (engine::SceneObject* o = h.Get()) o->Destroy();
    lootList.clear();
}

void LootManager::Update(float dt) {}

LootData::LootType LootManager::GetLoot(LootData::LootType family, int level) {
    const TierBands& b = BandsFor(family);
    std::array<int, 4> weights{};
    int total = 0;
    for (int k = 0; k < b.tiers; ++k) {
        weights[static_cast<size_t>(k)] = TierWeight(b, k, level);
        total += weights[static_cast<size_t>(k)];
    }
    const int r = total > 0 ? engine::Random::Range(0, total) : 0;
    int tier = 0;
    int sum = 0;
    for (int k = 0; k < b.tiers; ++k) {
        sum += weights[static_cast<size_t>(k)];
        if (sum > r) {
            tier = k;
            break;
        }
    }
    return static_cast<LootData::LootType>(static_cast<int>(family) + tier);
}

LootData::LootType LootManager::GetBestLoot(LootData::LootType family, int level) {
    using LT = LootData::LootType;
    // Lowest level of each tier; flesh and commander reach a tier at its border, the others only
    // above it.
    struct BestLootRow {
        LT family;
        std::array<int, 4> borders;
        int tiers;
        bool atBorder;
    };
    static constexpr std::array<BestLootRow, 6> kRows{{
        {LT::COMMANDER_1, {0, 31, 60, 90}, 4, true},
        {LT::FLESH_1, {0, 22, 55, 85}, 4, true},
        {LT::FISH_1, {0, 22, 55, 85}, 4, false},
        {LT::VEGGY_1, {0, 22, 55, 85}, 4, false},
        {LT::EGG_1, {0, 35, 65, 0}, 3, false},
        {LT::SPORE_1, {0, 35, 65, 0}, 3, false},
    }};
    for (const BestLootRow& row : kRows) {
        if (row.family != family) continue;
        for (int k = row.tiers - 1; k >= 0; --k) {
            const int border = row.borders[static_cast<size_t>(k)];
            if (row.atBorder ? border <= level : border < level)
                return static_cast<LT>(static_cast<int>(family) + k);
        }
    }
    return LT::NONE;
}
