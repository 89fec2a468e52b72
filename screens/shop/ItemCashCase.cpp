/*
 * Builds the cash-case card through ItemCaseCard::Build, with an uncentred picture and the
 * cash-case event.
 */
#include "screens/shop/ItemCashCase.h"

void ItemCashCase::Create(int p, int a, float w, float h, float s, float tz) {
    Build(p, a, w, h, s, tz, "GFX/Shop/icon_hud_shop_case_224", false,
          GameEventManager::EventType::GAME_EVENT_START_BUY_CASH_CASE);
}
