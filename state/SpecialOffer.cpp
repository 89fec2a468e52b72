/*
 * Fills an offer with the contents and price of its flavour and tracks whether it is still open.
 * Create starts its clock, and it closes either through Update, once its time has run out, or
 * through SetPurchased. The overloads without a time read the game manager's clock and pass it on.
 */
#include "state/SpecialOffer.h"

#include "core/GameManager.h"
#include "state/IAPManager.h"
#include "state/PlayerData.h"

void SpecialOffer::Create(SpecialOfferReason sor, SpecialOfferFlavor sof, int64_t now) {
    specialOfferReason = sor;
    startTime = now;
    running = true;
    purchased = false;
    // SetFlavor touches neither the clock nor the two state flags, which is why it can also be
    // used on an offer that is already running.
    SetFlavor(sof);
}

void SpecialOffer::Create(SpecialOfferReason sor, SpecialOfferFlavor sof) {
    Create(sor, sof, GameManager::Now());
}

void SpecialOffer::SetFlavor(SpecialOfferFlavor sof) {
    specialOfferFlavor = sof;
    // Every bundle holds ten cash cases unless its row says otherwise; the prices are the shop
    // products' price values.
    cashCases = 10;
    switch (sof) {
        case SpecialOfferFlavor::NONE:
            // Only cashCases has been set at this point; product, crystals, boosts and price keep
            // their earlier values.
            break;
        case SpecialOfferFlavor::PRODUCTION:
            iap = IAPManager::IAP_SPECIAL_OFFER_PRODUCTION;
            crystals = 1000;
            boosts = 50;
            price = 9.99f;
            break;
        case SpecialOfferFlavor::DOG:
            iap = IAPManager::IAP_SPECIAL_OFFER_DOG;
            crystals = 1000;
            boosts = 50;
            price = 9.99f;
            break;
        case SpecialOfferFlavor::MORE_CRYSTALS:
            iap = IAPManager::IAP_SPECIAL_OFFER_CRYSTALS;
            crystals = 2000;
            boosts = 100;
            price = 9.99f;
            break;
        case SpecialOfferFlavor::QUICK_1:
            iap = IAPManager::IAP_QUICK_OFFER_1;
            crystals = 150;
            boosts = 10;
            cashCases = 3;
            price = 1.99f;
            break;
        case SpecialOfferFlavor::QUICK_2:
            iap = IAPManager::IAP_QUICK_OFFER_2;
            crystals = 250;
            boosts = 50;
            cashCases = 3;
            price = 2.99f;
            break;
        case SpecialOfferFlavor::QUICK_3:
            iap = IAPManager::IAP_QUICK_OFFER_3;
            crystals = 500;
            boosts = 25;
            cashCases = 5;
            price = 4.99f;
            break;
    }
}

bool SpecialOffer::IsQuickFlavor(SpecialOfferFlavor sof) {
    switch (sof) {
        case SpecialOfferFlavor::QUICK_1:
        case SpecialOfferFlavor::QUICK_2:
        case SpecialOfferFlavor::QUICK_3:
            return true;
        case SpecialOfferFlavor::NONE:
        case SpecialOfferFlavor::PRODUCTION:
        case SpecialOfferFlavor::DOG:
        case SpecialOfferFlavor::MORE_CRYSTALS:
            return false;
    }
    // Reached only by a value outside the cases above, such as a number cast to the enum; it
    // counts as not quick.
    return false;
}

int SpecialOffer::GetDuration() const {
    return IsQuickFlavor(specialOfferFlavor) ? QUICK_OFFER_DURATION : SPECIAL_OFFER_DURATION;
}

void SpecialOffer::Update(int64_t now) {
    // The cast makes the product of seconds and ticks a 64-bit one. The comparison is strict, so
    // an offer exactly as old as its duration still runs. A closed offer is never reopened here.
    if (running && now - startTime > static_cast<int64_t>(GetDuration()) * PlayerData::TICKS_TO_SECOND)
        running = false;
}

void SpecialOffer::Update() { Update(GameManager::Now()); }

void SpecialOffer::SetPurchased() {
    // An expired offer also has running false; purchased is what tells a bought one apart.
    running = false;
    purchased = true;
}
