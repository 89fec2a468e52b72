#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/FreeOffer.h"
#include "state/SpecialOffer.h"

class PlayerData;
class RecipeData;
class RecipeManager;
class WeaponData;
class WeaponManager;

// The shop's rules, apart from its screens: what is on sale, what the packages cost, how long the
// offers run and which texts and pictures each offer shows. The boxes fetch the record and call
// these.
namespace ShopRules {

// --- weapons and recipes for crystals ---
// A recipe is on sale while it is not collected and its store availability is at most the highest
// difficulty beaten.
bool IsRecipeOnSale(const RecipeData& rd, int beaten);
// A weapon is on sale while it is not collected and, when it depends on another weapon and second
// copies are unlocked, that weapon exists and is collected; otherwise by its store availability.
bool IsWeaponOnSale(const WeaponData& wd, const WeaponManager& wm, bool duplicatesUnlocked, int beaten);
// Everything on sale, in catalogue order.
std::vector<RecipeData*> RecipesOnSale(RecipeManager& rm, const PlayerData& pd);
std::vector<WeaponData*> WeaponsOnSale(WeaponManager& wm, const PlayerData& pd);

// --- packages for crystals ---
// Crystals for 1, 5 or 25 cash cases; 0 for any other amount.
int CashCasePrice(int amount);
// Crystals for a pack of 100 normal, 50 rare or 25 legendary materials; 0 for any other size.
int CraftCasePrice(int size);
// Cash in one pouch of a free gift: 4 % of a cash case, rounded down.
int64_t CashPouchValue(int64_t cashCaseValue);

// --- card sizes (reference pixels) ---
// Three cards side by side in a box of width w with inner spacer s.
float CardWidth(float w, float s);
// A package card: the 304 x 232 background and the 112 high button bar at that width, and a gap.
float PackageCardHeight(float cardWidth);

// --- timers (whole seconds, never negative; ticks of the game clock) ---
int FreeOfferSecondsLeft(int64_t now, int64_t freeOfferStart);
// Quick offers of the arena run an hour, the others four days.
int SpecialOfferSecondsLeft(const SpecialOffer& so, int64_t now);

// --- special offers ---
// Title key with its number in place: the arena's quick offers name their bonus in percent.
std::string SpecialOfferTitle(const SpecialOffer& so);
// Text key saying why the offer came; empty for NONE.
std::string ReasonTextKey(SpecialOffer::SpecialOfferReason r);
// What a bundle shows: contents text key, picture and the crystals named in the text.
struct Bundle {
    std::string textKey;
    std::string picture;
    int number = 0;
};
Bundle BundleOf(SpecialOffer::SpecialOfferFlavor f);
// Where the fly-ins of a bought bundle start, as shares of the box width.
struct FlyInShares {
    float boosts = 0.75f;
    float cash = 0.5f;
    float crystals = 0.25f;
};
FlyInShares FlyInOf(SpecialOffer::SpecialOfferFlavor f);

// --- free gifts ---
// Picture of a gift below "GFX/Shop/": the video screen while locked, else by reward.
std::string FreeOfferPicture(const FreeOffer& fo);

// --- tooltips ---
struct Tip {
    std::string headline;
    std::string description;
};
Tip FreeOfferTip(const FreeOffer& fo, int64_t cashCaseValue);
Tip CashCaseTip(int amount, int64_t cashCaseValue);
// tier 0 normal, 1 rare, 2 legendary.
Tip CraftCaseTip(int tier, int amount);
Tip CrystalPackTip(int crystals);

}  // namespace ShopRules
