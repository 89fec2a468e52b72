/*
 * Builds the craft-case card through ItemCaseCard::Build, with a centred picture chosen by tier.
 */
#include "screens/shop/ItemCraftCase.h"

#include <string>

void ItemCraftCase::Create(int p, int t, int a, float w, float h, float s, float tz) {
    tier = t;
    // Picture names count from 1, so tier 0 loads tech1 and tier 2 loads tech3.
    Build(p, a, w, h, s, tz, "GFX/Shop/icon_hud_shop_tech" + std::to_string(t + 1) + "_224", true,
          GameEventManager::EventType::GAME_EVENT_START_BUY_CRAFT_CASE);
}
