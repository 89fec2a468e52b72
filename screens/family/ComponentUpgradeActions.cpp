// What the upgrade card does when its requests come back over the bus: it re-tests, pays, changes
// the item and the player record, reports to the tutorial, hints and analytics, plays its sound
// and closes the confirm dialog (and after a purchase itself).

#include <algorithm>
#include <string>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "core/SoundManager.h"
#include "hud/InfoTouchText.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "screens/family/UpgradeSlotItem.h"
#include "state/FoodProductionManager.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using P = UpgradeParts;
using SFX = SoundManager::SFX;
using Quest = TutorialData::TutorialQuest;
using EventType = GameEventManager::EventType;
using ICM = InputControlManager;

// Looked up afresh at each call, so the handlers hold no manager pointers and simply skip a step
// when there is no game manager.
GameManager* GM() { return GameManager::instance; }
TutorialManager* Tutorials() { return GM() ? GM()->GetTutorialManager() : nullptr; }
HintManager* Hints() { return GM() ? GM()->GetHintManager() : nullptr; }

// Reports the spending to analytics and leaves the balance alone; the callers take the crystals
// themselves with RemoveCrystals.
void SpendCrystals(const std::string& key, int price) {
    if (AnalyticsManager* a = GM() ? GM()->GetAnalyticsManager() : nullptr)
        a->SendEventSpendCrystals(key, price);
}

// The card's own improve or buy request came back (the confirm dialog hands back the same one).
bool IsRequest(const GameEventManager::GameEvent& ge,
               const std::shared_ptr<GameEventManager::ExtendedPurchaseObject>& r) {
    // Matches by object identity, not by content, so an equal request from another card does not
    // count. The null test keeps a card without a request from matching an event that yields no
    // purchase object.
    return r && ge.eventObject.As<GameEventManager::ExtendedPurchaseObject>() == r.get();
}

}  // namespace

// Sorts bus events to the handlers. The bus is shared between cards, so an event has to be matched
// to this card's request, weapon or recipe before it changes anything; some cases test that here,
// while OnProduce and OnReset do it themselves. The flag tested first makes a card that is being
// torn down deaf to late events.
void ComponentUpgrade::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (blockEventAfterDestroy) return;
    switch (ge.eventType) {
        case EventType::GAME_EVENT_INCREASE_LEVEL_CONFIRM:
            if (IsRequest(ge, improveRequest)) OnLevelUp(ge);
            break;
        case EventType::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO:
            if (weaponData)
                ShowWeaponInfo(ge.eventObjectOpt.AsInt(), ge.eventObject.AsObject(), weaponData,
                               weaponData->level);
            break;
        case EventType::GAME_EVENT_SHOW_WEAPON_NEXT_LEVEL_INFO:
            if (weaponData)
                ShowWeaponInfo(ge.eventObjectOpt.AsInt(), ge.eventObject.AsObject(), weaponData,
                               weaponData->level + 1);
            break;
        case EventType::GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO:
            // The comparison shows the weapon that EquippedWeaponOf finds for this one, at that
            // weapon's own level rather than the card's. With nothing equipped no tip appears.
            if (const WeaponData* e = weaponData ? EquippedWeaponOf(*weaponData) : nullptr)
                ShowWeaponInfo(ge.eventObjectOpt.AsInt(), ge.eventObject.AsObject(), e, e->level);
            break;
        case EventType::GAME_EVENT_CONFIRM_FOOD_PRODUCTION:
            OnProduce(ge);
            break;
        case EventType::GAME_EVENT_CONFIRM_SELECT_WEAPON:
            if (weaponData && ge.eventObject.As<WeaponData>() == weaponData) OnSelect();
            break;
        case EventType::GAME_EVENT_TOGGLE_WEAPON_VIEW:
            OnBrowse(ge.eventObject.AsBool());
            break;
        case EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM:
            if (IsRequest(ge, purchaseObject)) OnPurchase(ge);
            break;
        // Passed on untested, because OnReset compares the event's weapon with the card's own.
        case EventType::GAME_EVENT_CONFIRM_RESET_WEAPON:
            OnReset(ge);
            break;
        default:
            break;
    }
}

// Raises the weapon or recipe by one level and takes both prices. Every refusal comes before the
// first change, so a rejected request leaves the item, the balance and the booking as they were.
// The analytics key, the badge and the slot update rely on the level having been raised already.
void ComponentUpgrade::OnLevelUp(const GameEventManager::GameEvent& ge) {
    if (PurchaseRequest::IsBooked(ge) || !isCollected || (!weaponData && !recipeData)) return;
    // The level the card offered is still the item's next one, below the top, and it is paid at
    // this moment's prices with the balance there is now.
    const int level = weaponData ? weaponData->level : recipeData->level;
    // Levels count from 0, so a weapon's top level is GetMaxLevel() - 1. With a maximum of 10,
    // level 8 may still go to 9, while level 9 is refused. For recipes RECIPE_TOP_LEVEL is itself
    // the top level.
    const bool belowTop = weaponData ? level < weaponData->GetMaxLevel() - 1 : level < RECIPE_TOP_LEVEL;
    if (currentLevelToImprove != level + 1 || !belowTop) return;
    const int64_t cashPrice = weaponData ? weaponData->GetWeaponUpgradeCashCost(level + 1)
                                         : recipeData->GetRecipeUpgradeCashCost(level + 1);
    const int crystalPrice = weaponData ? weaponData->GetWeaponUpgradeCrystalCost(level + 1)
                                        : recipeData->GetRecipeUpgradeCrystalCost(level + 1);
    PlayerData* pd = P::Record();
    // Both currencies must be covered before either is touched, and a balance equal to the price
    // is enough.
    if (!pd || pd->GetCash() < cashPrice || pd->GetCrystals() < crystalPrice) return;
    // Booked once nothing can refuse any more; the IsBooked test at the top then turns away the
    // same request if it is delivered again.
    PurchaseRequest::Book(ge);
    TutorialManager* tm = Tutorials();
    if (weaponData) {
        weaponData->level += 1;
        if (tm) {
            // During the matching quest the upgrade counts as quest progress; at other times it
            // marks the tutorial event as solved, so one upgrade does not do both.
            if (tm->currentTutorialQuest == Quest::TUTORIAL_QUEST_UPGRADE_WEAPONS)
                tm->AddQuestProgress(1);
            else
                tm->AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_UPGRADE_WEAPONS);
        }
        if (pd->highestDifficultyBeaten > 3)
            if (HintManager* hm = Hints()) hm->ResetBadResultCooldown();
        // Going from 0 to 1 gives the weapon its first level that can be reset; OnReset refuses
        // level 0, so the button has no use before this.
        if (weaponData->level == 1) SetResetButtonShown(true);
        // The level has been raised by now, so the key names the level reached: an upgrade from 2
        // to 3 reports 3.
        SpendCrystals(LevelUpProductKey("weapon_upgrade_", weaponData->level), crystalPrice);
    } else if (recipeData) {
        recipeData->level += 1;
        if (tm) {
            if (tm->currentTutorialQuest == Quest::TUTORIAL_QUEST_UPGRADE_RECIPES)
                tm->AddQuestProgress(1);
            else
                tm->AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_UPGRADE_RECIPES);
        }
        // The production manager is handed the recipe again so that it learns of the new level.
        if (FoodProductionManager* fpm = GM() ? GM()->GetFoodProductionManager() : nullptr)
            fpm->UpdateRecipe(*recipeData);
        SpendCrystals(LevelUpProductKey("recipe_upgrade_", recipeData->level), crystalPrice);
    }
    // These prices were read before the level went up. Asking for them again here with level + 1
    // would charge for the level after the one bought.
    pd->RemoveCrystals(crystalPrice);
    pd->RemoveCash(cashPrice);
    itemLevel += 1;
    if (UpgradeSlotItem* l = BasicSlot()) l->OnLevelUp();
    UpdateUpgradeButton();
    UpdateConfirmButton();
    // Tested after paying, so it is the remaining balance that counts. A weapon just raised to 3
    // that can already afford the next step stores 4.
    if (weaponData && weaponData->CanAffordUpgrade())
        weaponData->clickLevelUpgradeBadge = weaponData->level + 1;
    if (recipeData && recipeData->CanAffordUpgrade())
        recipeData->clickLevelUpgradeBadge = recipeData->level + 1;
    P::Play(SFX::UPGRADE);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::CONFIRM_SELECTION_Z);
}

// Buys an item the player does not own yet, for crystals alone. The collected flag is tested
// before anything changes, and booking and payment follow once the item is marked as owned.
void ComponentUpgrade::OnPurchase(const GameEventManager::GameEvent& ge) {
    PlayerData* pd = P::Record();
    if (!pd || PurchaseRequest::IsBooked(ge) || (!weaponData && !recipeData)) return;
    // The price of the moment; a second accept finds the item owned and takes nothing.
    const int price = weaponData ? weaponData->GetPurchasePrice() : recipeData->GetPurchasePrice();
    if (pd->GetCrystals() < price) return;
    if (weaponData) {
        if (weaponData->collected) return;
        weaponData->SetCollected(true);
        weaponData->SetIsNew(true);
        if (HeroUpgradeData* hero = pd->GetHeroUpgradeData(weaponData->user)) {
            // The new weapon is put into the hero's hands when nothing is equipped or its tier is
            // at least as high: tier 3 replaces tier 3 or 2, but not tier 4. The hero is found
            // through the weapon's user.
            const WeaponData* equipped = EquippedWeaponOf(*weaponData);
            if (!equipped || weaponData->weaponTier >= equipped->weaponTier)
                hero->weaponSelectedID = weaponData->uniqueID;
        }
        if (WeaponManager* wm = GM() ? GM()->GetWeaponManager() : nullptr) wm->weaponUnlockCount += 1;
        SpendCrystals("weapon" + std::to_string(weaponData->uniqueID), price);
    } else {
        if (recipeData->collected) return;
        recipeData->SetCollected(true);
        recipeData->SetIsNew(true);
        if (RecipeManager* rm = GM() ? GM()->GetRecipeManager() : nullptr) rm->recipeUnlockCount += 1;
        SpendCrystals("recipe" + std::to_string(recipeData->uniqueID), price);
    }
    PurchaseRequest::Book(ge);
    pd->RemoveCrystals(price);
    P::Play(SFX::PURCHASE);
    // Two overlays close here: the confirm dialog, then the upgrade card beneath it. A level-up
    // closes just the dialog, so the player can go on upgrading.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::CONFIRM_SELECTION_Z);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::MENU_UPGRADE_Z);
}

// Starts cooking the card's recipe if the warehouse holds the ingredients and the chosen line has
// a free slot. The ingredients are taken only when the dish is really queued; a full line costs
// nothing and shows a short tip at the confirm button.
void ComponentUpgrade::OnProduce(const GameEventManager::GameEvent& ge) {
    RecipeData* r = ge.eventObject.As<RecipeData>();
    if (r && r == recipeData && isCollected) {
        const int line = selectableType == SelectableType::PRODUCTION_1 ? 0 : 1;
        WarehouseManager* wm = GM() ? GM()->GetWarehouseManager() : nullptr;
        FoodProductionManager* fpm = GM() ? GM()->GetFoodProductionManager() : nullptr;
        if (wm && fpm && wm->CheckWarehouseForRecipe(*r)) {
            if (fpm->IsProductionSlotAvailable(line)) {
                fpm->AddFoodProduction(*r, line);
                wm->RemoveFromWarehouse(*r);
                P::Play(SFX::DISH_CREATED);
                Send(EventType::GAME_EVENT_UPDATE_RECIPES);
            } else {
                if (engine::SceneObject* button = confirmButton.Get())
                    if (auto* tip =
                            PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT)) {
                        // The offsets place the tip half the button's width to the right and one
                        // button height up from its position. A button at (100, 50) sized 80 x 40
                        // gives (140, 90).
                        const engine::Vec3 at = button->WorldPosition();
                        if (tip->Create(P::Text("PRODUCTION_FULL"), "", at.x + confirmButtonWidth / 2,
                                        at.y + confirmButtonHeight, -20)) {
                            tip->SetAutoTimeout(2);
                            tip->Object().transform.localPosition = {0, 0, 0};
                            tip->Object().transform.localScale = {1, 1, 1};
                        }
                    }
                P::Play(SFX::DISABLED_KLICK);
            }
        }
    }
    // Reached for another card's recipe too, since production started elsewhere can change the
    // stock and slots this card shows. A weapon card stops here.
    if (!recipeData) return;
    RefreshAll();
}

void ComponentUpgrade::RefreshAll() {
    UpdateUpgradeButton();
    UpdateConfirmButton();
    if (UpgradeSlotItem* rs = UpgradeSlot()) rs->Refresh();
    if (UpgradeSlotItem* ls = BasicSlot()) ls->Refresh();
}

// Equips the card's weapon, provided the player owns it. SwitchWeapon does the change in the
// player record and returns the hero concerned; a negative result means there is no hero to
// announce.
void ComponentUpgrade::OnSelect() {
    PlayerData* pd = P::Record();
    if (!pd || !weaponData || !weaponData->collected) return;
    const int hero = pd->SwitchWeapon(*weaponData);
    // Refreshed after the switch, since the button has to reflect the new equipment.
    UpdateConfirmButton();
    if (hero >= 0) Send(EventType::GAME_EVENT_WEAPON_SWITCHED, hero);
    if (TutorialManager* tm = Tutorials();
        tm && weaponData->uniqueID == 5 && tm->currentTutorialQuest == Quest::TUTORIAL_QUEST_NEW_WEAPON) {
        tm->AddQuestProgress(1);
        if (HintManager* hm = Hints()) hm->TriggerHint(HintManager::GeneralHint::LOOP_HINT_NEW_WEAPON);
    }
    P::Play(SFX::CHARACTER_CONFIRM);
}

// Steps to the neighbouring weapon by value and rebuilds the card around it. At the end of the row
// the manager may hand back the same ID, and then nothing is rebuilt and no sound plays.
void ComponentUpgrade::OnBrowse(bool up) {
    WeaponManager* wm = GM() ? GM()->GetWeaponManager() : nullptr;
    if (!wm || !weaponData || !hasUpDownControl) return;
    const int id = wm->GetNextWeaponIDByValue(*weaponData, up);
    if (id == weaponData->uniqueID) return;
    WeaponData* next = wm->GetWeaponByID(id);
    if (!next) return;
    weaponData = next;
    Recreate();
    P::Play(SFX::KLICK);
}

// Returns the weapon to level 0 and pays back its refund. A second accept finds level 0 and is
// refused, so the refund is not paid twice.
void ComponentUpgrade::OnReset(const GameEventManager::GameEvent& ge) {
    if (!weaponData || ge.eventObject.As<WeaponData>() != weaponData || weaponData->level <= 0) return;
    PlayerData* pd = P::Record();
    if (!pd) return;
    // Both refunds are read while the weapon still has its level; they must stay ahead of the line
    // that sets it to 0.
    const int crystals = weaponData->GetRefundCrystals();
    const int64_t cash = weaponData->GetRefundCash();
    pd->AddCrystals(crystals);
    pd->AddCash(cash);
    weaponData->level = 0;
    weaponData->clickLevelUpgradeBadge = 0;
    Recreate();
    P::Play(SFX::CHARACTER_CONFIRM);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::CONFIRM_SELECTION_Z);
}

// Works as a switch for the weapon's info tips. A press on a new button opens a tip, and a second
// press on the same button closes it while a tip is still open. The text comes from wd at level
// lvl, which may be the next level or belong to the equipped weapon.
void ComponentUpgrade::ShowWeaponInfo(int pos, const engine::ObjectHandle& o, const WeaponData* wd, int lvl) {
    engine::SceneObject* button = o.Get();
    if (!button || !wd) return;
    const int openTips = GM() ? GM()->globalInfoTextCount : 0;
    // A tip may have gone by itself, leaving the remembered button behind. The global count of 0
    // reveals that, so the next press opens a tip instead of trying to close one.
    if (!relatedInfoGameObject.IsValid() || openTips == 0 || o != relatedInfoGameObject) {
        auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
        if (!tip) return;
        std::string title, description;
        // Positions outside 0 to 2 are pulled to the nearest end: -1 shows the special attack and
        // 5 the ultimate.
        switch (std::clamp(pos, 0, 2)) {
            case 0:
                title = P::Text("SPECIAL_ATTACK");
                description = wd->GetInfoDescSpecial(lvl);
                break;
            case 1:
                title = P::Text("SPECIAL_EFFEKT");
                description = wd->GetInfoDescEffect(lvl);
                break;
            default:
                title = P::Text("ULTI");
                description = wd->GetInfoDescUlti(lvl);
                break;
        }
        const engine::Vec3 at = button->WorldPosition();
        // The offset grows with the card: at scale 0.5 the tip sits 24 right and 44 up from the
        // button.
        tip->Create(title, description, at.x + scale * 48, at.y + scale * 88, -20);
        tip->Object().transform.localPosition = {0, 0, 0};
        tip->Object().transform.localScale = {1, 1, 1};
        infoGameObject = tip->Object().Handle();
        relatedInfoGameObject = o;
        return;
    }
    // The tip may already be gone although the button matches; the handle then yields null and
    // there is nothing to close.
    if (engine::SceneObject* open = infoGameObject.Get()) {
        if (auto* tip = open->GetComponent<InfoTouchText>()) tip->PrepareDispose();
        infoGameObject = {};
        relatedInfoGameObject = {};
    }
}
