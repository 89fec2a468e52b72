/*
 * Builds one card for a recipe or a weapon and keeps its texts, prices and button states in step
 * with the item and the player's balance. Create reads the item into the card's fields, builds
 * header and buttons, then the two columns, then settles the main button and joins the event bus;
 * each step reads what earlier ones left, such as flags, widths and the cost row's height.
 * Positions are measured from the card's lower left corner, with y growing upwards. Update follows
 * the balance each frame, while Recreate tears the parts down and runs Create again with the
 * current item, keeping the browse arrows.
 */
#include "screens/family/ComponentUpgrade.h"

#include <algorithm>
#include <string>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "screens/family/UpgradeParts.h"
#include "screens/family/UpgradeSlotItem.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/BaseMenu.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using P = UpgradeParts;
using Currency = PlayerData::Currency;
using Quest = TutorialData::TutorialQuest;
using Location = TutorialPointer::PointerLocation;

// Falls back to no quest when the game or tutorial manager is absent, so callers can compare the
// result without null checks.
Quest CurrentQuest() {
    TutorialManager* tm = GameManager::instance ? GameManager::instance->GetTutorialManager() : nullptr;
    return tm ? tm->currentTutorialQuest : Quest::TUTORIAL_QUEST_NONE;
}

// Maps a null object to an empty handle, so a bar that could not be built is stored like any other
// missing part.
engine::ObjectHandle HandleOf(const engine::SceneObject* o) {
    return o ? o->Handle() : engine::ObjectHandle();
}

// The slot interface on a slot's object.
UpgradeSlotItem* SlotOf(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<UpgradeSlotItem>() : nullptr;
}

// A slot object from its template; null (logged by the factory) when the template is missing.
engine::SceneObject* NewSlot(const std::string& path) {
    engine::SceneObject* o = PrefabFactory::Create(path);
    // An object without the slot interface is destroyed here rather than returned, which is why
    // BuildSlots can use the component of a non-null slot without testing it.
    if (o && !o->GetComponent<UpgradeSlotItem>()) {
        o->Destroy();
        return nullptr;
    }
    return o;
}

}  // namespace

// --- rules ---

ComponentUpgrade::ImproveState ComponentUpgrade::ImproveStateFor(bool owned, bool improvable, int64_t cash,
                                                                 int crystals, int64_t cashPrice,
                                                                 int crystalPrice) {
    // One reason is reported even when several apply: with 50 cash and 0 crystals against prices
    // of 80 and 3 the result is CASH_MISSING. Balances equal to the price pass both tests.
    if (!owned || !improvable) return ImproveState::UNAVAILABLE;
    if (cash < cashPrice) return ImproveState::CASH_MISSING;
    if (crystals < crystalPrice) return ImproveState::CRYSTALS_MISSING;
    return ImproveState::ENABLED;
}

// Pads only 0 to 9: level 7 gives "07" after the prefix, level 12 gives "12", and a negative level
// is written as it is.
std::string ComponentUpgrade::LevelUpProductKey(const std::string& prefix, int level) {
    return prefix + (level <= 9 && level >= 0 ? "0" : "") + std::to_string(level);
}

// Looks up the hero through wd.user, then the weapon through that hero's selected ID. Callers
// compare the returned pointer with their own weapon to learn whether it is the equipped one.
WeaponData* ComponentUpgrade::EquippedWeaponOf(const WeaponData& wd) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    WeaponManager* wm = gm ? gm->GetWeaponManager() : nullptr;
    const HeroUpgradeData* hero = pd ? pd->GetHeroUpgradeData(wd.user) : nullptr;
    return hero && wm ? wm->GetWeaponByID(hero->weaponSelectedID) : nullptr;
}

UpgradeSlotItem* ComponentUpgrade::BasicSlot() const { return SlotOf(basicComponentObject); }
UpgradeSlotItem* ComponentUpgrade::UpgradeSlot() const { return SlotOf(upgradeComponentObject); }

float ComponentUpgrade::TouchZ() const {
    const MenuBaseComponent* p = panel.Get();
    return p ? p->ScreenTouchBaseZ() : 0;
}

// Without an event manager the event is dropped silently.
void ComponentUpgrade::Send(EventType et, EventObject o) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, std::move(o));
}

// --- building ---

void ComponentUpgrade::Create(MenuBaseComponent* p, RecipeData* rd, WeaponData* wd, float w, float s,
                              float sc) {
    // Both panel references are set before the early return below, so TouchZ works even on a card
    // without an item.
    panel = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = panel;
    recipeData = rd;
    // A recipe takes precedence: when both are passed the weapon is dropped, so later code can
    // treat a non-null weaponData as "this is a weapon card".
    weaponData = rd ? nullptr : wd;
    width = w;
    spacer = s;
    scale = sc;
    confirmButtonHeight = BUTTON_HEIGHT;
    height = 0;
    upgradeCostHeight = 0;
    currentLevelToImprove = 0;
    // hasUpDownControl and originButtonPosY are deliberately absent from this reset: the arrows
    // outlive a rebuild and must keep their place.
    hasImproveButton = hasResetButton = hasTutorialPointer = false;
    if (!recipeData && !weaponData) return;
    // The order is fixed. SetItemState supplies the texts, events and flags for the buttons;
    // BuildHeaderAndButtons supplies the column widths and, through the cost row,
    // upgradeCostHeight for BuildSlots. UpdateConfirmButton needs the main button to exist, and
    // registering last keeps bus events away from a half-built card.
    SetItemState();
    BuildHeaderAndButtons();
    BuildSlots();
    UpdateConfirmButton();
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Copies the item into the card's fields and also writes to the item itself: it is no longer new,
// and if the next level is affordable that level is stored as its badge level, so an item at level
// 4 stores 5. selectableType must be set before Create, because it is read here to decide on the
// arrows.
void ComponentUpgrade::SetItemState() {
    isExpert = isLegendary = false;
    itemName.clear();
    purchaseObject.reset();
    if (recipeData) {
        RecipeData& r = *recipeData;
        itemName = r.name;
        isCollected = r.collected;
        isImproveable = r.level < RECIPE_TOP_LEVEL;
        itemLevel = r.level;
        isExpert = r.rarity == RecipeData::Rarity::EXPERT;
        isLegendary = r.rarity == RecipeData::Rarity::LEGENDARY;
        confirmButtonEventObject = EventObject(&r);
        if (isCollected) {
            confirmButtonTextString = P::Text("CONFIRM_PRODUCE");
            confirmButtonEventType = EventType::GAME_EVENT_CONFIRM_FOOD_PRODUCTION;
        } else {
            purchaseDiamondsPrice = r.GetPurchasePrice();
        }
        r.SetIsNew(false);
        if (r.CanAffordUpgrade()) r.clickLevelUpgradeBadge = r.level + 1;
    } else {
        WeaponData& wd = *weaponData;
        itemName = wd.name;
        isCollected = wd.collected;
        // Levels count from 0, so the top is one below the maximum: with GetMaxLevel() at 10,
        // level 8 can still be improved and level 9 cannot.
        isImproveable = wd.level < wd.GetMaxLevel() - 1;
        itemLevel = wd.level;
        isExpert = wd.rarity == WeaponData::Rarity::EXPERT;
        isLegendary = wd.rarity == WeaponData::Rarity::LEGENDARY;
        confirmButtonEventObject = EventObject(&wd);
        if (isCollected) {
            const WeaponData* equipped = EquippedWeaponOf(wd);
            confirmButtonTextString = P::Text(equipped == &wd ? "WEAPON_ALREADY_SELECTED" : "SELECT_WEAPON");
            confirmButtonEventType = EventType::GAME_EVENT_CONFIRM_SELECT_WEAPON;
            if (selectableType == SelectableType::HOME) BuildArrows();
        } else {
            purchaseDiamondsPrice = wd.GetPurchasePrice();
        }
        wd.SetIsNew(false);
        if (wd.CanAffordUpgrade()) wd.clickLevelUpgradeBadge = wd.level + 1;
    }
    // For an item not owned, the main button shows its crystal price instead of a verb. The item
    // is wrapped in a purchase request that also names the event to raise on confirmation.
    if (!isCollected) {
        confirmButtonTextString = HUDManager::GetNumberText(purchaseDiamondsPrice);
        confirmButtonEventType = EventType::GAME_EVENT_START_PURCHASE_ITEM;
        purchaseObject = std::make_shared<Purchase>();
        purchaseObject->selectableType = SelectableType::SHOP;
        purchaseObject->purchaseEventType = EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM;
        purchaseObject->purchaseObject = confirmButtonEventObject;
        purchaseObject->purchaseCashCost = 0;
        purchaseObject->purchaseCrystalsCashCost = purchaseDiamondsPrice;
    }
    // A recipe gets the improve button even when not owned, though ImproveStateFor then keeps it
    // disabled. A weapon not owned gets none.
    hasImproveButton = isCollected || recipeData != nullptr;
}

void ComponentUpgrade::BuildArrows() {
    WeaponManager* wm = GameManager::instance ? GameManager::instance->GetWeaponManager() : nullptr;
    if (!wm || !weaponData) return;
    const int up = wm->GetNextWeaponIDByValue(*weaponData, true);
    const int down = wm->GetNextWeaponIDByValue(*weaponData, false);
    // When both directions lead back to the shown weapon there is nothing to browse, so no arrows
    // are made.
    if (up == weaponData->uniqueID && down == weaponData->uniqueID) return;
    hasUpDownControl = true;
    struct Arrow {
        engine::ObjectHandle* handle;
        bool up;
        const char* sprite;
        const char* inactive;
        int target;
    };
    for (const Arrow& a : {Arrow{&downButton, false, "GFX/HUD/button_swipe_left_132",
                                 "GFX/HUD/button_swipe_left_inactive_132", down},
                           Arrow{&upButton, true, "GFX/HUD/button_swipe_right_132",
                                 "GFX/HUD/button_swipe_right_inactive_132", up}}) {
        // Recreate does not destroy the arrows, so on a rebuild an existing one is kept and only
        // its enabled state below is renewed. A failed creation leaves the handle empty, and the
        // next build tries again.
        if (!a.handle->Get()) {
            PurchaseDefaultButton* b = P::NewPurchaseButton(&Object(), {0, 0, -0.1f});
            if (!b) continue;
            auto* icon = PrefabFactory::CreateWith<ToggleSpritePrefab>(PrefabFactory::TOGGLE_SPRITE_PREFAB);
            engine::SceneObject* iconObject = icon ? &icon->Object() : nullptr;
            if (icon) {
                icon->Create(a.sprite);
                icon->AddVariation(a.inactive);
                iconObject->SetParent(&b->Object());
                iconObject->transform.localPosition = {64, 64, -0.1f};
                iconObject->transform.localScale = {1, 1, 1};
            }
            b->CreateDynamic(iconObject, 128, 128, scale, TouchZ() + 1);
            b->SetContentHolderExtraSizeMultiplier(0.15f);
            b->AddSwitchableComponent(iconObject);
            // Both arrows raise the same event; the boolean payload carries the direction.
            b->SetClickEvent(EventType::GAME_EVENT_TOGGLE_WEAPON_VIEW, a.up);
            *a.handle = b->Object().Handle();
        }
        // An arrow whose target is the shown weapon itself is disabled, so one direction can be
        // blocked while the other still works.
        if (PurchaseDefaultButton* b = P::PurchaseButtonOf(*a.handle))
            b->SetCosts(0, a.target == weaponData->uniqueID ? Currency::CONDITIONAL_ALWAYS_DISABLED
                                                            : Currency::CONDITIONAL_ALWAYS_ENABLED);
    }
}

void ComponentUpgrade::BuildHeaderAndButtons() {
    const float w = width, s = spacer;
    // Header: shrunk to fit its share of the card.
    headerText = P::Label(&Object(), GetHeaderString(), 42, {0, 0, -0.1f});
    const float headerWidth = P::Size(headerText).x;
    // Weapons leave more room because the reset button stands beside their header. With w = 800
    // the limit is 680 for a weapon, so a header 850 wide drops from size 42 to 42 * 680 / 850 =
    // 33.6.
    const float fit = (weaponData ? 0.85f : 0.9f) * w;
    if (headerWidth > fit) MenuText::SetFontSize(headerText, 42 * fit / headerWidth);

    // Main button.
    confirmButtonWidth = w / 2;
    if (PurchaseDefaultButton* b = P::NewPurchaseButton(&Object(), {0, 0, -0.1f})) {
        confirmButton = b->Object().Handle();
        TiledBar* bar = P::Bar(&b->Object(), {P::BAR_BLUE, P::BAR_BLUE_INACTIVE}, confirmButtonWidth,
                               BUTTON_HEIGHT, {0, 0, 0});
        engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
        confirmButtonBar = HandleOf(barObject);
        confirmButtonText = P::Label(barObject, confirmButtonTextString, 32, {0, 0, -0.1f});
        // Half the text's width, used to centre a left-anchored label: the button is w / 2 wide,
        // so its middle is at w / 4 and the text starts at w / 4 - q.
        const float q = P::Size(confirmButtonText).x / 2;
        if (!isCollected || recipeData) {
            const bool owned = isCollected;
            const float r = owned ? 0.5f : 0.6f;
            // Icon and text are centred together, the text moving right by half the scaled icon.
            // For an owned recipe with w = 800 and q = 60, the icon sits at 200 - 60 - 8 = 132 and
            // the text starts at 24 + 200 - 60 = 164.
            confirmButtonIcon = P::Sprite(owned ? "GFX/HUD/icon_cook_96" : "GFX/HUD/icon_crystal_96",
                                          barObject, {w / 4 - q - 8, 60 + (owned ? 4.0f : 0.0f), -0.1f}, r);
            P::Move(confirmButtonText, {r * 48 + w / 4 - q, 60, -0.1f});
        } else {
            P::Move(confirmButtonText, {w / 4 - q, 60, -0.1f});
        }
        b->CreateDynamic(barObject, confirmButtonWidth, BUTTON_HEIGHT, scale, TouchZ() + 1);
        // Starts disabled; UpdateConfirmButton sets the real state at the end of Create. For an
        // item not owned it also replaces the payload set on the next line with the purchase
        // request.
        b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
        b->SetClickEvent(confirmButtonEventType, confirmButtonEventObject);
        b->SetContentHolderExtraSizeMultiplier(0.08f);
        b->AddSwitchableComponent(barObject);
        b->AddSwitchableComponent(confirmButtonText.Get());
    }

    // Improve button and the cost row's parts.
    improveButtonWidth = w - confirmButtonWidth - s;
    improveButtonHeight = BUTTON_HEIGHT;
    if (hasImproveButton) {
        if (PurchaseDefaultButton* b = P::NewPurchaseButton(&Object(), {confirmButtonWidth + s, 0, -0.1f})) {
            improveButton = b->Object().Handle();
            TiledBar* bar = P::Bar(&b->Object(), {P::BAR_BLUE, P::BAR_BLUE_INACTIVE}, improveButtonWidth,
                                   BUTTON_HEIGHT, {0, 0, 0});
            engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
            improveButtonBar = HandleOf(barObject);
            improveButtonText =
                P::Label(barObject, P::Text("IMPROVE"), 32, {improveButtonWidth / 2, 60, -0.1f},
                         engine::TextAnchor::MIDDLE_CENTER);
            b->CreateDynamic(barObject, improveButtonWidth, BUTTON_HEIGHT, scale, TouchZ() + 1);
            b->SetContentHolderExtraSizeMultiplier(0.08f);
            b->AddSwitchableComponent(barObject);
            b->AddSwitchableComponent(improveButtonText.Get());
        }
        diamondCostText = P::Label(&Object(), "", 32, {0, 0, -0.1f});
        diamondCostIcon = P::Sprite("GFX/HUD/icon_crystal_96", &Object(), {0, 0, -0.1f}, 1);
        cashCostText = P::Label(&Object(), "", 32, {0, 0, -0.1f});
        cashCostIcon = P::Sprite("GFX/HUD/icon_money_96", &Object(), {0, 0, -0.1f}, 1);
        // New labels count as affordable, so a shortfall registers as a change and gets coloured.
        // A false left over from before a rebuild would make UpdateVisualAffordable skip the new
        // labels.
        cashCostVisualAffordable = diamondCostVisualAffordable = true;
        // The row's anchor must be set before UpdateUpgradeButton, which lays the row out. Its x
        // is the middle of the improve button: with w = 800 and s = 20 that is 20 + 400 + 190 =
        // 610.
        upgradeCostY = BUTTON_HEIGHT + s;
        upgradeCostX = s + w / 2 + improveButtonWidth / 2;
        UpdateUpgradeButton();
    }

    // Tutorial hands on the button the current quest asks for.
    const Quest quest = CurrentQuest();
    // The three cases exclude each other, so a build adds at most one hand. The weapon cases
    // require ownership; the recipe case does not.
    if (weaponData && isCollected && weaponData->uniqueID == 5 && quest == Quest::TUTORIAL_QUEST_NEW_WEAPON)
        AddTutorialPointer(confirmButton, confirmButtonWidth, static_cast<int>(Location::WEAPON_SELECT));
    else if (weaponData && isCollected && weaponData->uniqueID == 2 &&
             quest == Quest::TUTORIAL_QUEST_UPGRADE_WEAPONS)
        AddTutorialPointer(improveButton, improveButtonWidth, static_cast<int>(Location::WEAPON_UPGRADE));
    else if (recipeData && hasImproveButton && recipeData->uniqueID == 1 &&
             quest == Quest::TUTORIAL_QUEST_UPGRADE_RECIPES)
        AddTutorialPointer(improveButton, improveButtonWidth, static_cast<int>(Location::RECIPE_UPGRADE));
}

void ComponentUpgrade::AddTutorialPointer(const engine::ObjectHandle& button, float buttonWidth,
                                          int location) {
    engine::SceneObject* parent = button.Get();
    if (!parent) return;
    auto* hand = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
    if (!hand) return;
    hand->Create(90, static_cast<Location>(location));
    hand->pointingRange = 15;
    // The hand is a child of the button, so its position is relative to the button and centred on
    // its width. Recreate therefore just clears the handle after destroying the buttons.
    hand->Object().SetParent(parent);
    hand->Object().transform.localPosition = {buttonWidth / 2, -68, -0.5f};
    hand->Object().transform.localScale = {1, 1, 1};
    tutorialPointer = hand->Object().Handle();
    hasTutorialPointer = true;
}

void ComponentUpgrade::BuildSlots() {
    const float s = spacer;
    const float b = BUTTON_HEIGHT + s;
    engine::SceneObject* left =
        NewSlot(recipeData ? PrefabFactory::SLOT_ITEM_RECIPE : PrefabFactory::SLOT_ITEM_WEAPON);
    // A weapon not owned has no improve button but still gets a right column.
    engine::SceneObject* right = hasImproveButton || weaponData
                                     ? NewSlot(recipeData ? PrefabFactory::SLOT_ITEM_RECIPE_UPGRADE
                                                          : PrefabFactory::SLOT_ITEM_WEAPON_UPGRADE)
                                     : nullptr;
    // Column heights, the right one including the cost row beneath its slots. The left column is
    // created first because its height is an input to the right one.
    float hL = 0, hR = 0;
    if (left) {
        left->SetParent(&Object());
        left->transform.localScale = {1, 1, 1};
        basicComponentObject = left->Handle();
        UpgradeSlotItem* slot = left->GetComponent<UpgradeSlotItem>();
        slot->Create(this, confirmButtonWidth, 0, s / 2, scale);
        hL = slot->GetHeight();
    }
    if (right) {
        right->SetParent(&Object());
        right->transform.localScale = {1, 1, 1};
        upgradeComponentObject = right->Handle();
        UpgradeSlotItem* slot = right->GetComponent<UpgradeSlotItem>();
        // The right column is asked to fill what the cost row leaves. With hL = 500 and a cost row
        // of 60 it is given 440; if it comes out at 400, hR is 460 and it is raised by the missing
        // 40, so both tops line up. If the right side is taller, the left column is raised
        // instead.
        slot->Create(this, improveButtonWidth, hL - upgradeCostHeight, s / 2, scale);
        hR = slot->GetHeight() + upgradeCostHeight;
    }
    if (right)
        right->transform.localPosition = {confirmButtonWidth + upgradeComponentHeight + s,
                                          b + upgradeCostHeight + std::max(hL - hR, 0.0f), -0.1f};
    if (left) left->transform.localPosition = {0, b + std::max(hR - hL, 0.0f), -0.1f};

    const float hb = b + std::max(hL, hR) + 2 * s;
    const float headerWidth = P::Size(headerText).x;
    const float headerHeight = P::Size(headerText).y;
    P::Move(headerText, {0, hb, -0.1f});

    if (weaponData) {
        // The button is 72 high, so hb - 36 centres it on the header's middle line. Its x uses the
        // header's width after any shrinking.
        if (DefaultButton* reset = P::NewButton(&Object(), {headerWidth + 0.75f * s, hb - 36, -0.1f})) {
            resetButton = reset->Object().Handle();
            TiledBar* bar = P::Bar(&reset->Object(), {P::BAR_RED}, 80, 72, {0, 0, 0});
            engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
            P::Sprite("GFX/Menu/icon_reset_active", barObject, {40, 36, -0.1f}, 1);
            reset->CreateDynamic(barObject, 80, 72, scale, TouchZ() + 1);
            reset->SetClickEvent(EventType::GAME_EVENT_START_RESET_WEAPON, EventObject(weaponData));
            reset->SetContentHolderExtraSizeMultiplier(0.08f);
            hasResetButton = true;
            // The button is built at level 0 too, but hidden, as there are no levels to reset.
            SetResetButtonShown(weaponData->level > 0);
        }
    }

    // The header's middle is at hb; the card ends one spacer above the header's top half.
    height = hb + std::max(s, headerHeight / 2);
    if (hasUpDownControl) {
        // Fixed once, so the arrows keep their distance from the top while the card's height
        // varies between weapons. A first height of 700 stores 350; a later height of 800 puts
        // them at y = 450, still 350 below the top.
        if (originButtonPosY == 0) originButtonPosY = height / 2;
        // The arrows are 128 wide, so they hang outside the card and overlap its edges slightly:
        // the left one spans -120 to 8, the right one starts at width - 10.
        P::Move(upButton, {width - 10, height - originButtonPosY, -0.1f});
        P::Move(downButton, {-120, height - originButtonPosY, -0.1f});
    }
}

// Switches both the scene object and the button component, so the two stay in agreement. Does
// nothing when the card has no reset button.
void ComponentUpgrade::SetResetButtonShown(bool shown) {
    engine::SceneObject* o = resetButton.Get();
    if (!o) return;
    o->SetActive(shown);
    if (DefaultButton* b = P::ButtonOf(resetButton)) {
        if (shown)
            b->Show();
        else
            b->Hide();
    }
}

// Rarity words differ by item: recipes use POPULAR and IDOLIZED, weapons EXPERT and LEGENDARY,
// with an _IMPROVED key when the weapon has a store dependency. Levels are shown from 1, so
// itemLevel 4 reads as 5.
std::string ComponentUpgrade::GetHeaderString() const {
    std::string header = P::Text(itemName);
    const bool improved = weaponData && weaponData->hasStoreDependency;
    const std::string suffix = improved ? "_IMPROVED" : "";
    if (improved && !isExpert && !isLegendary) header += " (" + P::Text("NORMAL_IMPROVED") + ")";
    if (isExpert) header += " (" + P::Text(weaponData ? "EXPERT" + suffix : "POPULAR") + ")";
    if (isLegendary) header += " (" + P::Text(weaponData ? "LEGENDARY" + suffix : "IDOLIZED") + ")";
    return header + ", " + P::Text("LEVEL") + " " + std::to_string(itemLevel + 1);
}

// --- improve button, cost row and main button ---

void ComponentUpgrade::UpdateUpgradeButton() {
    // Prices are those of the level being bought: at itemLevel 4 the costs of level 5 are fetched.
    // itemLevel must be current before this runs.
    const int n = itemLevel + 1;
    if (recipeData) {
        upgradeDiamondsPrice = recipeData->GetRecipeUpgradeCrystalCost(n);
        upgradeCashPrice = recipeData->GetRecipeUpgradeCashCost(n);
        isImproveable = recipeData->level < RECIPE_TOP_LEVEL;
    } else if (weaponData) {
        upgradeDiamondsPrice = weaponData->GetWeaponUpgradeCrystalCost(n);
        upgradeCashPrice = weaponData->GetWeaponUpgradeCashCost(n);
        isImproveable = weaponData->level < weaponData->GetMaxLevel() - 1;
    }
    currentLevelToImprove = n;
    // Without an improve button the cost row is not laid out, so upgradeCostHeight stays 0 and the
    // right column starts directly above the button row.
    if (!hasImproveButton) return;

    if (PurchaseDefaultButton* b = P::PurchaseButtonOf(improveButton)) {
        // A new request is made on each refresh instead of changing the old one, so a request
        // still held elsewhere keeps the prices it was created with.
        improveRequest = std::make_shared<Purchase>();
        improveRequest->selectableType = selectableType;
        improveRequest->purchaseEventType = EventType::GAME_EVENT_INCREASE_LEVEL_CONFIRM;
        improveRequest->purchaseCashCost = upgradeCashPrice;
        improveRequest->purchaseCrystalsCashCost = upgradeDiamondsPrice;
        b->SetClickEvent(EventType::GAME_EVENT_START_PURCHASE_ITEM, improveRequest);
        // Without a player record both balances count as 0, so any positive price leaves the
        // button disabled.
        const PlayerData* pd = P::Record();
        const ImproveState state =
            ImproveStateFor(isCollected, isImproveable, pd ? pd->GetCash() : 0, pd ? pd->GetCrystals() : 0,
                            upgradeCashPrice, upgradeDiamondsPrice);
        switch (state) {
            case ImproveState::UNAVAILABLE:
                b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
                break;
            case ImproveState::CASH_MISSING:
                b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
                b->SetDisabledClickText(P::Text("INFO_PURCHASE_CASH_MISSING"));
                break;
            case ImproveState::CRYSTALS_MISSING:
                b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
                b->SetDisabledClickText(P::Text("INFO_PURCHASE_CRYSTALS_MISSING"));
                break;
            case ImproveState::ENABLED:
                b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_ENABLED);
                break;
        }
        // Remembers whether the button is awake, so that Update enables it once when the balance
        // becomes sufficient and not on every frame.
        visualActiveImproveButton = state == ImproveState::ENABLED;
    }
    LayoutCostRow();
}

void ComponentUpgrade::LayoutCostRow() {
    const float s = spacer;
    const bool cash = isImproveable && upgradeCashPrice > 0;
    const bool crystals = isImproveable && upgradeDiamondsPrice > 0;
    // At the top level the texts are left alone and the four parts hidden below. A freshly built
    // card then keeps a cost row height of 0.
    if (isImproveable) {
        MenuText::SetText(cashCostText, HUDManager::GetNumberText(upgradeCashPrice) +
                                            (upgradeDiamondsPrice > 0 ? " +" : ""));
        MenuText::SetText(diamondCostText, HUDManager::GetNumberText(upgradeDiamondsPrice));
        const engine::Vec2 c = P::Size(cashCostText);
        const engine::Vec2 d = P::Size(diamondCostText);
        // Icons scale with the text's height, 54 being full size: a text 27 high halves its icon.
        const float lc = c.y / 54, ld = d.y / 54;
        // Total width, used to centre the row on upgradeCostX; a currency with price 0 adds
        // nothing. With s = 20, both texts 54 high and 100 and 40 wide, m = 164 + 104 + 10 = 278.
        // Around 610 the cash icon then lies at 471, its text at 518, the crystal icon at 655 and
        // its text at 692.
        const float m = (upgradeCashPrice > 0 ? lc * 54 + c.x + s / 2 : 0) +
                        (upgradeDiamondsPrice > 0 ? ld * 54 + d.x + s / 2 : 0) +
                        (upgradeCashPrice > 0 && upgradeDiamondsPrice > 0 ? s / 2 : 0);
        // Measured on the cash text even when only crystals are charged, which works because that
        // text is filled in for every improvable item.
        upgradeCostHeight = c.y + s;
        float x = upgradeCostX - m / 2;
        const float y = upgradeCostY + c.y / 2;
        if (upgradeCashPrice > 0) {
            P::Move(cashCostIcon, {x, y, -0.1f});
            if (engine::SceneObject* o = cashCostIcon.Get()) o->transform.localScale = {lc, lc, 1};
            x += lc * 27 + s;
            P::Move(cashCostText, {x, y, -0.1f});
            x += lc * 27 + c.x + s / 2;
        }
        if (upgradeDiamondsPrice > 0) {
            P::Move(diamondCostIcon, {x, y, -0.1f});
            if (engine::SceneObject* o = diamondCostIcon.Get()) o->transform.localScale = {ld, ld, 1};
            P::Move(diamondCostText, {x + ld * 27 + s / 2, y, -0.1f});
        }
    }
    P::SetActive(cashCostIcon, cash);
    P::SetActive(cashCostText, cash);
    P::SetActive(diamondCostIcon, crystals);
    P::SetActive(diamondCostText, crystals);
    // The prices may have changed, so the colours are checked again at once instead of waiting for
    // the next frame.
    UpdateVisualAffordable();
}

void ComponentUpgrade::UpdateConfirmButton() {
    PurchaseDefaultButton* b = P::PurchaseButtonOf(confirmButton);
    if (!b) return;
    if (!isCollected) {
        // The price is given as a real crystal cost here, unlike the owned cases below, which pass
        // cost 0 and switch the button on or off explicitly.
        b->SetCosts(purchaseDiamondsPrice, Currency::DIAMONDS);
        b->SetClickEvent(EventType::GAME_EVENT_START_PURCHASE_ITEM, purchaseObject);
        return;
    }
    if (recipeData) {
        WarehouseManager* wm = GameManager::instance ? GameManager::instance->GetWarehouseManager() : nullptr;
        // A missing warehouse manager is treated like missing ingredients: the button stays
        // disabled with that explanation.
        if (wm && wm->CheckWarehouseForRecipe(*recipeData)) {
            b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_ENABLED);
        } else {
            b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
            b->SetDisabledClickText(P::Text("NOT_ENOUGH_INGREDIENTS"));
        }
        return;
    }
    if (!weaponData) return;
    if (EquippedWeaponOf(*weaponData) == weaponData) {
        confirmButtonTextString = P::Text("WEAPON_ALREADY_SELECTED");
        b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_DISABLED);
        b->SetDisabledClickText(P::Text("INFO_WEAPON_ALREADY_EQUIPPED"));
    } else {
        confirmButtonTextString = P::Text("SELECT_WEAPON");
        b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_ENABLED);
    }
    MenuText::SetText(confirmButtonText, confirmButtonTextString);
    // The two weapon texts differ in width, so the label is centred again after each change.
    P::Move(confirmButtonText, {width / 4 - P::Size(confirmButtonText).x / 2, 60, -0.1f});
}

// Runs every frame, so colours are set only when a state flips. Each currency is judged on its
// own, so one text can show a shortfall while the other does not; without a player record both do.
void ComponentUpgrade::UpdateVisualAffordable() {
    if (!hasImproveButton) return;
    const PlayerData* pd = P::Record();
    const bool crystals = pd && pd->GetCrystals() >= upgradeDiamondsPrice;
    const bool cash = pd && pd->GetCash() >= upgradeCashPrice;
    if (crystals != diamondCostVisualAffordable) {
        MenuText::SetColors(diamondCostText, crystals ? AFFORDABLE_FACE : SHORT_FACE,
                            crystals ? AFFORDABLE_OUTLINE : SHORT_OUTLINE);
        diamondCostVisualAffordable = crystals;
    }
    if (cash != cashCostVisualAffordable) {
        MenuText::SetColors(cashCostText, cash ? AFFORDABLE_FACE : SHORT_FACE,
                            cash ? AFFORDABLE_OUTLINE : SHORT_OUTLINE);
        cashCostVisualAffordable = cash;
    }
}

// Updates the existing parts in place, without moving the columns or recomputing the card's
// height. itemLevel must already hold the new level, since the header and the prices are derived
// from it.
void ComponentUpgrade::RefreshAfterVisualLevelUp() {
    MenuText::SetText(headerText, GetHeaderString());
    UpdateUpgradeButton();
    UpdateConfirmButton();
    if (UpgradeSlotItem* r = UpgradeSlot()) r->Refresh();
    if (UpgradeSlotItem* l = BasicSlot()) l->Refresh();
}

void ComponentUpgrade::Update(float dt) {
    (void)dt;
    // Ends the block set by Recreate, so events arriving in the rest of the rebuild's frame are
    // still ignored.
    blockEventAfterDestroy = false;
    // Wakes the button when both balances reach their prices. It works in one direction only;
    // disabling is left to UpdateUpgradeButton.
    if (hasImproveButton && isImproveable && isCollected && !visualActiveImproveButton) {
        const PlayerData* pd = P::Record();
        if (pd && pd->GetCash() >= upgradeCashPrice && pd->GetCrystals() >= upgradeDiamondsPrice) {
            if (PurchaseDefaultButton* b = P::PurchaseButtonOf(improveButton))
                b->SetCosts(0, Currency::CONDITIONAL_ALWAYS_ENABLED);
            visualActiveImproveButton = true;
        }
    }
    UpdateVisualAffordable();
}

// --- rebuilding and disposal ---

void ComponentUpgrade::Recreate() {
    // Buttons are disposed before their objects are destroyed, because afterwards the handle no
    // longer leads to the component. The slots' buttons below follow the same order.
    if (DefaultButton* b = P::ButtonOf(confirmButton)) b->Dispose();
    blockEventAfterDestroy = true;
    // Create registers the card again, so it has to leave the bus first or it would be registered
    // twice.
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    if (UpgradeSlotItem* l = BasicSlot()) l->DisposeButtons();
    P::Destroy(basicComponentObject);
    P::Destroy(confirmButton);
    P::Destroy(headerText);
    P::Destroy(cashCostText);
    P::Destroy(cashCostIcon);
    P::Destroy(diamondCostText);
    P::Destroy(diamondCostIcon);
    if (UpgradeSlotItem* r = UpgradeSlot()) r->DisposeButtons();
    P::Destroy(upgradeComponentObject);
    // Both flags still describe the old card here; Create resets them, so these lines must come
    // before it.
    if (hasImproveButton) P::DisposeAndDestroy(improveButton);
    if (hasResetButton) P::DisposeAndDestroy(resetButton);
    tutorialPointer = {};
    // The members are passed back in, so a caller that wants another item shown changes recipeData
    // or weaponData before calling Recreate.
    Create(panel.Get(), recipeData, weaponData, width, spacer, scale);
    // The new card may have a different height, so the panel corrects its own height and then its
    // components' positions.
    if (MenuBaseComponent* p = panel.Get()) {
        p->ForceHeightCorrection();
        p->UpdateBasePositions();
    }
}

// Releases the buttons and the bus registration but destroys no scene objects. Unlike Recreate it
// includes the arrows, and parts that were never built are skipped by the null checks.
void ComponentUpgrade::Dispose() {
    if (DefaultButton* b = P::ButtonOf(confirmButton)) b->Dispose();
    if (DefaultButton* b = P::ButtonOf(improveButton)) b->Dispose();
    if (DefaultButton* b = P::ButtonOf(upButton)) b->Dispose();
    if (DefaultButton* b = P::ButtonOf(downButton)) b->Dispose();
    if (DefaultButton* b = P::ButtonOf(resetButton)) b->Dispose();
    if (UpgradeSlotItem* l = BasicSlot()) l->DisposeButtons();
    if (UpgradeSlotItem* r = UpgradeSlot()) r->DisposeButtons();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    blockEventAfterDestroy = true;
}
