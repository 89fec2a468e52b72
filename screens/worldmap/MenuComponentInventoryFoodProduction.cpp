/*
 * Shows one production line's queue as a grid of cards and books the purchases made for that line.
 * AddComponents builds grid and header, fills the cards and goes on the bus; from then on events
 * drive the panel. Queue, slot count, cash and crystals live in the managers, so
 * UpdateInventoryList compares the cards with the manager's queue by serial instead of keeping a
 * list of its own. Purchases work out their price anew when the accept arrives, book the request,
 * take the payment and then change the line. The confirm is closed whether or not a purchase went
 * through.
 */
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"

#include <cmath>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/ComponentInventoryFoodProductionHeader.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "screens/worldmap/ItemInventoryFoodProduction.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "ui/BaseMenu.h"
#include "ui/ComponentBaseItemList.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Support = InventoryPanelSupport;

FoodProductionManager* Production() {
    return GameManager::instance ? GameManager::instance->GetFoodProductionManager() : nullptr;
}

void Send(EventType et) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et);
}

// Null for an empty place as well as for an object that is no dish card, so callers need a single
// test for both.
ItemInventoryFoodProduction* CardOf(engine::SceneObject* o) {
    return o ? o->GetComponent<ItemInventoryFoodProduction>() : nullptr;
}

}  // namespace

// The grid is looked up through its handle on each call rather than kept as a pointer, so callers
// have to cope with null.
ComponentBaseItemList* MenuComponentInventoryFoodProduction::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

ComponentInventoryFoodProductionHeader* MenuComponentInventoryFoodProduction::Header() const {
    engine::SceneObject* o = headerText.Get();
    return o ? o->GetComponent<ComponentInventoryFoodProductionHeader>() : nullptr;
}

int MenuComponentInventoryFoodProduction::GetItemCount() const {
    const FoodProductionManager* fm = Production();
    // A building id outside the list counts as a line without slots. The id is signed, so the
    // negative case is tested before it is cast to size_t for the index.
    if (!fm || foodProductionBuildingID < 0 ||
        foodProductionBuildingID >= static_cast<int>(fm->foodProductionStorageSlots.size()))
        return 0;
    return fm->foodProductionStorageSlots[static_cast<size_t>(foodProductionBuildingID)];
}

// The slot count n is also the argument for the next slot's price: a line of 3 slots offers its
// fourth at GetProductionExpansionGoldCost(3). A price below 1 sends the booking event directly,
// any other price starts a purchase first. At the capacity limit no card is added.
void MenuComponentInventoryFoodProduction::AddBuySlot(int n) {
    ComponentBaseItemList* grid = Grid();
    if (!grid || n >= PlayerData::MAX_PRODUCTION_CAPACITY) return;
    const int64_t price = PlayerData::GetProductionExpansionGoldCost(n);
    grid->AddAdditionalItemSlot(
        price < 1 ? EventType::GAME_EVENT_ADD_INVENTORY_SLOT : EventType::GAME_EVENT_START_PURCHASE_ITEM, 0,
        price, 0);
}

void MenuComponentInventoryFoodProduction::AddComponents() {
    // Five cards to a row with two spacers reckoned for each: a width of 800 and a spacer of 10
    // give (800 - 100) / 5 = 140. This replaces the ITEM_SIZE default and has to come before the
    // grid and the cards, which are built with it.
    itemSize = (width - 10 * innerSpacer) / 5;
    const int n = GetItemCount();
    // AddBuySlot finds the grid through itemList, so it can only follow AppendGrid, which is
    // handed that handle.
    if (Support::AppendGrid(*this, itemSize, itemSize, n, {SLOT_SPRITE}, itemList)) AddBuySlot(n);
    locationText = GameTexts::GetText("FOOD_PRODUCTION");
    if (auto* header = PrefabFactory::CreateWith<ComponentInventoryFoodProductionHeader>(
            PrefabFactory::COMPONENT_INVENTORY_FOOD_PRODUCTION_HEADER)) {
        header->Create(this, locationText, GameManager::GetDefaultH1Size(), innerSpacer, scale,
                       width - 2 * innerSpacer, selectableType);
        headerText = header->Object().Handle();
        AppendComponent(header);
    }
    UpdateInventoryList(false, 0);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Brings the cards in line with the queue in two passes: first cards without a dish are removed,
// then dishes without a card get one. With cards A, B, C and a queue of B, C, D, card A goes, B
// and C move up, and D takes the first free place. Cards that still match are kept, so a repeated
// call with an unchanged queue adds and removes nothing.
void MenuComponentInventoryFoodProduction::UpdateInventoryList(bool /*sorted*/, float updateDelay) {
    ComponentBaseItemList* grid = Grid();
    FoodProductionManager* fm = Production();
    if (!grid || !fm || foodProductionBuildingID < 0 ||
        foodProductionBuildingID >= static_cast<int>(fm->foodProductionListList.size()))
        return;
    const std::vector<FoodProductionData>& queue =
        fm->foodProductionListList[static_cast<size_t>(foodProductionBuildingID)].foodProductionList;
    auto inQueue = [&](uint64_t serial) {
        for (const FoodProductionData& d : queue)
            if (d.serial == serial) return true;
        return false;
    };
    for (int i = 0; i < static_cast<int>(grid->itemList.size());) {
        const ItemInventoryFoodProduction* card = CardOf(grid->GetItem(i));
        if (card && !inQueue(card->foodProductionData.serial))
            grid->RemoveItem(i, true, updateDelay);  // the next card has moved into place i
        else
            ++i;
    }
    // The buy slot counts as the last entry of the item list. Leaving it out of the search keeps a
    // dish from being put in its place: 4 entries with a buy slot give 3 places to look at.
    const int cells = static_cast<int>(grid->itemList.size()) - (grid->HasAdditionalItemSlot() ? 1 : 0);
    for (const FoodProductionData& dish : queue) {
        int freeCell = -1;
        bool shown = false;
        // One pass answers both questions, whether the dish already has a card and which place is
        // the first free one. The serial decides, not the recipe, so two dishes of the same recipe
        // each get a card.
        for (int i = 0; i < cells && !shown; ++i) {
            const ItemInventoryFoodProduction* card = CardOf(grid->GetItem(i));
            if (card && card->foodProductionData.serial == dish.serial) shown = true;
            if (!card && freeCell < 0) freeCell = i;
        }
        // The queue never outgrows its slots; a dish without a free place simply waits for one.
        if (shown || freeCell < 0) continue;
        auto* card = PrefabFactory::CreateWith<ItemInventoryFoodProduction>(
            PrefabFactory::ITEM_INVENTORY_FOOD_PRODUCTION);
        if (!card) continue;
        card->Create(dish, itemSize, itemSize, ScreenTouchBaseZ());
        grid->AddItem(&card->Object(), freeCell);
    }
}

void MenuComponentInventoryFoodProduction::Update(float dt) {
    MenuBaseComponent::Update(dt);
    // The comparison is exact, so the caption's fade waits until the base class has brought height
    // to the very value of targetHeight.
    if (height == targetHeight)
        if (ComponentBaseItemList* grid = Grid()) grid->UpdateFontColor(dt);
}

void MenuComponentInventoryFoodProduction::OnObjectClicked(engine::SceneObject* o) {
    const ItemInventoryFoodProduction* card = CardOf(o);
    if (!card) return;
    const RecipeData& rd = card->foodProductionData.recipeData;
    const engine::Vec3 p = o->WorldPosition();
    // The card's size is in unscaled units, so the offset to its middle is multiplied by the
    // panel's and the grid's scale. A card 140 wide at a combined scale of 0.5 puts the tooltip 35
    // to the right of its position.
    const float s = scale * (Grid() ? Grid()->GetItemScale() : 1);
    Support::ShowTooltip(
        GameTexts::GetText(rd.name),
        GameTexts::GetText("SALES_PRICE_LONG") + ": " + HUDManager::GetNumberText(rd.GetLevelBasedPrice()),
        p.x + card->width * 0.5f * s, p.y + card->height * 0.5f * s, DISH_TOOLTIP_SECONDS);
}

void MenuComponentInventoryFoodProduction::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuComponentInventoryFoodProduction::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case EventType::GAME_EVENT_ADD_INVENTORY_SLOT:
            OnAddSlot(ge);
            break;
        case EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_ADDED:
        case EventType::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE:
            UpdateInventoryList(false, 0);
            break;
        case EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED:
            // The sender passes the delay for the cards moving up as the event's second object, in
            // seconds.
            UpdateInventoryList(false, ge.eventObjectOpt.AsFloat());
            Send(EventType::GAME_EVENT_UPDATE_RECIPES);
            break;
        case EventType::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION:
            OnFinishProduction(ge);
            break;
        case EventType::GAME_EVENT_COLLECT_AD_PRODUCTION:
            // Only a collected advertisement shows the boost; after that it shares the path of a
            // failed or closed one, which closes the confirm and marks the hint.
            OnAdCollected();
            [[fallthrough]];
        case EventType::GAME_EVENT_FAIL_AD_PRODUCTION:
        case EventType::GAME_EVENT_CLOSE_AD_PRODUCTION:
            Support::CloseConfirm();
            if (HintManager* hm = GameManager::instance ? GameManager::instance->GetHintManager() : nullptr)
                hm->loadingHintProductionAdsUsed = true;
            break;
        default:
            break;
    }
}

void MenuComponentInventoryFoodProduction::OnAddSlot(const GameEventManager::GameEvent& ge) {
    PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    FoodProductionManager* fm = Production();
    ComponentBaseItemList* grid = Grid();
    const int n = GetItemCount();
    // Paid once per request, at the price of the next slot now, while the cash covers it now; a
    // line that has all its slots takes no more (a save with more would not load). A repeated
    // accept, or a second tap on the free slot, neither buys the slot after it nor pays twice.
    const int64_t price = PlayerData::GetProductionExpansionGoldCost(n);
    if (ge.eventObject.As<GameEventManager::ExtendedPurchaseObject>() && !PurchaseRequest::IsBooked(ge) &&
        pd && fm && grid && pd->cash >= price && n < PlayerData::MAX_PRODUCTION_CAPACITY) {
        // The request is booked before anything changes, so the same request arriving again fails
        // the IsBooked test above. The old buy card then goes before the new one is added. From 3
        // slots the player pays the price for 3, the line gets 4, and the new card shows the price
        // for 4, or none appears if 4 is the limit.
        PurchaseRequest::Book(ge);
        grid->RemoveAdditionalItemSlot(true);
        pd->RemoveCash(price);
        fm->foodProductionStorageSlots[static_cast<size_t>(foodProductionBuildingID)] = n + 1;
        AddBuySlot(n + 1);
        // The panel's own height has to be current before the menu lays out the column that holds
        // it.
        UpdateHeight();
        if (BaseMenu* menu = menuParent.Get()) menu->UpdateHeight(menuColumn);
        Send(EventType::GAME_EVENT_UPDATE_RECIPES);
        Support::Play(SoundManager::SFX::SLOT_PURCHASE);
    }
    // Closed in every case: its accept has answered.
    Support::CloseConfirm();
}

// Takes crystals for the whole remaining queue at once. With a price of 12 and only 10 crystals
// nothing is booked, paid or finished, and the confirm still closes. No card is touched here:
// cards change only through UpdateInventoryList.
void MenuComponentInventoryFoodProduction::OnFinishProduction(const GameEventManager::GameEvent& ge) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    FoodProductionManager* fm = Production();
    if (pd && fm && !PurchaseRequest::IsBooked(ge)) {
        // The price of the queue as it stands: a line finished a moment ago costs nothing more and
        // is not finished again.
        const int price = fm->GetFinishCrystalCostsNow(foodProductionBuildingID);
        // The price was read before the queue is finished and is kept in a local, because
        // finishing changes the queue it was worked out from. Payment and analytics thus use the
        // same number.
        if (price > 0 && pd->crystals >= price) {
            PurchaseRequest::Book(ge);
            pd->RemoveCrystals(price);
            fm->FinishTotalFoodProduction(foodProductionBuildingID);
            Support::Play(SoundManager::SFX::PRODUCTION_INSTANT_FINISHED);
            if (AnalyticsManager* am = gm->GetAnalyticsManager())
                am->SendEventSpendCrystals("finish_production", price);
        }
    }
    Support::CloseConfirm();
    if (HintManager* hm = gm ? gm->GetHintManager() : nullptr) hm->loadingHintProductionCrystalsUsed = true;
}

void MenuComponentInventoryFoodProduction::OnAdCollected() {
    PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (!pd) return;
    // The game manager has booked the boost; the screen only shows it.
    Support::Play(SoundManager::SFX::PRODUCTION_BOOST);
    // The multiplier is rounded before it is compared, since a plain cast would turn 2.9999 into 2
    // and pick the wrong text. Results other than 2 and 3 get the 4X text.
    const int m = static_cast<int>(std::nearbyint(pd->productionBoostMultiplier));
    const char* key = m == 2   ? "PRODCUTION_BOOST_DESC_2X"
                      : m == 3 ? "PRODCUTION_BOOST_DESC_3X"
                               : "PRODCUTION_BOOST_DESC_4X";
    Support::ShowTooltip(GameTexts::GetText("PRODUCTION_BOOST_ACTIVATED"), GameTexts::GetText(key),
                         static_cast<float>(engine::Screen::Width()) * 0.5f,
                         static_cast<float>(engine::Screen::Height()) * 0.4f, BOOST_TOOLTIP_SECONDS);
}
