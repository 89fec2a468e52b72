/*
 * Applies a purchase to the player record and tells the caller what has to follow. Each grant that
 * goes through books its price and time with RecordPurchase. Grants that can be given only once
 * return an all-false Grant before changing anything if they were given already. Buying the
 * building or the dog directly also rewrites the player's offers for it.
 */
#include "state/ShopGrants.h"

#include "state/PlayerData.h"
#include "state/SpecialOffer.h"

namespace {

using Flavor = SpecialOffer::SpecialOfferFlavor;

void RecordPurchase(PlayerData& pd, float price, int64_t now) {
    pd.moneySpent += price;
    pd.lastPurchaseTime = now;
}

// Offers of a product the player owns now sell more crystals instead.
void RetireOffers(PlayerData& pd, Flavor owned) {
    // SetFlavor swaps contents and price but leaves the start time and state alone, so a running
    // offer keeps its remaining time.
    for (SpecialOffer& so : pd.specialOffers)
        if (so.specialOfferFlavor == owned) so.SetFlavor(Flavor::MORE_CRYSTALS);
}

}  // namespace

ShopGrants::Grant ShopGrants::Crystals(PlayerData& pd, int crystals, float price, int64_t now) {
    pd.AddCrystals(crystals);
    pd.crystalsPurchased += crystals;
    RecordPurchase(pd, price, now);
    return {true, true, false};
}

ShopGrants::Grant ShopGrants::ProductionBuilding(PlayerData& pd, float price, int64_t now) {
    if (pd.productionUnlocked) return {};
    pd.productionUnlocked = true;
    RecordPurchase(pd, price, now);
    RetireOffers(pd, Flavor::PRODUCTION);
    return {true, pd.highestDifficultyBeaten > FORCED_SAVE_DIFFICULTY, true};
}

ShopGrants::Grant ShopGrants::Boosts20(PlayerData& pd, float price, int64_t now) {
    pd.AddBoosts(BOOST_PACK);
    RecordPurchase(pd, price, now);
    return {true, true, false};
}

ShopGrants::Grant ShopGrants::Dog(PlayerData& pd, float price, int64_t now) {
    if (pd.familyDogUnlocked) return {};
    pd.familyDogSelectionAvailable = pd.familyDogUnlocked = true;
    RecordPurchase(pd, price, now);
    RetireOffers(pd, Flavor::DOG);
    // For whole numbers this is the same test as > FORCED_SAVE_DIFFICULTY: 2 fails and 3 passes.
    return {true, pd.highestDifficultyBeaten >= FORCED_SAVE_DIFFICULTY + 1, false};
}

ShopGrants::Grant ShopGrants::SpecialOfferBundle(PlayerData& pd, SpecialOffer* o, int64_t now) {
    if (!o || o->purchased) return {};
    Grant grant{true, pd.highestDifficultyBeaten > FORCED_SAVE_DIFFICULTY, false};
    switch (o->specialOfferFlavor) {
        case Flavor::PRODUCTION:
            // If the building is owned already, the rest of the bundle is still given and the map
            // is not redrawn.
            if (!pd.productionUnlocked) {
                pd.productionUnlocked = true;
                grant.productionUnlocked = true;
            }
            break;
        case Flavor::DOG:
            pd.familyDogSelectionAvailable = pd.familyDogUnlocked = true;
            break;
        case Flavor::NONE:
        case Flavor::MORE_CRYSTALS:
        case Flavor::QUICK_1:
        case Flavor::QUICK_2:
        case Flavor::QUICK_3:
            break;
    }
    pd.AddCrystals(o->crystals);
    // With a case worth 200, an offer of 3 cases adds 600.
    pd.AddCash(pd.GetCashCaseValue() * o->cashCases);
    if (o->boosts > 0) pd.AddBoosts(o->boosts);
    // Marking the offer bought makes a second call with it return empty at the top.
    o->SetPurchased();
    pd.crystalsPurchased += o->crystals;
    RecordPurchase(pd, o->price, now);
    // Cleared only when it points to this offer, so another pending purchase is kept.
    if (pd.specialOfferPurchase == o) pd.specialOfferPurchase = nullptr;
    return grant;
}
