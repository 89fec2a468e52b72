// PlayerData: free gifts, special offers and the drone's harvest while the game was closed.

#include <algorithm>
#include <cmath>

#include "combat/playfield/LootManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LevelFlowRules.h"
#include "engine/platform/Random.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapSelectable.h"

namespace {

using Reward = FreeOffer::FreeOfferReward;
using Reason = SpecialOffer::SpecialOfferReason;
using Flavor = SpecialOffer::SpecialOfferFlavor;

// One gift of kind roll `kind` (0 crystals, 1 cash, 2 boosts) and size roll `size` (0..2).
void MakeRolledGift(FreeOffer& offer, int id, int kind, int size) {
    static constexpr int crystals[3] = {10, 15, 20};
    // Kinds other than 0 and 1 fall to the boosts, and for cash and boosts a size other than 0 or
    // 1 counts as the large gift. A large cash or boost gift takes one more random draw, so the
    // number of draws per set varies.
    switch (kind) {
        case 0:
            // The clamp keeps an out-of-range size inside the three-entry table.
            offer.Create(id, Reward::CRYSTALS, crystals[std::clamp(size, 0, 2)], true);
            return;
        case 1:
            if (size == 0)
                offer.Create(id, Reward::CASH_POUCH, 5, true);
            else if (size == 1)
                offer.Create(id, Reward::CASH_POUCH, 10, true);
            else if (engine::Random::Range(0, 100) < 50)
                offer.Create(id, Reward::CASH_CASE, 1, true);
            else
                offer.Create(id, Reward::CASH_POUCH, 15, true);
            return;
        default:
            if (size == 0)
                offer.Create(id, Reward::BOOST, 1, true);
            else if (size == 1)
                offer.Create(id, Reward::BOOST, 2, true);
            else if (engine::Random::Range(0, 100) < 50)
                offer.Create(id, Reward::BOOST, 5, true);
            else
                offer.Create(id, Reward::BOOST, 3, true);
            return;
    }
}

bool Used(const std::vector<Reason>& used, Reason r) {
    return std::find(used.begin(), used.end(), r) != used.end();
}

// New gifts and offers put the news badge on the shop building, when the world map is up.
void MarkShopNew() {
    // Without a game manager, a world map or a shop building on it, nothing is marked and the
    // caller carries on.
    GameManager* gm = GameManager::instance;
    WorldMapManager* wm = gm ? gm->GetWorldMapManager() : nullptr;
    if (WorldMapSelectable* shop =
            wm ? wm->GetSelectableByID(WorldMapSelectable::SelectableType::SHOP) : nullptr)
        shop->hasNew = true;
}

}  // namespace

// --- free gifts ---

void PlayerData::CreateFreeOffers(int64_t now) {
    // Replaces the whole set, claimed or not. Slots 0 to 2 are filled below, so SET_SIZE must be
    // at least 3.
    freeOffers.assign(FreeOffer::SET_SIZE, FreeOffer{});
    // The counter is read before it is stepped below; at 0 the first gift is the larger one.
    const int k = nextImprovedFreeOfferCounter;
    const bool improved = k == 0;

    // c counts the crystal gifts placed so far and decides what the third gift may be.
    int c = 0;
    switch (freeOfferCategory) {
        case 0:
            freeOffers[0].Create(0, Reward::CRYSTALS, improved ? 15 : 10, false);
            c = 1;
            break;
        case 1:
            freeOffers[0].Create(0, Reward::CASH_POUCH, improved ? 10 : 5, false);
            break;
        default:
            freeOffers[0].Create(0, Reward::BOOST, improved ? 2 : 1, false);
            break;
    }

    // The upper bound is exclusive, so kind and size both come out as 0, 1 or 2.
    const int a = engine::Random::Range(0, 3);
    const int b = engine::Random::Range(0, 3);
    MakeRolledGift(freeOffers[1], 1, a, b);
    if (a == 0) c += 1;

    int l = engine::Random::Range(0, 3);
    int m = engine::Random::Range(0, 3);
    // A size or kind that repeats the second gift's moves on to the next value, so the two rolled
    // gifts differ in both. Example: category 1 puts cash in slot 0; with a = 2 and b = 1 there
    // are no crystals yet, so the third gift is forced to kind 0, and a drawn m of 1 becomes 2,
    // which gives 20 crystals.
    if (m == b) m = (b + 1) % 3;
    if (l == a) l = (a + 1) % 3;
    // Every set holds crystals, and never three crystal gifts.
    int o = c == 0 ? 0 : l;
    if (c == 2 && o == 0) o = engine::Random::Range(1, 3);
    MakeRolledGift(freeOffers[2], 2, o, m);

    freeOfferStart = now;
    freeOfferCategory = (freeOfferCategory + 1) % 3;
    // Runs 0, 4, 3, 2, 1 and back to 0, so one set in five is improved. As the category has a
    // cycle of three, the improved first gift changes its kind from one improved set to the next.
    nextImprovedFreeOfferCounter = k - 1 < 0 ? k + 4 : k - 1;
    // Sent after the gifts, start time, category and counter are all in place, so a handler sees
    // the finished set.
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_UPDATE_FREE_OFFERS);
    MarkShopNew();
}

void PlayerData::CreateFreeOffers() { CreateFreeOffers(Now()); }

// Steps the special offers first, then renews the gifts once the shop is unlocked. An empty list
// gets its first set at once; otherwise the set must be strictly older than its duration. The
// duration is widened to 64 bits before the conversion to ticks so that the product can't overflow
// an int.
void PlayerData::UpdateOffers(int64_t now) {
    for (SpecialOffer& so : specialOffers) so.Update(now);
    if (shopUnlocked &&
        (freeOffers.empty() ||
         now - freeOfferStart > static_cast<int64_t>(FreeOffer::FREE_OFFER_DURATION) * TICKS_TO_SECOND))
        CreateFreeOffers(now);
}

// --- special offers ---

void PlayerData::UpdateSpecialOffersRunning() {
    specialOffersRunning = static_cast<int>(std::count_if(specialOffers.begin(), specialOffers.end(),
                                                          [](const SpecialOffer& so) { return so.running; }));
}

// Adds at most one offer per call. It first picks a product flavour, then the reason, and returns
// without an offer if no reason applies.
void PlayerData::CheckForNewSpecialOffers(int64_t now) {
    // The count is refreshed here because the test below must not rely on a stale value.
    UpdateSpecialOffersRunning();
    std::vector<Reason> used;
    // Offers that have ended but are still in the list count as used too, which keeps the one-time
    // reasons from coming back.
    for (const SpecialOffer& so : specialOffers) used.push_back(so.specialOfferReason);
    // The cooldown must have dropped below zero; exactly zero still blocks.
    if (specialOffersRunning > 0 || !(specialOfferCooldown < 0)) return;

    // The product flavours take turns after the last offer: dog, building, crystals.
    int s = 0;
    if (!specialOffers.empty()) {
        const Flavor last = specialOffers.back().specialOfferFlavor;
        if (last == Flavor::DOG)
            s = 1;
        else if (last == Flavor::PRODUCTION)
            s = 2;
    }
    Flavor flavor = Flavor::MORE_CRYSTALS;
    // Starts at the turn after the last flavour and skips products the player already owns.
    // Position 2 has no condition, so the loop ends there at the latest. Example: after a DOG
    // offer with production unlocked, s = 1, position 1 is skipped and position 2 gives
    // MORE_CRYSTALS.
    for (int p = s; p < s + 3; ++p) {
        const int pos = p % 3;
        if (pos == 0 && !familyDogUnlocked) {
            flavor = Flavor::DOG;
            break;
        }
        if (pos == 1 && !productionUnlocked) {
            flavor = Flavor::PRODUCTION;
            break;
        }
        if (pos == 2) {
            flavor = Flavor::MORE_CRYSTALS;
            break;
        }
    }

    // Once showUfo is set, CENTURY is treated as used, so the chain below goes past it to
    // MOTHERSHIP even if the century offer was never made.
    if (showUfo) used.push_back(Reason::CENTURY);
    Reason reason = Reason::NONE;
    if (shopUnlocked && !Used(used, Reason::STARTER))
        reason = Reason::STARTER;
    else if (totalStarsCollected >= 100 && !Used(used, Reason::CENTURY))
        reason = Reason::CENTURY;
    else if (showUfo && !Used(used, Reason::MOTHERSHIP))
        reason = Reason::MOTHERSHIP;
    else if (duplicateWeaponsUnlocked && !Used(used, Reason::CLONE_WEAPON))
        reason = Reason::CLONE_WEAPON;
    else if (arenaModeUnlocked && !Used(used, Reason::VICTORY))
        reason = Reason::VICTORY;
    else if (arenaModeUnlocked) {
        // Time since the last quick offer, in whole seconds. Up to and including the minimum real
        // time no quick offer is made, however many arenas were played.
        const int64_t x = (now - lastQuickOfferTimeStamp) / TICKS_TO_SECOND;
        if (x <= QUICK_OFFER_MIN_REAL_TIME) return;
        // Arenas shorten the wait: each one counts as QUICK_OFFER_TIME_REDUCTION_PER_ARENA further
        // seconds. The normal countdown also needs a minimum number of arenas; the long one does
        // not.
        const int64_t y =
            x + static_cast<int64_t>(QUICK_OFFER_TIME_REDUCTION_PER_ARENA) * quickOfferArenaCount;
        const bool due =
            (y >= QUICK_OFFER_COUNTDOWN && quickOfferArenaCount >= QUICK_OFFER_MIN_ARENA_COUNT) ||
            y >= QUICK_OFFER_COUNTDOWN_LONG_NO_ARENA;
        if (!due) return;
        // Flavours are drawn without replacement and the pool is refilled only when empty, so each
        // of the three appears once before one repeats. The draw overwrites the product flavour
        // chosen above.
        if (quickOfferPool.empty()) quickOfferPool = {Flavor::QUICK_1, Flavor::QUICK_2, Flavor::QUICK_3};
        const int index = engine::Random::Range(0, static_cast<int>(quickOfferPool.size()));
        flavor = quickOfferPool[static_cast<std::size_t>(index)];
        quickOfferPool.erase(quickOfferPool.begin() + index);
        // Both the arena count and the timestamp restart, since the due test adds them together.
        quickOfferArenaCount = 0;
        lastQuickOfferTimeStamp = now;
        reason = Reason::ARENA;
    } else {
        return;
    }

    SpecialOffer offer;
    offer.Create(reason, flavor, now);
    // Appended at the end because the flavour rotation reads the last element as the most recent
    // offer.
    specialOffers.push_back(std::move(offer));
    specialOfferCooldown = SPECIAL_OFFER_COOLDOWN;
    MarkShopNew();
}

void PlayerData::CheckForNewSpecialOffers() { CheckForNewSpecialOffers(Now()); }

// --- the drone's harvest ---

void PlayerData::CreateOfflineHarvestLoot(float secondsGone) {
    using A = DroneUpgradeData::Attributes;
    using LT = LootData::LootType;
    const int weapon = droneUpgradeData.GetValue(A::WEAPON, 0);
    const int sensor = droneUpgradeData.GetValue(A::SENSOR, 0);
    const int power = droneUpgradeData.GetValue(A::POWER, 0);
    const int h = highestDifficultyBeaten;

    // The time away is capped at power minutes, and weapon acts as units per hour. Example: power
    // 120 and weapon 50 after three hours give t = 7200 and n = 100, before the cap on n.
    const float t = std::min(secondsGone, static_cast<float>(power) * 60.0f);
    int n = static_cast<int>(std::trunc(t * static_cast<float>(weapon) / 3600.0f));
    // Units over the cap are not handed out; they only add to the commander weight K.
    int extra = 0;
    if (n > LootManager::MAX_LOOT_OFFLINE_HARVEST) {
        extra = n - LootManager::MAX_LOOT_OFFLINE_HARVEST;
        n = LootManager::MAX_LOOT_OFFLINE_HARVEST;
    }

    // A new harvest merges into one that is still pending: its loot is stacked onto the pending
    // stacks, its crystals and alien tech are added, so that nothing the drone found is lost.
    if (!offlineHarvestAvailable) {
        offlineHarvestStorage.clear();
        offlineHarvestCrystalLoot = 0;
        offlineHarvestTechLoot = 0;
    }

    // Every 10 sensor points above 50 shift the level range up by one, and a sensor below 50 can
    // shift it down. Example: h = 10 and sensor 70 give q = 2, lo = 5 + 2 = 7 and hi = 7 + 2 = 9,
    // if MAX_LOOT_LEVEL is at least 10. No bound goes above h.
    const int q = static_cast<int>(std::trunc((sensor - 50) * 0.1f));
    const int capped = std::min(h, LootManager::MAX_LOOT_LEVEL);
    const int lo =
        std::min({h, static_cast<int>(std::trunc(capped * 0.5f)) + q, LootManager::MAX_LOOT_LEVEL});
    const int hi =
        std::min({h, static_cast<int>(std::trunc(capped * 0.75f)) + q, LootManager::MAX_LOOT_LEVEL});

    // Weights of the loot families, opened by difficulty. M is the upper edge of flesh and fish
    // together, so below difficulty 2 there is no fish. Example: at h = 3 the total is 100, split
    // into 40 flesh, 25 fish, 25 veggy and 10 spore.
    const float M = h < 2 ? 40.0f : 65.0f;
    const float V = h >= 3 ? 25.0f : 0.0f;
    const float S = h >= 3 ? 10.0f : 0.0f;
    const float E = h >= 6 ? 15.0f : 0.0f;
    const float K = sensor >= 100 && h >= 4 ? sensor * 0.05f + extra * 0.01f : 0.0f;
    const float total = M + V + S + E + K;

    for (int i = 0; i < n; ++i) {
        const float r = engine::Random::Range(0.0f, total);
        // hi + 1 because the upper bound is exclusive; hi itself can be rolled.
        const int level = engine::Random::Range(lo, hi + 1);
        LT family = LT::COMMANDER_1;
        if (r < 40)
            family = LT::FLESH_1;
        else if (r < M)
            family = LT::FISH_1;
        else if (r < M + V)
            family = LT::VEGGY_1;
        else if (r < M + V + S)
            family = LT::SPORE_1;
        else if (r < M + V + S + E)
            family = LT::EGG_1;
        const LT type = LootManager::GetLoot(family, level);
        // As with a mission's loot, a new stack goes right behind the stacks of its kind.
        WarehouseManager::AddLootToStorage(offlineHarvestStorage, type, 1, 9999);
    }

    // The sensor's finds: a few draws whose count grows with the harvest and the time away.
    const auto raiseForTime = [t](int u, int cap) {
        // The steps build on each other, so their order matters: u = 0 and t = 30000 go to 1, 2
        // and then 3. t is the time already capped by power, not the full time away.
        if (u < 1 && t > 3600) u = 1;
        if (t > 14400 && u < 3) u += 1;
        if (t > 28800 && u < 5) u += 1;
        return std::min(u, cap);
    };
    if (sensor >= 150) {
        // Computed in 64 bits, since the product of units and sensor may not fit an int.
        const int64_t g = static_cast<int64_t>(n) * sensor;
        int u = static_cast<int>(std::min<int64_t>(10, std::max<int64_t>(0, g / 50000)));
        u = raiseForTime(u, 10);
        int count = 0;
        for (int i = 0; i < u; ++i) count += engine::Random::Range(0, 100) < 50 ? 1 : 0;
        // The part of g not covered by full draws becomes a chance of one more. Example: g = 60000
        // with u = 1 leaves 10000 of 100000, a 10% chance. Draws added for time use up this
        // remainder as well.
        if (g - 50000 * u > 0 && engine::Random::Range(0, 100000) < g - 50000 * u) count += 1;
        count = std::min(count, 5);
        if (count > 0) offlineHarvestCrystalLoot += count;
    }
    // A sensor that gets here has also passed the crystal test above, so one harvest can bring
    // both.
    if (sensor >= 200) {
        const int64_t g = static_cast<int64_t>(n) * (sensor - 50);
        int u = static_cast<int>(std::min<int64_t>(20, std::max<int64_t>(0, g / 50000)));
        u = raiseForTime(u, 20);
        int count = 0;
        for (int i = 0; i < u; ++i) count += engine::Random::Range(0, 100) < 50 ? 1 : 0;
        if (g - 60000 * u > 0 && engine::Random::Range(0, 120000) < g - 60000 * u) count += 1;
        count = std::min(count, 10);
        if (count > 0) offlineHarvestTechLoot += count;
    }
    // A harvest that was already pending stays available even when this call adds no loot, because
    // its storage was not cleared.
    offlineHarvestAvailable = !offlineHarvestStorage.empty();
}
