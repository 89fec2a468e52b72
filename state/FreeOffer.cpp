/*
 * Fills in one gift card; the ad flag decides its starting state.
 */
#include "state/FreeOffer.h"

void FreeOffer::Create(int i, FreeOfferReward r, int a, bool ad) {
    amount = a;
    id = i;
    freeOfferReward = r;
    freeOfferState = ad ? FreeOfferState::AD_BLOCKED : FreeOfferState::COLLECTABLE;
}
