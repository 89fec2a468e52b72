/*
 * Shows a range of the warehouse's stacks as cards and handles selling a stack and buying a
 * storage slot. A panel covers either the places within the slot count (mainStorage) or the stacks
 * beyond it; UpdateItemCount works out that range and UpdateInventoryList matches the cards to it
 * by serial. The range depends on slots and stacks, so it has to be worked out again before the
 * cards whenever either changes. Taps open the sell menu, and the actual sale or purchase comes
 * back as an event, which changes the warehouse first and the cards after it.
 */
#include "screens/worldmap/MenuComponentInventoryLoot.h"

#include <algorithm>
#include <cstdint>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/BaseMenu.h"
#include "ui/ComponentBaseItemList.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Support = InventoryPanelSupport;

WarehouseManager* Warehouse() {
    return GameManager::instance ? GameManager::instance->GetWarehouseManager() : nullptr;
}

}  // namespace

ComponentBaseItemList* MenuComponentInventoryLoot::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

ItemInventoryLoot* MenuComponentInventoryLoot::CardOf(engine::SceneObject* o) {
    return o ? o->GetComponent<ItemInventoryLoot>() : nullptr;
}

// --- building ---

void MenuComponentInventoryLoot::UpdateItemCount() {
    // The range is half open, from itemStart up to but not including itemEnd. With 10 slots and 13
    // stacks the main storage covers 0 to 9 and the other panel 10 to 12; with 8 stacks the other
    // panel runs from 10 to 10 and is empty. The max keeps its count from going negative.
    const WarehouseManager* wm = Warehouse();
    const int slots = wm ? std::max(0, wm->warehouseStorageSlots) : 0;
    const int stacks = wm ? static_cast<int>(wm->warehouseStorage.size()) : 0;
    if (mainStorage) {
        itemStart = 0;
        itemEnd = slots;
    } else {
        itemStart = slots;
        itemEnd = std::max(slots, stacks);
    }
    itemCount = itemEnd - itemStart;
}

void MenuComponentInventoryLoot::AddComponents() {
    // A fifth of the width less two spacers, but never below ITEM_SIZE: a width of 800 and a
    // spacer of 10 give 140 if that is the larger value.
    itemWidth = std::max(ITEM_SIZE, width / 5 - 2 * innerSpacer);
    itemHeight = itemWidth * ITEM_ASPECT;
    UpdateItemCount();

    if (ComponentBaseItemList* grid = Support::AppendGrid(*this, itemWidth, itemHeight, itemCount,
                                                          {SLOT_SPRITE}, itemList, ADD_SLOT_OFFSET_Y)) {
        // In the main storage itemCount equals the slot count, so it serves both as the test
        // against the limit and as the argument for the next slot's price.
        if (mainStorage && itemCount < PlayerData::MAX_WAREHOUSE_CAPACITY)
            grid->AddAdditionalItemSlot(EventType::GAME_EVENT_START_PURCHASE_ITEM, 0,
                                        PlayerData::GetWarehouseExpansionGoldCost(itemCount), 0);
    }
    Support::AppendSpacer(*this, TOP_SPACER_HEIGHT, topSpacer);
    UpdateInventoryList(true, 0);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentInventoryLoot::UpdateComponents() {
    // Filling the grid can add places to it, so the height and the positions are worked out only
    // afterwards.
    UpdateInventoryList(true, 0);
    ForceHeightCorrection();
    UpdateBasePositions();
}

void MenuComponentInventoryLoot::UpdateInventoryList(bool sorted, float updateDelay) {
    ComponentBaseItemList* grid = Grid();
    WarehouseManager* wm = Warehouse();
    if (!grid || !wm) return;
    std::vector<LootStorage>& storage = wm->warehouseStorage;
    const int stacks = static_cast<int>(storage.size());
    // The slot range can reach past the stacks that exist, so reads of the storage stop here. The
    // last loop runs on to itemEnd and fills the rest with empty cards.
    const int rangeEnd = std::min(itemEnd, stacks);

    auto inRange = [&](uint64_t serial) {
        for (int p = itemStart; p < rangeEnd; ++p)
            if (storage[static_cast<size_t>(p)].serial == serial) return true;
        return false;
    };
    // Cards whose stack left the range go; the places of the others stay as they are.
    for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i) {
        // Empty cards have no stack to match, so they go on each call and are made anew below.
        // That frees their places for new stacks, which come first in the last loop.
        ItemInventoryLoot* card = CardOf(grid->GetItem(i));
        if (card && (card->IsEmpty() || !inRange(card->lootStorage.serial)))
            grid->RemoveItem(i, false, updateDelay);
    }

    // The range in the order to show: by sort order, then the larger amount, then storage order.
    std::vector<const LootStorage*> order;
    for (int p = itemStart; p < rangeEnd; ++p) {
        const LootStorage* s = &storage[static_cast<size_t>(p)];
        // Insertion before the first entry that belongs behind the new one. Amounts 5, 9, 5 of one
        // loot type become 9, 5, 5, the two fives in storage order, because an equal amount is not
        // passed. Unsorted, each stack goes to the end. The order decides only where new cards go,
        // as existing cards keep their places.
        auto at = order.end();
        if (sorted) {
            const int key = wm->GetSortOrderValue(s->lootType);
            at = std::find_if(order.begin(), order.end(), [&](const LootStorage* o) {
                const int k = wm->GetSortOrderValue(o->lootType);
                return k > key || (k == key && o->amount < s->amount);
            });
        }
        order.insert(at, s);
    }

    auto hasCard = [&](uint64_t serial) {
        for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i) {
            const ItemInventoryLoot* card = CardOf(grid->GetItem(i));
            if (card && !card->IsEmpty() && card->lootStorage.serial == serial) return true;
        }
        return false;
    };
    auto firstFree = [&]() {
        // The buy slot is the last entry and is not counted as free. The result is -1 when the
        // other places are all taken.
        const int n = static_cast<int>(grid->itemList.size()) - (grid->HasAdditionalItemSlot() ? 1 : 0);
        for (int i = 0; i < n; ++i)
            if (!grid->GetItem(i)) return i;
        return -1;
    };
    const float tz = ScreenTouchBaseZ();
    // Stacks come first, then empty cards up to the end of the range: 10 slots with 4 stacks give
    // 4 stack cards and 6 empty ones. A stack that still has its card is skipped.
    for (int p = itemStart; p < itemEnd; ++p) {
        const size_t k = static_cast<size_t>(p - itemStart);
        const LootStorage empty(LootData::LootType::NONE, 0);
        const LootStorage& stack = k < order.size() ? *order[k] : empty;
        if (stack.lootType != LootData::LootType::NONE && hasCard(stack.serial)) continue;
        auto* card = PrefabFactory::CreateWith<ItemInventoryLoot>(PrefabFactory::ITEM_INVENTORY_LOOT);
        if (!card) continue;
        card->Create(stack, itemWidth, itemWidth, tz, mainStorage);
        int at = firstFree();
        // A range that has grown since the grid was built can need more places than it has, so one
        // is added and the search repeated.
        if (at < 0) {
            grid->AddItemSlot();
            at = firstFree();
        }
        if (at < 0) {
            // No grid has taken this card, so it is destroyed here rather than left in the scene
            // without a place.
            card->Object().Destroy();
            continue;
        }
        grid->AddItem(&card->Object(), at);
    }
}

// --- per frame and input ---

void MenuComponentInventoryLoot::Update(float dt) {
    MenuBaseComponent::Update(dt);
    if (height == targetHeight)
        if (ComponentBaseItemList* grid = Grid()) grid->UpdateFontColor(dt);
}

void MenuComponentInventoryLoot::OnObjectClicked(engine::SceneObject* o) {
    ItemInventoryLoot* card = CardOf(o);
    if (!card || card->IsEmpty() || !GameManager::instance) return;
    // The menu gets the stack that LiveStack finds at the moment of the tap, not the card's
    // lootStorage. If it finds none, no menu opens.
    if (LootStorage* live = card->LiveStack()) GameManager::instance->CreateMenuSellLoot(live, mainStorage);
}

void MenuComponentInventoryLoot::OnObjectPressed(engine::SceneObject* o) {
    if (ItemInventoryLoot* card = CardOf(o)) card->OnPressed();
}

void MenuComponentInventoryLoot::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// --- events ---

void MenuComponentInventoryLoot::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case EventType::GAME_EVENT_INVENTORY_SELL_LOOT:
            OnSellLoot(ge);
            break;
        case EventType::GAME_EVENT_INVENTORY_ITEM_SIZE_CHANGED:
            // The count comes first because the list update reads the range it sets. The update is
            // unsorted, so cards already shown stay where the player saw them.
            UpdateItemCount();
            UpdateInventoryList(false, 0);
            break;
        case EventType::GAME_EVENT_ADD_INVENTORY_SLOT:
            // A panel of the stacks beyond the slots ignores this event, so that one purchase is
            // not handled by both kinds of panel.
            if (mainStorage) OnAddSlot(ge);
            break;
        default:
            break;
    }
}

void MenuComponentInventoryLoot::OnSellLoot(const GameEventManager::GameEvent& ge) {
    GameManager* gm = GameManager::instance;
    WarehouseManager* wm = Warehouse();
    if (wm && gm) {
        // The confirm names its stack by serial. A second accept finds it sold and sells nothing;
        // the stack that moved into its place was never offered.
        const auto serial = static_cast<uint64_t>(ge.eventObject.AsLong());
        // Serial 0 matches no stack, even if one should carry it.
        const auto it =
            std::find_if(wm->warehouseStorage.begin(), wm->warehouseStorage.end(),
                         [serial](const LootStorage& s) { return serial != 0 && s.serial == serial; });
        if (it != wm->warehouseStorage.end()) {
            // Type and amount are read before the stack leaves the list; the value is today's.
            const LootData::LootType type = it->lootType;
            const int64_t amount = it->amount;
            // Cash is added only when the warehouse reports the stack as removed. A stack of 30
            // with a value of 4 each brings 120.
            if (wm->RemoveFromWarehouse(*it)) {
                if (PlayerData* pd = gm->GetPlayerData()) pd->AddCash(wm->GetLootValue(type) * amount);
                if (SoundManager* sm = gm->GetSoundManager()) sm->PlaySFXCashGain();
            }
        }
        // A sale shifts the stacks behind it: with 10 slots and 11 stacks, selling one of the
        // first ten brings the eleventh into the main storage's range, where it needs a card.
        UpdateItemCount();
        UpdateInventoryList(false, ComponentBaseItemList::STANDARD_DELETE_DELAY);
        // A warehouse exactly at its limit counts as fitting: 10 stacks in 10 slots already lift
        // the condition.
        if (wm->warehouseStorageSlots >= static_cast<int>(wm->warehouseStorage.size()))
            if (TutorialManager* tm = gm->GetTutorialManager())
                tm->RemoveTutorialCondition(TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
    }
    Support::CloseConfirm();
}

void MenuComponentInventoryLoot::OnAddSlot(const GameEventManager::GameEvent& ge) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    WarehouseManager* wm = Warehouse();
    ComponentBaseItemList* grid = Grid();
    // Paid once per request, at the price of the next slot now, while the cash covers it now and a
    // slot is left to buy: a repeated accept neither buys the slot after it nor pays twice.
    const int slots = wm ? wm->warehouseStorageSlots : 0;
    // Without a warehouse this is the price for 0 slots, which goes unused since the condition
    // below also asks for wm.
    const int64_t price = PlayerData::GetWarehouseExpansionGoldCost(slots);
    if (ge.eventObject.As<GameEventManager::ExtendedPurchaseObject>() && !PurchaseRequest::IsBooked(ge) &&
        pd && wm && grid && slots < PlayerData::MAX_WAREHOUSE_CAPACITY && pd->cash >= price) {
        // Booking comes before the payment, so the same request arriving again is turned away by
        // the IsBooked test.
        PurchaseRequest::Book(ge);
        grid->RemoveAdditionalItemSlot(true);
        pd->RemoveCash(price);
        wm->warehouseStorageSlots += 1;
        // Has to follow the new slot count, since the lines below read itemCount: going from 10 to
        // 11 slots, the next buy card shows the price for 11.
        UpdateItemCount();
        if (itemCount < PlayerData::MAX_WAREHOUSE_CAPACITY)
            grid->AddAdditionalItemSlot(EventType::GAME_EVENT_START_PURCHASE_ITEM, 0,
                                        PlayerData::GetWarehouseExpansionGoldCost(itemCount), 0);
        UpdateHeight();
        if (BaseMenu* menu = menuParent.Get()) menu->UpdateHeight(menuColumn);
        Support::Play(SoundManager::SFX::PRODUCTION_BOOST);
    }
    Support::CloseConfirm();
    // Sent after a refused purchase too. This panel listens to it itself and so gives the new
    // place its card, while a panel of the stacks beyond the slots moves its start.
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(EventType::GAME_EVENT_INVENTORY_ITEM_SIZE_CHANGED);
}
