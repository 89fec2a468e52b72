#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Json.h"

// A timed special offer of the shop, saved in the player record: a bundle of crystals, boosts
// and cash cases tied to a shop product. The player record makes offers
// (PlayerData::CheckForNewSpecialOffers) and expires them once per frame (Update).
class SpecialOffer {
public:
    // The milestone that made the offer.
    enum class SpecialOfferReason : int {
        NONE = 0,
        STARTER = 1,
        CENTURY = 2,
        MOTHERSHIP = 3,
        CLONE_WEAPON = 4,
        VICTORY = 5,
        ARENA = 6,
    };
    // What the offer holds.
    enum class SpecialOfferFlavor : int {
        NONE = 0,
        PRODUCTION = 1,
        DOG = 2,
        MORE_CRYSTALS = 3,
        QUICK_1 = 4,
        QUICK_2 = 5,
        QUICK_3 = 6,
    };

    // Seconds a milestone offer runs, and a quick offer.
    static constexpr int SPECIAL_OFFER_DURATION = 345600;
    static constexpr int QUICK_OFFER_DURATION = 3600;

    // A new running offer made at now (ticks of the game clock) for milestone sor holding sof.
    void Create(SpecialOfferReason sor, SpecialOfferFlavor sof, int64_t now);
    // The same at GameManager::Now().
    void Create(SpecialOfferReason sor, SpecialOfferFlavor sof);
    // Sets the flavour with its product, price and contents.
    void SetFlavor(SpecialOfferFlavor sof);
    // Stops running once its duration has passed at now (ticks); an expired offer stays listed.
    void Update(int64_t now);
    // The same at GameManager::Now().
    void Update();
    // Accepted: no longer running.
    void SetPurchased();
    // Seconds the offer runs: QUICK_OFFER_DURATION for the quick flavours, else SPECIAL_OFFER_DURATION.
    int GetDuration() const;
    static bool IsQuickFlavor(SpecialOfferFlavor sof);

    SpecialOfferReason specialOfferReason = SpecialOfferReason::NONE;
    SpecialOfferFlavor specialOfferFlavor = SpecialOfferFlavor::NONE;
    // Ticks of the game clock: when it was made.
    int64_t startTime = 0;
    // Shown and acceptable.
    bool running = false;
    // Accepted.
    bool purchased = false;
    // Id of the shop product it is tied to (IAPManager).
    std::string iap;
    // Price value shown by the shop and booked when granted.
    float price = 0;
    // Contents of the bundle.
    int crystals = 0;
    int boosts = 0;
    int cashCases = 0;

    QUORBEL_JSON_FIELDS(specialOfferReason, specialOfferFlavor, startTime, running, purchased, iap, price,
                        crystals, boosts, cashCases)
};
