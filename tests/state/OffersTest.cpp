/*
 * Checks how a player record hands out special offers, free gifts and the offline harvest. Each
 * test sets the unlock flags, counters and time stamps that a rule reads, calls the record with an
 * explicit time or time away, and inspects the lists and counters it leaves behind. Special offers
 * depend on state kept between calls: a running offer blocks the next one, and so does a cool-down
 * that has not dropped below 0, so the tests buy the offer and reset the cool-down to move on.
 * Tests that depend on random draws seed the generator first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "state/FreeOffer.h"
#include "state/IAPManager.h"
#include "state/PlayerData.h"
#include "state/SpecialOffer.h"

namespace {

using Flavor = SpecialOffer::SpecialOfferFlavor;
using Reason = SpecialOffer::SpecialOfferReason;
using Reward = FreeOffer::FreeOfferReward;

// Time stamps are in ticks while the rules are stated in seconds, so durations are multiplied by
// this. The smallest step past a limit is therefore a single tick, not a second.
constexpr int64_t kSecond = PlayerData::TICKS_TO_SECOND;
constexpr int64_t kHour = 3600 * kSecond;
// A fixed clock: every test runs at the same instant.
constexpr int64_t kNow = 1'000'000 * kSecond;

PlayerData FreshRecord() {
    PlayerData pd;
    pd.droneUpgradeData.Init();
    // The cool-down must be below 0 for an offer to appear, and 0 still blocks it. Starting at -1
    // lets a test get its first offer straight away.
    pd.specialOfferCooldown = -1;
    return pd;
}

// The flavour alone decides the product id and the contents; the reason is the same in all rows.
// The price is only required to be above 0.
TEST(SpecialOfferTest, EachFlavourHoldsItsBundle) {
    struct Row {
        Flavor flavor;
        std::string iap;
        int crystals, boosts, cashCases;
    };
    const Row rows[] = {
        {Flavor::PRODUCTION, IAPManager::IAP_SPECIAL_OFFER_PRODUCTION, 1000, 50, 10},
        {Flavor::DOG, IAPManager::IAP_SPECIAL_OFFER_DOG, 1000, 50, 10},
        {Flavor::MORE_CRYSTALS, IAPManager::IAP_SPECIAL_OFFER_CRYSTALS, 2000, 100, 10},
        {Flavor::QUICK_1, IAPManager::IAP_QUICK_OFFER_1, 150, 10, 3},
        {Flavor::QUICK_2, IAPManager::IAP_QUICK_OFFER_2, 250, 50, 3},
        {Flavor::QUICK_3, IAPManager::IAP_QUICK_OFFER_3, 500, 25, 5},
    };
    for (const Row& r : rows) {
        SpecialOffer so;
        so.Create(Reason::STARTER, r.flavor, kNow);
        SCOPED_TRACE(r.iap);
        EXPECT_TRUE(so.running);
        EXPECT_FALSE(so.purchased);
        EXPECT_EQ(so.startTime, kNow);
        EXPECT_EQ(so.iap, r.iap);
        EXPECT_EQ(so.crystals, r.crystals);
        EXPECT_EQ(so.boosts, r.boosts);
        EXPECT_EQ(so.cashCases, r.cashCases);
        EXPECT_GT(so.price, 0);
    }
    // Turning a product offer into crystals once the product came by another road.
    SpecialOffer so;
    so.Create(Reason::STARTER, Flavor::DOG, kNow);
    // Changing the flavour swaps the product id and the contents together, so the offer cannot
    // sell the dog's id with the crystals' bundle.
    so.SetFlavor(Flavor::MORE_CRYSTALS);
    EXPECT_EQ(so.crystals, 2000);
    EXPECT_EQ(so.iap, IAPManager::IAP_SPECIAL_OFFER_CRYSTALS);
}

// 3600 seconds are one hour and 345600 are 4 x 24 hours. The flavour sets the duration, as both
// offers are created with the same reason.
TEST(SpecialOfferTest, QuickOffersRunAnHourMilestonesFourDays) {
    struct Row {
        Flavor flavor;
        int64_t seconds;
    };
    for (const Row& r : {Row{Flavor::QUICK_2, 3600}, Row{Flavor::DOG, 345600}}) {
        SpecialOffer so;
        so.Create(Reason::ARENA, r.flavor, kNow);
        so.Update(kNow + r.seconds * kSecond);
        EXPECT_TRUE(so.running) << "still running at exactly its duration";
        // The limit itself is still inside the offer, and one tick more ends it. Expiry clears
        // only the running flag, which keeps it apart from a purchase.
        so.Update(kNow + r.seconds * kSecond + 1);
        EXPECT_FALSE(so.running);
        EXPECT_FALSE(so.purchased) << "expired, not bought";
    }
    SpecialOffer bought;
    bought.Create(Reason::STARTER, Flavor::DOG, kNow);
    bought.SetPurchased();
    EXPECT_FALSE(bought.running);
    EXPECT_TRUE(bought.purchased);
}

// Walks one record through two milestones. The order of the steps matters, because each check
// leaves an offer and a cool-down that the next one runs into.
TEST(SpecialOfferTest, MilestonesComeOnceInOrderWithTheFlavourCycle) {
    PlayerData pd = FreshRecord();
    pd.CheckForNewSpecialOffers(kNow);
    EXPECT_TRUE(pd.specialOffers.empty()) << "no milestone reached";

    pd.shopUnlocked = true;
    // Opening the shop is the first milestone. The offer it creates also starts the cool-down.
    pd.CheckForNewSpecialOffers(kNow);
    ASSERT_EQ(pd.specialOffers.size(), 1u);
    EXPECT_EQ(pd.specialOffers[0].specialOfferReason, Reason::STARTER);
    EXPECT_EQ(pd.specialOffers[0].specialOfferFlavor, Flavor::DOG);
    EXPECT_EQ(pd.specialOfferCooldown, PlayerData::SPECIAL_OFFER_COOLDOWN);

    // A running offer, then the cool-down, hold the next one back.
    pd.totalStarsCollected = 100;
    // Lifts the cool-down so that the running offer is the only thing left to hold the second
    // milestone back.
    pd.specialOfferCooldown = -1;
    pd.CheckForNewSpecialOffers(kNow);
    EXPECT_EQ(pd.specialOffers.size(), 1u);
    EXPECT_EQ(pd.specialOffersRunning, 1);
    pd.specialOffers[0].SetPurchased();
    // Now the reverse: the first offer is bought and no longer runs, so only the cool-down of 0
    // stands in the way.
    pd.specialOfferCooldown = 0;
    pd.CheckForNewSpecialOffers(kNow);
    EXPECT_EQ(pd.specialOffers.size(), 1u) << "the cool-down must drop below 0";

    pd.specialOfferCooldown = -1;
    pd.CheckForNewSpecialOffers(kNow);
    ASSERT_EQ(pd.specialOffers.size(), 2u);
    EXPECT_EQ(pd.specialOffers[1].specialOfferReason, Reason::CENTURY);
    // The test does not set familyDogUnlocked, so the building follows from the cycle of flavours
    // and not from owning the dog.
    EXPECT_EQ(pd.specialOffers[1].specialOfferFlavor, Flavor::PRODUCTION) << "after the dog, the building";
}

// The same milestone as the starter above, but with both products already owned, so the cycle has
// nothing left to offer and falls back to crystals.
TEST(SpecialOfferTest, WithDogAndBuildingOwnedTheOfferIsCrystals) {
    PlayerData pd = FreshRecord();
    pd.shopUnlocked = pd.familyDogUnlocked = pd.productionUnlocked = true;
    pd.CheckForNewSpecialOffers(kNow);
    ASSERT_EQ(pd.specialOffers.size(), 1u);
    EXPECT_EQ(pd.specialOffers[0].specialOfferFlavor, Flavor::MORE_CRYSTALS);
}

TEST(SpecialOfferTest, QuickOffersAfterTheVictoryFollowTheArenaClock) {
    struct Row {
        int arenas;
        int64_t secondsSinceLast;
        bool offered;
    };
    // Each arena shortens the 48 hour wait by 3 hours, but only from 3 arenas on and not below 8
    // hours. Two arenas at 47 hours would make 53 and still get nothing. Fourteen arenas at 8
    // hours make 50, yet the offer waits for the next second.
    const Row rows[] = {
        {14, 28800, false},                               // never within 8 hours
        {14, 28801, true},                                // many arenas: just after 8 hours
        {3, 39 * 3600 - 1, false}, {3, 39 * 3600, true},  // 39 h + 3 x 3 h reaches 48 h
        {2, 47 * 3600, false},                            // too few arenas for the short countdown
        {0, 96 * 3600 - 1, false}, {0, 96 * 3600, true},  // no arena: after 96 hours
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.arenas) + " arenas, " + std::to_string(r.secondsSinceLast) + " s");
        PlayerData pd = FreshRecord();
        pd.shopUnlocked = pd.arenaModeUnlocked = pd.duplicateWeaponsUnlocked = pd.showUfo = true;
        pd.totalStarsCollected = 300;
        // Puts all five milestone offers into the record as already bought. They cannot come
        // again, so a sixth offer can only be a quick one.
        for (Reason used :
             {Reason::STARTER, Reason::CENTURY, Reason::MOTHERSHIP, Reason::CLONE_WEAPON, Reason::VICTORY}) {
            SpecialOffer so;
            so.Create(used, Flavor::MORE_CRYSTALS, 0);
            so.SetPurchased();
            pd.specialOffers.push_back(so);
        }
        pd.quickOfferArenaCount = r.arenas;
        // The time stamp is set back from the fixed clock, which gives each row its exact time
        // since the last quick offer.
        pd.lastQuickOfferTimeStamp = kNow - r.secondsSinceLast * kSecond;
        pd.CheckForNewSpecialOffers(kNow);
        ASSERT_EQ(pd.specialOffers.size(), r.offered ? 6u : 5u);
        if (!r.offered) continue;
        const SpecialOffer& quick = pd.specialOffers.back();
        EXPECT_EQ(quick.specialOfferReason, Reason::ARENA);
        EXPECT_TRUE(SpecialOffer::IsQuickFlavor(quick.specialOfferFlavor));
        // One of the three quick flavours has been drawn, and two remain for later offers.
        EXPECT_EQ(pd.quickOfferPool.size(), 2u);
        // An offer restarts both parts of the arena clock, the count and the time stamp, so the
        // next one has to be earned from the beginning.
        EXPECT_EQ(pd.quickOfferArenaCount, 0);
        EXPECT_EQ(pd.lastQuickOfferTimeStamp, kNow);
    }
}

TEST(SpecialOfferTest, EachQuickFlavourOncePerPool) {
    engine::Random::Seed(7);
    PlayerData pd = FreshRecord();
    pd.arenaModeUnlocked = true;
    // Quick offers come only after the victory milestone, so a bought victory offer is placed in
    // the record first.
    SpecialOffer victory;
    victory.Create(Reason::VICTORY, Flavor::MORE_CRYSTALS, 0);
    victory.SetPurchased();
    pd.specialOffers.push_back(victory);
    std::vector<Flavor> seen;
    int64_t now = kNow;
    for (int i = 0; i < 3; ++i) {
        // Exactly 96 hours without an arena is the earliest moment for a quick offer, so each
        // round is due at once.
        pd.lastQuickOfferTimeStamp = now - 96 * kHour;
        pd.specialOfferCooldown = -1;
        pd.CheckForNewSpecialOffers(now);
        ASSERT_EQ(pd.specialOffers.size(), 2u + i);
        seen.push_back(pd.specialOffers.back().specialOfferFlavor);
        // Left running, this offer would block the next round.
        pd.specialOffers.back().SetPurchased();
        now += 100 * kHour;
    }
    // The draw order is random, so the flavours are sorted before the comparison. Three different
    // ones in three draws show that a drawn flavour leaves the pool.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<Flavor>{Flavor::QUICK_1, Flavor::QUICK_2, Flavor::QUICK_3}));
    EXPECT_TRUE(pd.quickOfferPool.empty());
}

// Cash pouches and cash cases are one kind of gift.
Reward Kind(Reward r) { return r == Reward::CASH_CASE ? Reward::CASH_POUCH : r; }

TEST(FreeOfferTest, FirstSetIsImprovedAndEverySetHoldsCrystals) {
    engine::Random::Seed(11);
    PlayerData pd = FreshRecord();
    pd.CreateFreeOffers(kNow);
    ASSERT_EQ(pd.freeOffers.size(), 3u);
    EXPECT_EQ(pd.freeOffers[0].freeOfferReward, Reward::CRYSTALS);
    // The first set is already an improved one: 15 crystals, where a normal set gives 10.
    EXPECT_EQ(pd.freeOffers[0].amount, 15);
    EXPECT_EQ(pd.freeOffers[0].freeOfferState, FreeOffer::FreeOfferState::COLLECTABLE);
    EXPECT_EQ(pd.freeOfferStart, kNow);

    // The improved set comes every fifth time; the first gift's kind goes round.
    const int firstGift[3][2] = {{10, 15}, {5, 10}, {1, 2}};  // by category: normal, improved
    for (int set = 1; set < 200; ++set) {
        // Both values must be read before the call, because creating a set moves them on to the
        // next one.
        const int category = pd.freeOfferCategory;
        const bool improved = pd.nextImprovedFreeOfferCounter == 0;
        pd.CreateFreeOffers(kNow);
        SCOPED_TRACE("set " + std::to_string(set));
        // Set 0 was made above the loop and was improved, so the next ones are sets 5, 10 and so
        // on.
        EXPECT_EQ(improved, set % 5 == 0);
        EXPECT_EQ(pd.freeOffers[0].amount, firstGift[category][improved ? 1 : 0]);
        int crystalGifts = 0;
        for (int i = 0; i < 3; ++i) {
            const FreeOffer& f = pd.freeOffers[static_cast<std::size_t>(i)];
            EXPECT_EQ(f.id, i);
            // Only the first gift can be taken directly; the other two wait behind an ad.
            EXPECT_EQ(f.freeOfferState, i == 0 ? FreeOffer::FreeOfferState::COLLECTABLE
                                               : FreeOffer::FreeOfferState::AD_BLOCKED);
            EXPECT_GT(f.amount, 0);
            crystalGifts += f.freeOfferReward == Reward::CRYSTALS ? 1 : 0;
        }
        EXPECT_GE(crystalGifts, 1);
        // Three crystal gifts are impossible, because the second and third gift must differ in
        // kind.
        EXPECT_LE(crystalGifts, 2);
        EXPECT_NE(Kind(pd.freeOffers[1].freeOfferReward), Kind(pd.freeOffers[2].freeOfferReward))
            << "gifts 1 and 2 are of different kinds";
    }
}

// The shop flag is the condition for any gifts; after that the age of the set alone decides when
// it is replaced.
TEST(FreeOfferTest, TheSetIsRenewedAfterSixHoursOnceTheShopIsOpen) {
    PlayerData pd = FreshRecord();
    pd.UpdateOffers(kNow);
    EXPECT_TRUE(pd.freeOffers.empty()) << "no gifts before the shop opens";
    pd.shopUnlocked = true;
    pd.UpdateOffers(kNow);
    ASSERT_EQ(pd.freeOffers.size(), 3u);
    // Marks the old set, so that the state of this gift shows whether a new set has been made.
    pd.freeOffers[0].freeOfferState = FreeOffer::FreeOfferState::COLLECTED;
    pd.UpdateOffers(kNow + FreeOffer::FREE_OFFER_DURATION * kSecond);
    EXPECT_EQ(pd.freeOfferStart, kNow) << "six hours exactly: the set stays";
    pd.UpdateOffers(kNow + FreeOffer::FREE_OFFER_DURATION * kSecond + 1);
    EXPECT_EQ(pd.freeOffers[0].freeOfferState, FreeOffer::FreeOfferState::COLLECTABLE);
    // The new period starts at the time of the call, not at the end of the old period.
    EXPECT_EQ(pd.freeOfferStart, kNow + FreeOffer::FREE_OFFER_DURATION * kSecond + 1);
}

// Adds up the amounts over all stacks, since a harvest can be spread over several types and
// stacks.
int LootCount(const std::vector<LootStorage>& storage) {
    int n = 0;
    for (const LootStorage& ls : storage) n += ls.amount;
    return n;
}

TEST(OfflineHarvestTest, HarvestSizeFollowsTimeAwayAndDronePower) {
    struct Row {
        float secondsGone;
        int items;
    };
    // Level 0: 20 items per hour, 120 harvest minutes.
    for (const Row& r : {Row{600, 3}, Row{7200, 40}, Row{172800, 40}}) {
        PlayerData pd = FreshRecord();
        pd.highestDifficultyBeaten = 5;
        pd.CreateOfflineHarvestLoot(r.secondsGone);
        EXPECT_EQ(LootCount(pd.offlineHarvestStorage), r.items) << r.secondsGone << " s";
        EXPECT_TRUE(pd.offlineHarvestAvailable);
        EXPECT_EQ(pd.offlineHarvestCrystalLoot, 0) << "sensor 50 finds no crystals";
        EXPECT_EQ(pd.offlineHarvestTechLoot, 0);
    }
}

// This drone finds neither crystals nor tech, as the test above shows, so the 4 and 6 can only be
// the pending ones. A harvest that replaced the old one would leave 3 items.
TEST(OfflineHarvestTest, ANewHarvestMergesIntoAPendingOne) {
    PlayerData pd = FreshRecord();
    pd.highestDifficultyBeaten = 5;
    pd.offlineHarvestStorage = {LootStorage(LootData::LootType::FLESH_1, 90)};
    pd.offlineHarvestCrystalLoot = 4;
    pd.offlineHarvestTechLoot = 6;
    pd.offlineHarvestAvailable = true;
    pd.CreateOfflineHarvestLoot(600);
    EXPECT_EQ(LootCount(pd.offlineHarvestStorage), 93) << "the pending 90 stay and 3 are stacked on";
    EXPECT_EQ(pd.offlineHarvestCrystalLoot, 4) << "the pending crystals stay";
    EXPECT_EQ(pd.offlineHarvestTechLoot, 6) << "the pending alien tech stays";
    EXPECT_TRUE(pd.offlineHarvestAvailable);
}

TEST(OfflineHarvestTest, AStrongSensorFindsBoundedCrystalsAndTech) {
    int crystalRuns = 0, techRuns = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // A fixed seed per run keeps the finds repeatable while still covering 20 different draws.
        engine::Random::Seed(seed);
        PlayerData pd = FreshRecord();
        pd.highestDifficultyBeaten = 40;
        pd.droneUpgradeData.attributes = {30, 30, 30};  // 140 per hour, sensor 350, 570 minutes
        pd.CreateOfflineHarvestLoot(30000);
        // 30000 seconds are 500 minutes, under the cap of 570. At 140 per hour that is 1166.7, cut
        // to 1166. The total does not depend on the seed.
        ASSERT_EQ(LootCount(pd.offlineHarvestStorage), 1166);
        for (const LootStorage& ls : pd.offlineHarvestStorage)
            EXPECT_LE(ls.amount, PlayerData::STORAGE_MAX_SIZE);
        EXPECT_LE(pd.offlineHarvestCrystalLoot, 5);
        EXPECT_LE(pd.offlineHarvestTechLoot, 10);
        crystalRuns += pd.offlineHarvestCrystalLoot > 0 ? 1 : 0;
        techRuns += pd.offlineHarvestTechLoot > 0 ? 1 : 0;
    }
    // Finds are a matter of chance, so no single run has to have one, but more than half of the 20
    // must.
    EXPECT_GT(crystalRuns, 10);
    EXPECT_GT(techRuns, 10);
}

}  // namespace
