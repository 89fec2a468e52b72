#pragma once

#include <cstdint>

class PlayerData;
class SpecialOffer;

// What each shop product grants once the store has approved it, on the player record alone; the
// game manager plays the sounds, saves and redraws the map as the result says.
class ShopGrants {
public:
    // What a grant did.
    struct Grant {
        // Something was given; the grant sound plays only then.
        bool granted = false;
        // The autosave is to be written at once and uploaded.
        bool forcedSave = false;
        // The second production building came with it: the map redraws it.
        bool productionUnlocked = false;
    };

    // `crystals` crystals for the price value `price`; now in ticks.
    static Grant Crystals(PlayerData& pd, int crystals, float price, int64_t now);
    // The second production building, unless it is owned; its special offers turn into offers of
    // more crystals. Saved at once only after the second difficulty.
    static Grant ProductionBuilding(PlayerData& pd, float price, int64_t now);
    static Grant Boosts20(PlayerData& pd, float price, int64_t now);
    // The dog, unless it is owned; its special offers turn into offers of more crystals. Saved at
    // once only from the third difficulty on.
    static Grant Dog(PlayerData& pd, float price, int64_t now);
    // The bundle of an offer not bought yet, with the building or the dog its flavour names (unless
    // owned already): crystals, cases of cash, boosts; the offer is marked bought. Saved at once
    // only after the second difficulty. Nothing for a null or bought offer.
    static Grant SpecialOfferBundle(PlayerData& pd, SpecialOffer* o, int64_t now);

    // Highest difficulty beaten above which a grant is saved and uploaded at once (the building and
    // the bundles; the dog from this value on).
    static constexpr int FORCED_SAVE_DIFFICULTY = 2;
    // Boosts of the pack.
    static constexpr int BOOST_PACK = 20;
};
