/*
 * Supplies the free gifts' countdown to the shared timer header, which asks for the seconds left
 * and redraws the text when they change.
 */
#include "screens/shop/ComponentOfferHeader.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"

void ComponentOfferHeader::Create(MenuBaseComponent* p, const std::string& txt, float fs, float s, float w) {
    // The last argument selects the dark grey title outline instead of the black one.
    Build(p, txt, fs, s, w, true);
}

int ComponentOfferHeader::GetTimer() const {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    // Without a player record the countdown stands at 0.
    return pd ? ShopRules::FreeOfferSecondsLeft(GameManager::Now(), pd->freeOfferStart) : 0;
}

std::string ComponentOfferHeader::GetTimerText(int t) const {
    return GameTexts::Replace(GameTexts::GetText("NEW_AVAILABLE_IN"), "$TIMER",
                              HUDManager::CountdownToLongString(static_cast<float>(t)));
}
