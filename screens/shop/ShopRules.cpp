/*
 * Answers the shop's questions with functions that keep no state: what is on sale, what packages
 * cost, how long offers run, how large cards are and which texts and pictures belong to an offer.
 * The sale lists are filtered from the managers' catalogues by the player's progress and hold
 * pointers to the live entries. Prices, bundles and pictures are fixed tables written as switches,
 * with a neutral result for values they don't know. Tooltips and titles fetch a text by key and
 * put numbers in place of its marks.
 */
#include "screens/shop/ShopRules.h"

#include <cmath>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameTexts.h"
#include "hud/HUDManager.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "state/RecipeManager.h"

namespace ShopRules {

namespace {

using Reason = SpecialOffer::SpecialOfferReason;
using Flavor = SpecialOffer::SpecialOfferFlavor;
using Reward = FreeOffer::FreeOfferReward;
using State = FreeOffer::FreeOfferState;

// Background art and button bar of the package cards, and the gap between them.
constexpr float kCardArtWidth = 304;
constexpr float kCardArtHeight = 232;
constexpr float kButtonBarHeight = 112;
constexpr float kCardSpacer = 4;

// Duration is in seconds, now and start are in ticks. An offer of 3600 seconds started 100 seconds
// ago has 3500 left; after 3700 seconds the negative rest becomes 0. A start later than now gives
// more than the full duration.
int SecondsLeft(int64_t duration, int64_t now, int64_t start) {
    const int64_t left = duration - (now - start) / PlayerData::TICKS_TO_SECOND;
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string Number(int64_t n) { return HUDManager::GetNumberText(n); }

}  // namespace

// The limit is inclusive: with difficulty 3 beaten, an availability of 3 is on sale and one of 4
// is not.
bool IsRecipeOnSale(const RecipeData& rd, int beaten) {
    return !rd.collected && rd.storeAvailabilty <= beaten;
}

// With second copies unlocked, a dependent weapon ignores its store availability altogether and
// waits for its original. While they are locked it is judged by availability like the others.
bool IsWeaponOnSale(const WeaponData& wd, const WeaponManager& wm, bool duplicatesUnlocked, int beaten) {
    if (wd.collected) return false;
    if (wd.hasStoreDependency && duplicatesUnlocked) {
        const WeaponData* original = wm.GetWeaponByID(wd.storeDependency);
        return original && original->collected;
    }
    return wd.storeAvailabilty <= beaten;
}

// The pointers lead into rm.recipeList itself, so a change made through them changes the
// catalogue. Don't keep them across a change to that list.
std::vector<RecipeData*> RecipesOnSale(RecipeManager& rm, const PlayerData& pd) {
    std::vector<RecipeData*> out;
    for (RecipeData& rd : rm.recipeList)
        if (IsRecipeOnSale(rd, pd.highestDifficultyBeaten)) out.push_back(&rd);
    return out;
}

// The test gets the whole manager as well, because a dependent weapon has to find its original
// there.
std::vector<WeaponData*> WeaponsOnSale(WeaponManager& wm, const PlayerData& pd) {
    std::vector<WeaponData*> out;
    for (WeaponData& wd : wm.weaponList)
        if (IsWeaponOnSale(wd, wm, pd.duplicateWeaponsUnlocked, pd.highestDifficultyBeaten))
            out.push_back(&wd);
    return out;
}

// Larger packages cost less per case: 50 for a single one, 225 / 5 = 45 and 1000 / 25 = 40.
int CashCasePrice(int amount) {
    switch (amount) {
        case 1:
            return 50;
        case 5:
            return 225;
        case 25:
            return 1000;
        default:
            return 0;
    }
}

// The size alone stands for the tier, so two tiers can't share a size. Per piece this is 250 / 25
// = 10 for legendary, 125 / 50 = 2.5 for rare and 50 / 100 = 0.5 for normal materials.
int CraftCasePrice(int size) {
    switch (size) {
        case 25:
            return 250;
        case 50:
            return 125;
        case 100:
            return 50;
        default:
            return 0;
    }
}

// A case of 1234 gives 49.36 and so 49 a pouch; a case worth less than 25 gives 0.
int64_t CashPouchValue(int64_t cashCaseValue) {
    return static_cast<int64_t>(std::floor(static_cast<double>(cashCaseValue) * 0.04));
}

// Two spacers are taken off for each card: w = 924 and s = 4 give (924 - 24) / 3 = 300.
float CardWidth(float w, float s) { return (w - 6 * s) / 3; }

// Art and button bar keep their proportions and shrink with the card, the gap does not. A card 152
// wide is at half the art's width: 4 + 116 + 56 = 176.
float PackageCardHeight(float cardWidth) {
    return kCardSpacer + cardWidth * kCardArtHeight / kCardArtWidth +
           kButtonBarHeight * cardWidth / kCardArtWidth;
}

int FreeOfferSecondsLeft(int64_t now, int64_t freeOfferStart) {
    return SecondsLeft(FreeOffer::FREE_OFFER_DURATION, now, freeOfferStart);
}

// The reason alone picks the duration; the flavor plays no part.
int SpecialOfferSecondsLeft(const SpecialOffer& so, int64_t now) {
    const int duration = so.specialOfferReason == Reason::ARENA ? SpecialOffer::QUICK_OFFER_DURATION
                                                                : SpecialOffer::SPECIAL_OFFER_DURATION;
    return SecondsLeft(duration, now, so.startTime);
}

// An arena offer of any flavor but QUICK_2 is titled with 50.
std::string SpecialOfferTitle(const SpecialOffer& so) {
    if (so.specialOfferReason != Reason::ARENA) return GameTexts::GetText("SPECIAL_OFFER_5X_VALUE");
    return GameTexts::Replace(GameTexts::GetText("SPECIAL_OFFER_QUICK"), "$NUMBER",
                              so.specialOfferFlavor == Flavor::QUICK_2 ? "66" : "50");
}

std::string ReasonTextKey(Reason r) {
    switch (r) {
        case Reason::STARTER:
            return "SPECIAL_OFFER_STARTER_DESC";
        case Reason::CENTURY:
            return "SPECIAL_OFFER_CENTURY_DESC";
        case Reason::MOTHERSHIP:
            return "SPECIAL_OFFER_MOTHERSHIP_DESC";
        case Reason::CLONE_WEAPON:
            return "SPECIAL_OFFER_CLONE_WEAPONS_DESC";
        case Reason::VICTORY:
            return "SPECIAL_OFFER_VICTORY_DESC";
        case Reason::ARENA:
            return "SPECIAL_OFFER_ARENA_DESC";
        case Reason::NONE:
            break;
    }
    return {};
}

// The picture paths here start at "GFX/", while FreeOfferPicture gives bare names. NONE yields an
// empty Bundle with number 0.
Bundle BundleOf(Flavor f) {
    switch (f) {
        case Flavor::PRODUCTION:
            return {"SPECIAL_OFFER_PRODUCTION", "GFX/Shop/icon_bundle_kitchen_800", 1000};
        case Flavor::DOG:
            return {"SPECIAL_OFFER_DOG", "GFX/Shop/icon_bundle_dog_800", 1000};
        case Flavor::MORE_CRYSTALS:
            return {"SPECIAL_OFFER_CRYSTALS", "GFX/Shop/icon_bundle_crystals_800", 2000};
        case Flavor::QUICK_1:
            return {"SPECIAL_OFFER_QUICK_1", "GFX/Shop/icon_bundle_quick1_800", 150};
        case Flavor::QUICK_2:
            return {"SPECIAL_OFFER_QUICK_2", "GFX/Shop/icon_bundle_quick2_800", 250};
        case Flavor::QUICK_3:
            return {"SPECIAL_OFFER_QUICK_3", "GFX/Shop/icon_bundle_quick3_800", 500};
        case Flavor::NONE:
            break;
    }
    return {};
}

// In a box 1000 wide, PRODUCTION starts its boosts at 850, cash at 635 and crystals at 400.
// QUICK_2 has the boost and crystal places of QUICK_1 swapped. NONE gets the defaults of
// FlyInShares, not zeros.
FlyInShares FlyInOf(Flavor f) {
    switch (f) {
        case Flavor::PRODUCTION:
        case Flavor::DOG:
            return {0.85f, 0.635f, 0.4f};
        case Flavor::MORE_CRYSTALS:
            return {0.8f, 0.51f, 0.24f};
        case Flavor::QUICK_1:
        case Flavor::QUICK_3:
            return {0.4f, 0.635f, 0.16f};
        case Flavor::QUICK_2:
            return {0.16f, 0.635f, 0.4f};
        case Flavor::NONE:
            break;
    }
    return {};
}

// The locked state is tested before the reward, so a locked gift doesn't show what is in it. A
// gift without a reward ends at the same picture.
std::string FreeOfferPicture(const FreeOffer& fo) {
    if (fo.freeOfferState != State::AD_BLOCKED) switch (fo.freeOfferReward) {
            case Reward::CRYSTALS:
                return "icon_free_crystal_224";
            case Reward::BOOST:
                return "icon_free_boost_224";
            case Reward::CASH_POUCH:
                return "icon_free_moneybag_224";
            case Reward::CASH_CASE:
                return "icon_free_moneycase_224";
            case Reward::NONE:
                break;
        }
    return "icon_hud_shop_ad_screen_224";
}

Tip FreeOfferTip(const FreeOffer& fo, int64_t cashCaseValue) {
    if (fo.freeOfferState == State::AD_BLOCKED) return {GameTexts::GetText("WATCH_ADS_FREE_GIFT"), ""};
    switch (fo.freeOfferReward) {
        case Reward::CRYSTALS:
            return {GameTexts::Replace(GameTexts::GetText("ITEM_DIAMONDS"), "$NUMBER", Number(fo.amount)),
                    ""};
        case Reward::BOOST:
            // One boost has a text of its own without a number; other amounts share the text with
            // the number mark.
            if (fo.amount == 1)
                return {GameTexts::GetText("ITEM_BOOST_ONE"), GameTexts::GetText("ITEM_BOOST_DESC")};
            return {GameTexts::Replace(GameTexts::GetText("ITEM_BOOST_MORE"), "$NUMBER", Number(fo.amount)),
                    GameTexts::GetText("ITEM_BOOST_DESC")};
        case Reward::CASH_POUCH: {
            std::string h =
                GameTexts::Replace(GameTexts::GetText("ITEM_CASH_POUCH"), "$NUMBER1", Number(fo.amount));
            // The total is counted from pouches already rounded down, so it matches the value of a
            // single one: three pouches of a 1234 case are 3 * 49 = 147, not 148.
            h = GameTexts::Replace(h, "$NUMBER2", Number(fo.amount * CashPouchValue(cashCaseValue)));
            return {h, ""};
        }
        case Reward::CASH_CASE:
            return {
                GameTexts::Replace(GameTexts::GetText("ITEM_CASH_CASE"), "$NUMBER", Number(cashCaseValue)),
                ""};
        case Reward::NONE:
            break;
    }
    return {};
}

Tip CashCaseTip(int amount, int64_t cashCaseValue) {
    if (amount == 1)
        return {GameTexts::Replace(GameTexts::GetText("ITEM_CASH_CASE"), "$NUMBER", Number(cashCaseValue)),
                ""};
    std::string h = GameTexts::Replace(GameTexts::GetText("ITEM_CASH_CASE_MORE"), "$NUMBER1", Number(amount));
    // The second number is the value of all cases together: 5 cases of 1000 show 5000.
    return {GameTexts::Replace(h, "$NUMBER2", Number(amount * cashCaseValue)), ""};
}

Tip CraftCaseTip(int tier, int amount) {
    // Any tier other than 0 and 1 gets the legendary text.
    const char* key = tier == 0   ? "INFO_PURCHASE_MATS_NORMAL"
                      : tier == 1 ? "INFO_PURCHASE_MATS_RARE"
                                  : "INFO_PURCHASE_MATS_LEGENDARY";
    return {GameTexts::Replace(GameTexts::GetText(key), "$NUMBER", Number(amount)), ""};
}

Tip CrystalPackTip(int crystals) {
    return {GameTexts::Replace(GameTexts::GetText("ITEM_DIAMONDS"), "$NUMBER", Number(crystals)), ""};
}

}  // namespace ShopRules
