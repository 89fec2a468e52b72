#pragma once

#include <cstdint>

// A price in every currency at once, as the confirm dialogs show it: cash, crystals, alien tech
// and the three crafting materials. Amounts of 0 are not shown.
class CostObject {
public:
    // Cash (64-bit, as every cash amount).
    int64_t cash = 0;
    // Crystals, the premium currency.
    int crystals = 0;
    // Alien tech, the drone's and the workshop's currency.
    int alienTech = 0;
    // Normal, rare and legendary crafting materials.
    int craftNormal = 0;
    int craftRare = 0;
    int craftLegendary = 0;

    // Nothing to pay.
    CostObject() = default;
    // A price in all six currencies.
    CostObject(int64_t cash_, int crystals_, int alienTech_, int craftNormal_, int craftRare_,
               int craftLegendary_)
        : cash(cash_),
          crystals(crystals_),
          alienTech(alienTech_),
          craftNormal(craftNormal_),
          craftRare(craftRare_),
          craftLegendary(craftLegendary_) {}
    // A price in cash and crystals only.
    CostObject(int64_t cash_, int crystals_) : cash(cash_), crystals(crystals_) {}
};
