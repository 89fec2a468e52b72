#pragma once

#include "screens/shop/ItemCaseCard.h"

// A card of the cash-case box: a stack of a cases for p crystals. Its button asks the game manager
// for the cash-case confirm.
class ItemCashCase : public ItemCaseCard {
public:
    void Create(int p, int a, float w, float h, float s, float tz);
};
