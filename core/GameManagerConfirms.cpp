// The confirm dialogs: one builder per question the game asks before a spend or an irreversible
// step. Each fills a MenuConfirm and opens it; the receiver of the accept event does the work.

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/units/WeaponData.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "screens/shop/MenuComponentCraftCase.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/CraftingData.h"
#include "state/FoodProductionManager.h"
#include "state/HeroUpgradeData.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "state/ServerConfig.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using EventType = GameEventManager::EventType;
using Currency = PlayerData::Currency;
using SelectableType = WorldMapSelectable::SelectableType;

// Width share of the dialog on a 16:9 screen.
constexpr float kConfirmWidth = 0.5f;
// The rating prompt's picture.
const char* const kRateMePicture = "Hints/5star_commander";

// A new dialog from its template, kept as the game manager's confirm; null while one is shown.
MenuConfirm* NewConfirm(GameManager& gm) {
    // This function only checks showMenuConfirm; PostInitConfirmMenu raises it. A builder that has
    // received a dialog must therefore run on to that call. An early return in between would leave
    // a dialog that the flag does not account for, and the next request would create another and
    // overwrite menuConfirm.
    if (gm.showMenuConfirm) return nullptr;
    auto* mcu = PrefabFactory::CreateWith<MenuConfirm>(PrefabFactory::MENU_CONFIRM);
    if (mcu) gm.menuConfirm = mcu->Object().Handle();
    return mcu;
}

// Takes 64 bits so that products such as a case value times its count reach the HUD's number
// format without being narrowed first.
std::string Number(int64_t n) { return HUDManager::GetNumberText(n); }

// The texts of the purchase question by what is bought.
struct PurchaseTexts {
    std::string headline, question, accept;
};

// Picks the texts from the place the purchase was asked from, and where one place sells different
// things, also from the event type or the type of the object bought. The result is returned by
// value, so the builder keeps its own strings.
PurchaseTexts TextsFor(const GameEventManager::ExtendedPurchaseObject& o) {
    const std::string confirm = GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM");
    switch (o.selectableType) {
        case SelectableType::HOME:
        case SelectableType::WEAPON_SHOP:
            // Home and weapon shop share the weapon upgrade texts, with the improve label in place
            // of the plain purchase label.
            return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_WEAPON_UPDATE"),
                    GameTexts::GetText("CONFIRM_PURCHASE_NEW_WEAPON_UPDATE_DESC"),
                    GameTexts::GetText("CONFIRM_IMPROVE")};
        case SelectableType::PRODUCTION_1:
        case SelectableType::PRODUCTION_2:
            // The production buildings raise two kinds of purchase from the same selectable type.
            // Only the event type separates buying another slot from upgrading a recipe, so this
            // test must come before the upgrade return below.
            if (o.purchaseEventType == EventType::GAME_EVENT_ADD_INVENTORY_SLOT)
                return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_PRODUCTION"),
                        GameTexts::GetText("CONFIRM_PURCHASE_NEW_PRODUCTION_DESC"), confirm};
            return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_RECIPE_UPDATE"),
                    GameTexts::GetText("CONFIRM_PURCHASE_NEW_RECIPE_UPDATE_DESC"),
                    GameTexts::GetText("CONFIRM_IMPROVE")};
        case SelectableType::STORAGE:
            return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_STORAGE"),
                    GameTexts::GetText("CONFIRM_PURCHASE_NEW_STORAGE_DESC"), confirm};
        case SelectableType::SHOP:
            // As yields null when the object is of another type, so the two probes work as a type
            // switch. An object that is neither weapon nor recipe falls through to blank headline
            // and question with the normal accept label.
            if (o.purchaseObject.As<WeaponData>())
                return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_WEAPON"),
                        GameTexts::GetText("CONFIRM_PURCHASE_NEW_WEAPON_DESC"), confirm};
            if (o.purchaseObject.As<RecipeData>())
                return {GameTexts::GetText("CONFIRM_PURCHASE_NEW_RECIPE"),
                        GameTexts::GetText("CONFIRM_PURCHASE_NEW_RECIPE_DESC"), confirm};
            return {"", "", confirm};
        case SelectableType::NONE:
        case SelectableType::OFFICE:
        case SelectableType::LEVEL_ZONE:
            return {"", "", confirm};
    }
    // Reached only by a value outside the listed enumerators. The switch has no default, so a
    // compiler can warn when a new selectable type is added without texts.
    return {"", "", confirm};
}

// The question of a cash case: one case, or several.
std::string CashCaseQuestion(int amount, int64_t caseValue) {
    // Singular and plural are separate texts, since translations cannot be built by adding a
    // letter. An amount of 1 takes the first, and every other amount the second.
    std::string q = amount == 1 ? GameTexts::GetText("BUY_CASH_CASES_ONE_DESC")
                                : GameTexts::GetText("BUY_CASH_CASES_MORE_DESC");
    q = GameTexts::Replace(q, "$NUMBER1", Number(amount));
    // The second number is the total, not the value of one case: 3 cases worth 500 each put 1500
    // into the text. The product is computed in 64 bits because caseValue is 64 bits wide.
    return GameTexts::Replace(q, "$NUMBER2", Number(caseValue * amount));
}

// The question of a pack of crafting materials, by its size.
std::string CraftCaseQuestion(int amount) {
    // The amount serves both as the key that selects the text and as the number shown in it, so it
    // has to equal one of the three package sizes; for any other amount no text is chosen and the
    // question stays empty.
    std::string q;
    if (amount == MenuComponentCraftCase::PACKAGE_SIZE_NORMAL)
        q = GameTexts::GetText("BUY_CRAFT_CASES_NORMAL_DESC");
    else if (amount == MenuComponentCraftCase::PACKAGE_SIZE_RARE)
        q = GameTexts::GetText("BUY_CRAFT_CASES_RARE_DESC");
    else if (amount == MenuComponentCraftCase::PACKAGE_SIZE_LEGENDARY)
        q = GameTexts::GetText("BUY_CRAFT_CASES_LEGENDARY_DESC");
    return GameTexts::Replace(q, "$NUMBER", Number(amount));
}

// Tests the higher multiplier first, because 3 also passes the test for 2. A multiplier of 3 or
// more gives the text ending in 4, one from 2 up to below 3 the text ending in 3, and anything
// lower the text ending in 2.
std::string WatchAdsQuestion(const PlayerData& pd) {
    std::string q;
    if (pd.productionBoostMultiplier >= 3)
        q = GameTexts::GetText("WATCH_ADS_DESC_4");
    else if (pd.productionBoostMultiplier >= 2)
        q = GameTexts::GetText("WATCH_ADS_DESC_3");
    else
        q = GameTexts::GetText("WATCH_ADS_DESC_2");
    return GameTexts::Replace(q, "$NUMBER", Number(pd.GetAdsProductionBoostTime()));
}

// The common warning is followed by one of four endings, chosen by which of the dog and the
// production have been unlocked. The case with both must be tested first, or the dog test alone
// would catch it. OnEventReceived saves the same two flags once the reset is confirmed.
std::string ResetGameQuestion(const PlayerData& pd) {
    std::string rest;
    if (pd.familyDogUnlocked && pd.productionUnlocked)
        rest = GameTexts::GetText("RESET_GAME_DESC_DOG_AND_PRODUCTION");
    else if (pd.familyDogUnlocked)
        rest = GameTexts::GetText("RESET_GAME_DESC_DOG");
    else if (pd.productionUnlocked)
        rest = GameTexts::GetText("RESET_GAME_DESC_PRODUCTION");
    else
        rest = GameTexts::GetText("RESET_GAME_DESC_ALL");
    return GameTexts::GetText("RESET_GAME_DESC") + " " + rest;
}

}  // namespace

// Lets the receiver of an accept event make the dialog's answer available again. The dialog is
// looked up through its handle, because it may have gone by the time the receiver calls.
void GameManager::ReopenConfirmAnswer(const GameEventManager::EventObject& answer) {
    engine::SceneObject* dialog = menuConfirm.Get();
    const MenuConfirm* mc = dialog ? dialog->GetComponent<MenuConfirm>() : nullptr;
    // The dialog on screen may by now ask something else, so its stored answer has to match the
    // one passed in. An empty answer is refused up front, as it could otherwise match a dialog
    // whose own answer is empty.
    if (!mc || answer.IsEmpty() || !(mc->acceptAnswer == answer)) return;
    if (MenuComponentConfirm* panel = mc->Panel()) panel->ReopenAnswer();
}

// Last step of every builder: sizes and places the filled dialog, then marks it as shown.
// removeTouchClose selects the variant created without closing by touch, which the rating and
// backup questions use. A null dialog is ignored and leaves the flag untouched.
void GameManager::PostInitConfirmMenu(MenuConfirm* mcu, bool removeTouchClose) {
    if (!mcu) return;
    // The left edge is half of what the width leaves over, which centres the dialog: a share of
    // 0.5 gives an edge at 0.25. The depth passed along matters beyond drawing, since
    // OnEventReceived lowers showMenuConfirm only for a finish event with exactly
    // CONFIRM_SELECTION_Z.
    const float w = OverlayWidthShare(kConfirmWidth);
    if (removeTouchClose)
        mcu->CreateWithNoTouchClose(InputControlManager::CONFIRM_SELECTION_Z, w, (1 - w) / 2);
    else
        mcu->Create(InputControlManager::CONFIRM_SELECTION_Z, w, (1 - w) / 2, 1);
    mcu->Object().transform.localPosition = {0, 0, WorldMapManager::MENU_CONFIRM_Z};
    mcu->Object().transform.localScale = {1, 1, 1};
    menuConfirm = mcu->Object().Handle();
    // From here on NewConfirm refuses further dialogs, until the finish event for this depth
    // arrives in OnEventReceived. That keeps one confirm dialog on screen at a time.
    showMenuConfirm = true;
}

// The general purchase question. The descriptor brings its own accept event, prices and object, so
// one builder serves several shops. It is shared, so it can outlive the event that delivered it.
void GameManager::CreateMenuConfirmBuyItem(
    const std::shared_ptr<GameEventManager::ExtendedPurchaseObject>& o) {
    if (!o || showMenuConfirm) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    const PurchaseTexts texts = TextsFor(*o);
    mcu->SetHeadline(texts.headline);
    mcu->SetQuestion(texts.question);
    // The asking widget gets its own descriptor back.
    mcu->SetAcceptButton(texts.accept, o->purchaseEventType, o);
    // The first argument is the cash price and the second the crystal price; both come straight
    // from the descriptor.
    mcu->SetOptionalPriceArea(CostObject(o->purchaseCashCost, o->purchaseCrystalsCashCost));
    PostInitConfirmMenu(mcu);
}

// Offers to finish a production line at once for crystals. The price is worked out before the
// dialog is created, so a line that costs nothing to finish returns without leaving an unused
// dialog behind.
void GameManager::CreateMenuConfirmFinishFoodProduction(SelectableType o) {
    if (showMenuConfirm || !foodProductionManager) return;
    const int line = o == SelectableType::PRODUCTION_1 ? 0 : 1;
    const int crystals = foodProductionManager->GetTotalProductionCrystalCosts(line);
    if (crystals <= 0) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("FINISH_PRODUCTION"));
    std::string q = GameTexts::GetText("FINISH_PRODUCTION_DESC");
    // Whole seconds, rounded down: 59.9 is shown as 59.
    const float seconds = std::floor(foodProductionManager->GetTotalProductionTime(line));
    q = GameTexts::Replace(q, "$TIME", HUDManager::CountdownToLongString(seconds));
    q = GameTexts::Replace(q, "$NUMBER1", Number(foodProductionManager->GetTotalProductionValue(line)));
    q = GameTexts::Replace(q, "$NUMBER2", Number(crystals));
    mcu->SetQuestion(q);
    // The event carries the building as its object and the crystals as the amount, and the price
    // area repeats the same local value, so the question, the button and the price area agree even
    // if production moves on meanwhile.
    mcu->SetAcceptButton(GameTexts::GetText("FINISH_PRODUCTION_CONFIRM"),
                         EventType::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION, o, crystals,
                         Currency::DIAMONDS);
    mcu->SetOptionalPriceArea(CostObject(0, crystals));
    PostInitConfirmMenu(mcu);
}

// The amount and price come from the asking widget; only the value of a case is read from the
// player data, which is why this builder needs playerData while the craft case builder does not.
void GameManager::CreateMenuConfirmBuyCashCase(int amount, int price) {
    if (showMenuConfirm || !playerData) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("BUY_CASH_CASES"));
    mcu->SetQuestion(CashCaseQuestion(amount, playerData->GetCashCaseValue()));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM"),
                         EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, amount, price, Currency::DIAMONDS);
    mcu->SetOptionalPriceArea(CostObject(0, price));
    PostInitConfirmMenu(mcu);
}

// NewConfirm does the check for an open dialog here. Nothing before it needs player data, so no
// guard of its own is required.
void GameManager::CreateMenuConfirmBuyCraftCase(int amount, int price) {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("BUY_CRAFT_CASES"));
    mcu->SetQuestion(CraftCaseQuestion(amount));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM"),
                         EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, amount, price, Currency::DIAMONDS);
    mcu->SetOptionalPriceArea(CostObject(0, price));
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmBuyDroneUpgrade(DroneUpgradeData::Attributes a) {
    if (showMenuConfirm || !playerData) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    // Read once and used for both the button and the price area, so the two cannot differ.
    const int price = playerData->droneUpgradeData.GetUpgradePrice(a);
    mcu->SetHeadline(GameTexts::GetText("DRONE_IMPROVE_HEADER"));
    mcu->SetQuestion(GameTexts::GetText("DRONE_IMPROVE_DESCRIPTION"));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_IMPROVE"),
                         EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, a, price, Currency::ALIEN_TECH);
    // The six-argument form runs cash, crystals, alien tech, then normal, rare and legendary
    // materials. The price belongs in the third place, matching the ALIEN_TECH currency given to
    // the button.
    mcu->SetOptionalPriceArea(CostObject(0, 0, price, 0, 0, 0));
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmBuyCraftingUpgrade(CraftingData* cd) {
    if (!cd || showMenuConfirm) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    // Level 0 means the item has not been made yet, so the same dialog speaks of producing it;
    // from level 1 on it speaks of improving it. The accept event is the same in both cases.
    const bool improve = cd->level > 0;
    mcu->SetHeadline(improve ? GameTexts::GetText("ITEM_IMPROVE_HEADER")
                             : GameTexts::GetText("ITEM_PRODUCE_HEADER"));
    mcu->SetQuestion(improve ? GameTexts::GetText("ITEM_IMPROVE_DESCRIPTION")
                             : GameTexts::GetText("ITEM_PRODUCE_DESCRIPTION"));
    // Never greyed: the receiver decides whether the materials suffice.
    mcu->SetAcceptButton(improve ? GameTexts::GetText("CONFIRM_IMPROVE") : GameTexts::GetText("CRAFT"),
                         EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE, cd, 0,
                         Currency::CONDITIONAL_ALWAYS_ENABLED);
    // The costs appear only here. The button gets a price of 0, because a single amount and
    // currency could not express four materials.
    mcu->SetOptionalPriceArea(CostObject(0, 0, cd->GetAlientechCraftingCosts(), cd->GetNormalCraftingCosts(),
                                         cd->GetRareCraftingCosts(), cd->GetLegendaryCraftingCosts()));
    PostInitConfirmMenu(mcu);
}

// The asker's event object is passed through unchanged to the accept event. An internal build
// sends the collect event directly, which OnEventReceived answers by adding the boost time, so the
// reward can be had without a video. Other builds send the start event, on which OnEventReceived
// does nothing.
void GameManager::CreateMenuConfirmWatchAds(const GameEventManager::EventObject& o) {
    if (showMenuConfirm || !playerData) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("WATCH_ADS"));
    mcu->SetQuestion(WatchAdsQuestion(*playerData));
    mcu->SetAcceptButton(GameTexts::GetText("WATCH_ADS_CONFIRM"),
                         DEBUG_INTERNAL_VERSION ? EventType::GAME_EVENT_COLLECT_AD_PRODUCTION
                                                : EventType::GAME_EVENT_START_AD_PRODUCTION,
                         o);
    PostInitConfirmMenu(mcu);
}

// Accepting here means throwing the pending points away, so the accept button carries the cancel
// label and the discard event. The event needs no object.
void GameManager::CreateMenuConfirmDiscardImprovements() {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("CONFIRM_CONTRIBUTE_POINTS"));
    mcu->SetQuestion(GameTexts::GetText("CONFIRM_CONTRIBUTE_POINTS_DESC"));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_CANCEL_CONTRIBUTE_POINTS"),
                         EventType::GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE, {});
    PostInitConfirmMenu(mcu);
}

// Shows a loot stack with its worth, and offers the sale only once the sell quest is solved.
// Without a tutorial manager the quest counts as unsolved, and the button then merely closes the
// dialog.
void GameManager::CreateMenuSellLoot(LootStorage* ls, bool mainStorage) {
    if (!ls || showMenuConfirm) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    const bool solved = tutorialManager && tutorialManager->HasTutorialQuestSolved(
                                               TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
    const std::string name = warehouseManager ? warehouseManager->GetLootName(ls->lootType) : std::string();
    mcu->SetHeadline(std::to_string(ls->amount) + "\u00d7 " + GameTexts::GetText(name));
    std::string q;
    // The extra sentence is put in front only for a stack outside the main storage, and only when
    // selling is possible; otherwise the text would discuss a sale that the button does not offer.
    if (solved && !mainStorage) q = GameTexts::GetText("SELL_LOOT_CONCEALABLE_DESC") + " ";
    q += solved ? GameTexts::GetText("SELL_LOOT_DESC") : GameTexts::GetText("SELL_LOOT_DESC_NOT_POSSIBLE");
    mcu->SetQuestion(q);
    if (solved)
        // The stack travels as its serial: once it is sold the stacks behind it move up, and an
        // address would name the next one.
        mcu->SetAcceptButton(GameTexts::GetText("SELL"), EventType::GAME_EVENT_INVENTORY_SELL_LOOT,
                             ls->serial);
    else
        // Before the sell quest the button only closes the dialog.
        mcu->SetAcceptButton(GameTexts::GetText("SELL_NOT_POSSIBLE"),
                             EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                             InputControlManager::CONFIRM_SELECTION_Z);
    // Without a warehouse manager the value is 0 and the dialog still opens. The total is unit
    // value times amount in 64 bits: 12 pieces at 250 show 3000. It is shown even while selling is
    // not possible yet.
    const int64_t value = warehouseManager ? warehouseManager->GetLootValue(ls->lootType) : 0;
    mcu->SetOptionalPriceArea(CostObject(value * ls->amount, 0));
    PostInitConfirmMenu(mcu);
}

// No price area is filled, unlike in the dialogs paid with game currency. The accept event is one
// that OnEventReceived passes to StartPurchase; the boosts and dog dialogs below work the same
// way.
void GameManager::CreateMenuConfirmBuyProductionBuilding() {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("CONFIRM_BUY_PRODUCTION_BUILDING"));
    mcu->SetQuestion(GameTexts::GetText("CONFIRM_BUY_PRODUCTION_BUILDING_DESC"));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM"),
                         EventType::GAME_EVENT_BUY_PRODUCTION_BUILDING_START, {});
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmBuyBoosts() {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("CONFIRM_BUY_BOOSTS"));
    mcu->SetQuestion(GameTexts::GetText("CONFIRM_BUY_BOOSTS_DESC"));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM"),
                         EventType::GAME_EVENT_BUY_BOOSTS_20_START, {});
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmBuyDog() {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("CONFIRM_BUY_DOG"));
    // The cooldown is kept in seconds and shown in whole minutes, rounded down: 150 seconds would
    // read as 2.
    const int minutes = static_cast<int>(std::floor(DOG_COOLDOWN / 60));
    mcu->SetQuestion(
        GameTexts::Replace(GameTexts::GetText("CONFIRM_BUY_DOG_DESC"), "$NUMBER", std::to_string(minutes)));
    mcu->SetAcceptButton(GameTexts::GetText("CONFIRM_PURCHASE_CONFIRM"), EventType::GAME_EVENT_BUY_DOG_START,
                         {});
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmArenaInstruction() {
    // Also held back while a tutorial screen is up, so the two do not cover each other.
    if (showMenuConfirm || (tutorialManager && tutorialManager->tutorialScreen)) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("ARENA_MODE"));
    mcu->SetQuestion(GameTexts::GetText("ARENA_MODE_DESC"));
    // Accepting only closes.
    mcu->SetAcceptButton(GameTexts::GetText("ARENA_MODE_CONFIRM"),
                         EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                         InputControlManager::CONFIRM_SELECTION_Z);
    mcu->SetNoDeclineButton();
    PostInitConfirmMenu(mcu);
    // Cleared only after the dialog has really opened. If one of the returns above was taken, the
    // flag stays set and the instruction can still be shown later.
    if (playerData) playerData->mayShowArenaInstruction = false;
}

void GameManager::CreateMenuConfirmResetWeapon(WeaponData* wd) {
    // A weapon at level 0 has no upgrades to give back, so there is nothing to ask.
    if (!wd || wd->level <= 0 || showMenuConfirm) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("RESET_WEAPON_HEADER"));
    mcu->SetQuestion(GameTexts::Replace(GameTexts::GetText("RESET_WEAPON_DESCRIPTION_NEW"), "$NR1",
                                        Number(static_cast<int64_t>(std::floor(wd->GetDamage(0))))));
    mcu->SetAcceptButtonNegative(GameTexts::GetText("RESET_WEAPON_CONFIRM"),
                                 EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, wd);
    // These amounts go to the player rather than being charged, so the call after this one marks
    // the cash as income.
    mcu->SetOptionalPriceArea(CostObject(wd->GetRefundCash(), wd->GetRefundCrystals()));
    mcu->SetPositiveCashIncome();
    PostInitConfirmMenu(mcu);
}

// Asks to reset a hero's upgrades: free once the cooldown since the last reset has run out,
// otherwise for crystals with the waiting time shown. A hero at level 0 gets no dialog.
void GameManager::CreateMenuConfirmResetCharacter(HeroUpgradeData* hud) {
    if (!hud || hud->level <= 0 || showMenuConfirm) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("RESET_CHARACTER_HEADER"));
    // Taken once, so the choice between free and paid and the price further down rest on the same
    // moment.
    const int64_t now = Now();
    const int64_t elapsed = now - hud->lastResetTimestamp;
    // Timestamps are in ticks, so the cooldown is scaled up from seconds. The comparison is
    // strict: at exactly the end of the cooldown the paid text still appears, with 0 seconds left.
    if (elapsed > HeroUpgradeData::RESET_COOLDOWN_SECONDS * PlayerData::TICKS_TO_SECOND) {
        mcu->SetQuestion(GameTexts::GetText("RESET_CHARACTER_DESCRIPTION"));
    } else {
        // A clock set back counts as no time passed, so the wait never exceeds a day.
        const int64_t since = std::clamp<int64_t>(elapsed / PlayerData::TICKS_TO_SECOND, 0,
                                                  HeroUpgradeData::RESET_COOLDOWN_SECONDS);
        // With a cooldown of 100 seconds and 30 passed, 70 remain. A negative elapsed time is
        // clamped to 0 and leaves the full 100.
        const int64_t remaining = HeroUpgradeData::RESET_COOLDOWN_SECONDS - since;
        mcu->SetQuestion(
            GameTexts::Replace(GameTexts::GetText("RESET_CHARACTER_DESCRIPTION_PAID"), "$TIME",
                               HUDManager::CountdownToLongString(static_cast<float>(remaining))));
        mcu->SetOptionalPriceArea(CostObject(0, hud->GetResetPrice(now)));
    }
    mcu->SetAcceptButtonNegative(GameTexts::GetText("RESET_CHARACTER_CONFIRM"),
                                 EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER, hud);
    PostInitConfirmMenu(mcu);
}

// The accept event only announces the decision: OnEventReceived then saves the game and notes what
// the restart needs. The unlock flags for the question come from playerData, so without it no
// dialog is opened.
void GameManager::CreateMenuConfirmResetGame() {
    if (showMenuConfirm || !playerData) return;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("RESET_GAME"));
    mcu->SetQuestion(ResetGameQuestion(*playerData));
    mcu->SetAcceptButtonNegative(GameTexts::GetText("RESET_GAME_CONFIRM"),
                                 EventType::GAME_EVENT_CONFIRM_RESET_GAME, {});
    PostInitConfirmMenu(mcu);
}

void GameManager::CreateMenuConfirmRateMe() {
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("RATE_ME_5_STAR"));
    mcu->SetImage(kRateMePicture);
    mcu->SetQuestion(GameTexts::GetText("RATE_ME_5_STAR_DESC"));
    mcu->SetAcceptButton(GameTexts::GetText("RATE_ME_ACCEPT"), EventType::GAME_EVENT_ACCEPT_RATE_ME, {});
    PostInitConfirmMenu(mcu, true);
    // Sent after the dialog is up, so an offer that NewConfirm refused is not reported. Without
    // player data the count goes out as 0.
    if (AnalyticsManager* am = analyticsManager.Get())
        am->SendRateMeOffered(playerData ? playerData->rateMeShowed : 0);
}

void GameManager::CreateMenuRestoreBackupSavegame() {
    if (showMenuConfirm) return;
    // Counts as declined unless the player accepts.
    if (serverConfig) serverConfig->restoreBackupDeclined = true;
    MenuConfirm* mcu = NewConfirm(*this);
    if (!mcu) return;
    mcu->SetHeadline(GameTexts::GetText("CONFIRM_RESTORE_BACKUP_SAVEGAME"));
    mcu->SetQuestion(GameTexts::GetText("CONFIRM_RESTORE_BACKUP_SAVEGAME_DESC"));
    mcu->SetAcceptButton(GameTexts::GetText("BACKUP_SAVEGAME"),
                         EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME, {});
    PostInitConfirmMenu(mcu, true);
}
