/*
 * Supplies a special offer's title and remaining time to the shared timer header, looking the
 * offer up anew by its index whenever it is needed.
 */
#include "screens/shop/ComponentSpecialOfferHeader.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/SpecialOffer.h"

void ComponentSpecialOfferHeader::Create(MenuBaseComponent* p, SpecialOffer* so, float fs, float s, float w) {
    // Must come before Build, which already calls GetTimer and GetTimerText, and both look the
    // offer up through this index.
    specialOffer = ShopCardParts::IndexOfSpecialOffer(so);
    // A missing offer gives an empty title; false selects the black outline.
    Build(p, so ? ShopRules::SpecialOfferTitle(*so) : std::string(), fs, s, w, false);
}

SpecialOffer* ComponentSpecialOfferHeader::Offer() const {
    return ShopCardParts::SpecialOfferAt(specialOffer);
}

int ComponentSpecialOfferHeader::GetTimer() const {
    const SpecialOffer* so = Offer();
    // An offer that is gone counts as 0 seconds left.
    return so ? ShopRules::SpecialOfferSecondsLeft(*so, GameManager::Now()) : 0;
}

std::string ComponentSpecialOfferHeader::GetTimerText(int t) const {
    const SpecialOffer* so = Offer();
    if (!so || so->purchased) return {};
    return GameTexts::Replace(GameTexts::GetText("STILL_AVAILABLE_FOR"), "$TIMER",
                              HUDManager::CountdownToLongString(static_cast<float>(t)));
}
