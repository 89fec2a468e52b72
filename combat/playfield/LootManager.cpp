// The loot manager's life cycle, per-frame step, pick-up and tier rules. The drops of a death
// are in LootManagerDrops.cpp.

#include "combat/playfield/LootManager.h"

#include <array>
#include <cstddef>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/HeroData.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/PlayerData.h"

namespace {

using LootType = LootData::LootType;

// Start level of each tier (one more than tiers) and each tier's fade-out length.
struct TierBands {
    int tiers;
    // TierWeight divides by the gap between neighbouring starts and by the fade, so for the tiers
    // in use the starts must rise strictly and no fade may be 0. Zeros after them are padding.
    std::array<int, 5> start;
    std::array<int, 4> fade;
};

// The fade of 10000 holds the last tier near full weight at high levels: at level 150 it is 100 *
// (10100 - 150) / 10000 = 99.
constexpr TierBands kRegular{4, {0, 7, 35, 65, 100}, {50, 65, 250, 10000}};
constexpr TierBands kHarvestFish{4, {0, 5, 35, 65, 100}, {50, 65, 250, 10000}};
constexpr TierBands kCommander{4, {0, 17, 45, 70, 100}, {60, 70, 250, 10000}};
constexpr TierBands kThreeTier{3, {0, 20, 50, 100, 0}, {50, 65, 250, 0}};

// Live drops weigh fish like flesh and veggies; only the offline harvest's fish use their own
// bands, whose second tier starts earlier.
const TierBands& BandsFor(LootType family, bool harvest) {
    if (family == LootType::FISH_1 && harvest) return kHarvestFish;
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
    // Also catches levels below the tier's start, so neither formula below can give a negative
    // weight.
    if (level < s || level >= s1 + f) return 0;
    if (level <= s1) return 100 * (level - s) / (s1 - s);
    return 100 * (s1 + f - level) / f;
}

SoundManager* Sounds() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->soundManager.Get() : nullptr;
}

}  // namespace

// Only forgets the handles; taking the objects off the field is the work of Dispose.
void LootManager::Init() { lootList.clear(); }

void LootManager::Dispose() {
    for (const engine::Ref<Loot>& ref : lootList)
        if (Loot* loot = ref.Get()) loot->Object().Destroy();
    lootList.clear();
}

void LootManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    // The slowed step also feeds the sound delays below, so during a freeze they run down more
    // slowly too.
    const float step = pf && pf->IsTimeFreeze() ? dt * PlayfieldManager::TIME_FREEZE_FACTOR : dt;
    for (size_t i = 0; i < lootList.size();) {
        Loot* loot = lootList[i].Get();
        if (loot) loot->Update(step);
        // Checked right after the item's own step, so a finished item goes in the same frame.
        // Erasing moves the next item to index i, which is why i advances only when an item is
        // kept.
        if (!loot || loot->lootData.removeMe) {
            if (loot) loot->Object().Destroy();
            lootList.erase(lootList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Picks the fifth of the list that CheckCollectLoot looks at until the next Update.
    cyclicCheckup += 1;
    pickupSoundDelay -= step;
    pickupSpecialSoundDelay -= step;
}

float LootManager::GetPickupRadius(const CraftingData* weaponImprovement) {
    if (weaponImprovement &&
        weaponImprovement->craftingType == CraftingData::CraftingType::WEAPON_INGREDIENT_VAC)
        return PICKUP_RANGE + weaponImprovement->GetPrimaryValue();
    return PICKUP_RANGE;
}

// Tests every fifth item to spread the cost over frames: with cyclicCheckup at 7 it looks at
// indices 2, 7, 12 and so on. Heroes checked between two Updates see the same fifth, and the first
// one in range gets the item, as collected then blocks the rest.
void LootManager::CheckCollectLoot(const HeroData& hd) {
    const float r = GetPickupRadius(hd.weaponImprovementData);
    const size_t first = static_cast<size_t>(cyclicCheckup % 5);
    for (size_t i = first; i < lootList.size(); i += 5) {
        Loot* loot = lootList[i].Get();
        if (!loot) continue;
        LootData& ld = loot->lootData;
        const float dx = hd.x - ld.x;
        const float dy = hd.y - ld.y;
        // Comparing squares saves the root. Height plays no part in the distance.
        if (dx * dx + dy * dy < r * r && !ld.collected && ld.mayCollect) {
            ld.SetCollector(hd);
            OnLootCollected(ld);
        }
    }
}

// Runs at the moment of pick-up, so the player data hears of the item before its flight ends.
// Regular and special loot have separate sound delays, so a stream of ingredients cannot swallow
// the sound of a special item.
void LootManager::OnLootCollected(LootData& ld) {
    SoundManager* sm = Sounds();
    if (static_cast<int>(ld.lType) < 200) {
        if (pickupSoundDelay < 0) {
            if (sm) sm->PlaySFX(SoundManager::SFX::LOOT_COLLECT);
            pickupSoundDelay = PICKUP_SOUND_DELAY_MINIMUM;
        }
    } else if (pickupSpecialSoundDelay < 0) {
        if (sm)
            sm->PlaySFX(ld.lType == LootType::CRAFTING_NORMAL ? SoundManager::SFX::SLOT_PURCHASE
                                                              : SoundManager::SFX::COLLECT_SPECIAL);
        pickupSpecialSoundDelay = PICKUP_SPECIAL_SOUND_DELAY_MINIMUM;
    }
    const GameManager* gm = GameManager::instance;
    if (PlayerData* pd = gm ? gm->playerData.get() : nullptr) pd->OnLootCollected(&ld);
}

// The result has four entries for each family; spores and eggs leave the last at 0. Regular loot
// at level 20 gives 74, 46, 0, 0: the first tier is fading, 100 * (57 - 20) / 50, and the second
// rising, 100 * (20 - 7) / 28.
std::vector<int> LootManager::GetTierWeights(LootType family, int level) {
    const TierBands& b = BandsFor(family, false);
    std::vector<int> weights(4, 0);
    for (int k = 0; k < b.tiers; ++k) weights[static_cast<size_t>(k)] = TierWeight(b, k, level);
    return weights;
}

namespace {

// A tier drawn by the weights: the first whose running sum exceeds a draw below the total;
// the first tier when every weight is 0.
int DrawTier(const TierBands& b, int level) {
    std::array<int, 4> weights{};
    int total = 0;
    for (int k = 0; k < b.tiers; ++k) {
        weights[static_cast<size_t>(k)] = TierWeight(b, k, level);
        total += weights[static_cast<size_t>(k)];
    }
    // With weights 74 and 46 the total is 120: a draw of 0 to 73 gives the first tier, 74 to 119
    // the second.
    const int r = RandomRange::Below(0, total);
    int sum = 0;
    for (int k = 0; k < b.tiers; ++k) {
        sum += weights[static_cast<size_t>(k)];
        if (sum > r) return k;
    }
    return 0;
}

}  // namespace

// Adding the tier index to the family works because the enum numbers a family's tiers in sequence:
// FLESH_1 is 10, so index 2 gives 12, FLESH_3. New tiers must keep to that.
LootType LootManager::GetLoot(LootType family, int level) {
    return static_cast<LootType>(static_cast<int>(family) + DrawTier(BandsFor(family, true), level));
}

LootType LootManager::DrawLiveTier(LootType family, int level) {
    return static_cast<LootType>(static_cast<int>(family) + DrawTier(BandsFor(family, false), level));
}

LootType LootManager::GetBestLoot(LootType family, int lvl) {
    // Flesh and commander loot show a tier from its border on; the others only above it.
    std::vector<int> borders;
    bool inclusive = false;
    if (family == LootType::COMMANDER_1) {
        borders = {0, 31, 60, 90};
        inclusive = true;
    } else if (family == LootType::FLESH_1 || family == LootType::FISH_1 || family == LootType::VEGGY_1) {
        borders = {0, 22, 55, 85};
        inclusive = family == LootType::FLESH_1;
    } else if (family == LootType::EGG_1 || family == LootType::SPORE_1) {
        borders = {0, 35, 65};
    }
    // Goes from the highest border down and stops at the first that fits. At level 55 flesh gives
    // FLESH_3, as 55 <= 55, but fish gives FISH_2. At level 0 fish gives NONE. Types outside the
    // six families leave borders empty and skip the loop.
    for (size_t k = borders.size(); k-- > 0;) {
        const int border = borders[k];
        if (inclusive ? border <= lvl : border < lvl)
            return static_cast<LootType>(static_cast<int>(family) + static_cast<int>(k));
    }
    return LootType::NONE;
}
