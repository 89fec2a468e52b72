#pragma once

#include "screens/shop/ItemCaseCard.h"

// A card of the craft-case box: a pack of a materials of tier t (0 normal, 1 rare, 2 legendary)
// for p crystals. Its button asks the game manager for the craft-case confirm.
class ItemCraftCase : public ItemCaseCard {
public:
    void Create(int p, int t, int a, float w, float h, float s, float tz);

    // 0 normal, 1 rare, 2 legendary.
    int tier = 0;
};
