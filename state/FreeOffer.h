#pragma once

#include "engine/data/Json.h"

// One free gift card of the shop, saved in the player record. The player record makes a set of
// three (PlayerData::CreateFreeOffers); the gift card collects it.
class FreeOffer {
public:
    // State of the card.
    enum class FreeOfferState : int { NONE = 0, AD_BLOCKED = 1, COLLECTABLE = 2, COLLECTED = 3 };
    // Kind of gift.
    enum class FreeOfferReward : int { NONE = 0, CRYSTALS = 1, BOOST = 2, CASH_POUCH = 3, CASH_CASE = 4 };

    // Seconds a set of gifts lives.
    static constexpr int FREE_OFFER_DURATION = 21600;
    // Gifts in a set; id runs from 0 to SET_SIZE - 1.
    static constexpr int SET_SIZE = 3;

    // Card i (0..2) giving a of reward r; ad: it must be unlocked by a rewarded ad first.
    void Create(int i, FreeOfferReward r, int a, bool ad);

    FreeOfferState freeOfferState = FreeOfferState::NONE;
    FreeOfferReward freeOfferReward = FreeOfferReward::NONE;
    // Crystals, boosts, cash pouches or cash cases given.
    int amount = 0;
    // Position of the card, 0 to 2.
    int id = 0;

    QUORBEL_JSON_FIELDS(freeOfferState, freeOfferReward, amount, id)
};
