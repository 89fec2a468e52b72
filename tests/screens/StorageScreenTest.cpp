// The storage screen: which panels each column holds, the places, the buy-slot card and its price,
// the sorted cards, the sale of a stack from either grid, a bought slot and its refusal, and the
// jar's amount and press.

#include "screens/worldmap/MenuStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/InputControlManager.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "state/WarehouseManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/MenuComponentMenuImage.h"

namespace {

using screentest::EventType;
using LT = LootData::LootType;
using ST = WorldMapSelectable::SelectableType;

// Each test fills the warehouse, opens the screen and then either checks the panels directly or
// sends game events and reads the result from the warehouse, the player's cash, the cards and the
// recorded events.
class StorageScreenTest : public screentest::ScreenTest {
protected:
    WarehouseManager& Warehouse() { return *gm.warehouseManager; }
    // A warehouse of exactly these stacks and slots.
    void Fill(const std::vector<LootStorage>& stacks, int slots) {
        Warehouse().warehouseStorage = stacks;
        Warehouse().warehouseStorageSlots = slots;
        Warehouse().PostLoadGame();
    }
    // The step comes between the request and the lookup, so callers get a screen that has been
    // through one update.
    MenuStorage* Open() {
        gm.CreateMenuStorage(ST::STORAGE);
        Step();
        return ScreenOf<MenuStorage>(gm.menuStorage);
    }
    static MenuComponentInventoryLoot* Panel(const engine::ObjectHandle& h) {
        return ScreenOf<MenuComponentInventoryLoot>(h);
    }
    // The cards of a panel's grid in place order; null for a place without a card.
    static std::vector<ItemInventoryLoot*> Cards(MenuComponentInventoryLoot* p) {
        std::vector<ItemInventoryLoot*> out;
        ComponentBaseItemList* grid = p ? p->Grid() : nullptr;
        if (!grid) return out;
        // The buy-slot card is an extra item at the end of the list and is not a place. With 10
        // places and a buy slot the list holds 11 items, and n is 10.
        const int n = static_cast<int>(grid->itemList.size()) - (grid->HasAdditionalItemSlot() ? 1 : 0);
        for (int i = 0; i < n; ++i) out.push_back(MenuComponentInventoryLoot::CardOf(grid->GetItem(i)));
        return out;
    }
    // "type:amount" per place, "-" for an empty jar, "none" for a place without a card.
    static std::vector<std::string> Shown(MenuComponentInventoryLoot* p) {
        std::vector<std::string> out;
        // The null test has to come first, since IsEmpty and lootStorage need a real card. A place
        // that lost its card and a card without a stack thus stay distinguishable as "none" and
        // "-".
        for (ItemInventoryLoot* c : Cards(p))
            out.push_back(!c             ? "none"
                          : c->IsEmpty() ? "-"
                                         : std::to_string(static_cast<int>(c->lootStorage.lootType)) + ":" +
                                               std::to_string(c->lootStorage.amount));
        return out;
    }
};

TEST_F(StorageScreenTest, TheOverflowGridStandsAboveThePictureOnlyWhileStacksExceedTheSlots) {
    struct Case {
        const char* name;
        int stacks, slots;
        bool overflow;
    };
    for (const Case c : {Case{"as many stacks as slots", 3, 3, false}, Case{"one over", 4, 3, true},
                         Case{"empty warehouse", 0, 10, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<LootStorage> stacks;
        for (int i = 0; i < c.stacks; ++i) stacks.emplace_back(LT::FLESH_1, 10 + i);
        Fill(stacks, c.slots);
        MenuStorage* m = Open();
        ASSERT_NE(m, nullptr);
        // Calling front() on an empty list is undefined, so this check has to stop the test before
        // the next line.
        ASSERT_EQ(m->componentList[0].empty(), false);
        const engine::SceneObject* first = m->componentList[0].front().component.Get();
        EXPECT_EQ(m->overflowPanel.IsValid(), c.overflow);
        // When there is an overflow, the first entry of the column must not be the picture;
        // otherwise it must be. With 4 stacks and 3 slots the overflow grid comes first and holds
        // 1 card, while the main grid holds 3.
        EXPECT_EQ(first->GetComponent<MenuComponentMenuImage>() == nullptr, c.overflow);
        EXPECT_EQ(m->componentList[1].size(), 1u);
        MenuComponentInventoryLoot* main = Panel(m->storagePanel);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Cards(main).size(), static_cast<size_t>(c.slots));
        if (c.overflow) {
            EXPECT_EQ(Cards(Panel(m->overflowPanel)).size(), static_cast<size_t>(c.stacks - c.slots));
        }
        // The screen is closed and stepped before the next case refills the warehouse and opens a
        // new one.
        gm.DisposeMenuStorage();
        Step();
    }
}

TEST_F(StorageScreenTest, CardsAreSizedFromTheColumnAndTheBuySlotIsPricedForTheNextSlot) {
    struct Case {
        int slots;
        bool buySlot;
    };
    // The cases stand on both sides of the limit: 49 slots still offer one more, 50 do not.
    for (const Case c : {Case{10, true}, Case{49, true}, Case{50, false}}) {
        SCOPED_TRACE(c.slots);
        Fill({}, c.slots);
        MenuStorage* m = Open();
        MenuComponentInventoryLoot* main = Panel(m->storagePanel);
        ASSERT_NE(main, nullptr);
        EXPECT_FLOAT_EQ(main->innerSpacer, 0);
        // A fifth of the panel width, but never under 130. The floor applies below a width of 650:
        // 600 would give 120 and becomes 130, while 800 gives 160.
        EXPECT_FLOAT_EQ(main->itemWidth, std::max(130.0f, main->width / 5));
        // The height follows the width at a fixed ratio of 184 to 224, so a card 130 wide is about
        // 158.3 high.
        EXPECT_FLOAT_EQ(main->itemHeight, main->itemWidth / 184 * 224);
        ComponentBaseItemList* grid = main->Grid();
        EXPECT_EQ(grid->HasAdditionalItemSlot(), c.buySlot);
        if (c.buySlot) {
            EXPECT_EQ(grid->eventType, EventType::GAME_EVENT_START_PURCHASE_ITEM);
        }
        gm.DisposeMenuStorage();
        Step();
    }
}

TEST_F(StorageScreenTest, CardsAreSortedBySortOrderThenLargerAmountThenStorageOrder) {
    // Five stacks in six slots, so the last place shows "-". The three FLESH_1 stacks come first
    // as 9, 9, 3, then FLESH_2 and VEGGY_1, whose type numbers print as 11 and 50.
    Fill({LootStorage(LT::VEGGY_1, 5), LootStorage(LT::FLESH_1, 3), LootStorage(LT::FLESH_2, 7),
          LootStorage(LT::FLESH_1, 9), LootStorage(LT::FLESH_1, 9)},
         6);
    MenuStorage* m = Open();
    const std::string f1 = std::to_string(static_cast<int>(LT::FLESH_1));
    EXPECT_EQ(Shown(Panel(m->storagePanel)),
              (std::vector<std::string>{f1 + ":9", f1 + ":9", f1 + ":3", "11:7", "50:5", "-"}));
    // The two equal stacks keep their storage order.
    std::vector<ItemInventoryLoot*> cards = Cards(Panel(m->storagePanel));
    // Indexes 3 and 4 are the two stacks of 9 as filled, so this also relies on the sorting of
    // cards leaving warehouseStorage in its own order.
    EXPECT_EQ(cards[0]->lootStorage.serial, Warehouse().warehouseStorage[3].serial);
    EXPECT_EQ(cards[1]->lootStorage.serial, Warehouse().warehouseStorage[4].serial);
}

TEST_F(StorageScreenTest, ASaleFromTheOverflowPaysOnceAndLeavesTheWarehouseCardsInPlace) {
    Listen();
    gm.tutorialManager->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
    // The overflow is taken by storage order, before sorting. The third stack is the one beyond 2
    // slots, although its 20 would sort ahead of the 4 of the same type.
    Fill({LootStorage(LT::FLESH_2, 4), LootStorage(LT::FLESH_1, 6), LootStorage(LT::FLESH_2, 20)}, 2);
    MenuStorage* m = Open();
    const std::vector<std::string> before = Shown(Panel(m->storagePanel));
    ASSERT_EQ(Shown(Panel(m->overflowPanel)), (std::vector<std::string>{"11:20"}));
    pd->cash = 0;
    // Events from opening the screen are dropped here, so the counts below belong to the sale
    // alone.
    recorder.events.clear();
    Send(EventType::GAME_EVENT_INVENTORY_SELL_LOOT, Warehouse().warehouseStorage[2].serial);
    Deliver();
    // Both grids react to the sale event, but the stack may be paid for just once: 20 times the
    // unit value, not 40 times.
    EXPECT_EQ(pd->cash, 20 * Warehouse().GetLootValue(LT::FLESH_2));
    EXPECT_EQ(Warehouse().warehouseStorage.size(), 2u);
    // The sold stack's place stays, bare.
    EXPECT_EQ(Shown(Panel(m->overflowPanel)), (std::vector<std::string>{"none"}));
    EXPECT_EQ(Shown(Panel(m->storagePanel)), before);
    // Each grid closes the confirm.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 2);
    EXPECT_TRUE(gm.tutorialManager->tutorialConditions.empty());

    // A stack that is not in the warehouse pays nothing, and the confirm still closes.
    LootStorage stranger(LT::FLESH_1, 50);
    recorder.events.clear();
    Send(EventType::GAME_EVENT_INVENTORY_SELL_LOOT, stranger.serial);
    Deliver();
    EXPECT_EQ(pd->cash, 20 * Warehouse().GetLootValue(LT::FLESH_2));
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 2);
}

TEST_F(StorageScreenTest, ASaleFromTheWarehouseLeavesAnEmptyJarWhereTheStackWas) {
    Listen();
    Fill({LootStorage(LT::FLESH_1, 4), LootStorage(LT::FLESH_2, 6)}, 3);
    MenuStorage* m = Open();
    const std::string f1 = std::to_string(static_cast<int>(LT::FLESH_1));
    ASSERT_EQ(Shown(Panel(m->storagePanel)), (std::vector<std::string>{f1 + ":4", "11:6", "-"}));
    Send(EventType::GAME_EVENT_INVENTORY_SELL_LOOT, Warehouse().warehouseStorage[0].serial);
    Deliver();
    // Unlike in the overflow grid, the place keeps a card, which now shows an empty jar. The
    // FLESH_2 stack does not move up to fill the gap.
    EXPECT_EQ(Shown(Panel(m->storagePanel)), (std::vector<std::string>{"-", "11:6", "-"}));
    EXPECT_EQ(pd->cash, 4 * Warehouse().GetLootValue(LT::FLESH_1));
}

TEST_F(StorageScreenTest, TappingAStackAsksForItsSellConfirmAndAnEmptyPlaceDoesNothing) {
    Listen();
    Fill({LootStorage(LT::FLESH_1, 4)}, 2);
    MenuStorage* m = Open();
    MenuComponentInventoryLoot* main = Panel(m->storagePanel);
    std::vector<ItemInventoryLoot*> cards = Cards(main);
    // The empty place is tapped first, while the flag is still false. In the opposite order the
    // flag would already be set, and the check would prove nothing.
    main->OnObjectClicked(&cards[1]->Object());
    EXPECT_FALSE(gm.showMenuConfirm);
    main->OnObjectClicked(&cards[0]->Object());
    EXPECT_TRUE(gm.showMenuConfirm);
}

TEST_F(StorageScreenTest, ABoughtSlotIsPaidOnceAndTheLastOneRemovesTheBuySlotForGood) {
    Listen();
    struct Case {
        const char* name;
        int slots;
        // Cash held, as a share of the next slot's price.
        double cashShare;
        bool bought, buySlotAfter;
    };
    // The last case holds 1000 times the price, so the refusal can come only from the slot limit
    // and not from a lack of cash.
    const std::vector<Case> cases{
        {"paid", 10, 2, true, true},
        {"cash dropped while the confirm was open", 10, 0.99, false, true},
        {"the fiftieth slot", 49, 1.5, true, false},
        {"a stale request beyond the fiftieth", 50, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One stack never exceeds the slots, so there is no overflow grid and a single close event
        // is expected later, not two.
        Fill({LootStorage(LT::FLESH_1, 4)}, c.slots);
        MenuStorage* m = Open();
        MenuComponentInventoryLoot* main = Panel(m->storagePanel);
        // The price of the moment is paid, whatever the request carries.
        const int64_t cost = PlayerData::GetWarehouseExpansionGoldCost(std::min(c.slots, 49));
        const auto cash = static_cast<int64_t>(static_cast<double>(cost) * c.cashShare);
        pd->cash = cash;
        recorder.events.clear();
        // The request carries 1 instead of cost. In the first case the player holds twice the cost
        // and must end with exactly one cost left.
        Send(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, SlotPurchase(ST::STORAGE, 1));
        Deliver(3);
        EXPECT_EQ(Warehouse().warehouseStorageSlots, c.slots + (c.bought ? 1 : 0));
        EXPECT_EQ(pd->cash, cash - (c.bought ? cost : 0));
        // The panel pointer was taken before the purchase and is read again here, so the grid has
        // to be updated within the same panel.
        EXPECT_EQ(Cards(main).size(), static_cast<size_t>(Warehouse().warehouseStorageSlots));
        EXPECT_EQ(main->Grid()->HasAdditionalItemSlot(), c.buySlotAfter);
        // This close event and the size change below are expected once in every case, refused
        // purchases included.
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 1);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_INVENTORY_ITEM_SIZE_CHANGED), 1);
        gm.DisposeMenuStorage();
        Step();
    }
}

TEST_F(StorageScreenTest, AJarShowsItsAmountEvenForOneAndGrowsBackWhenItDrops) {
    Fill({LootStorage(LT::FLESH_1, 1), LootStorage(LT::FLESH_2, 30)}, 2);
    MenuStorage* m = Open();
    std::vector<ItemInventoryLoot*> cards = Cards(Panel(m->storagePanel));
    // The jars are told apart by amount, so the test does not depend on which type sorts first.
    ItemInventoryLoot* one = cards[0]->lootStorage.amount == 1 ? cards[0] : cards[1];
    ItemInventoryLoot* many = one == cards[0] ? cards[1] : cards[0];
    EXPECT_EQ(TextOf(one->stackSizeText), "\u00d71");
    // The amount is changed directly in the warehouse and no event is sent, so the card has to
    // notice the drop during the next step.
    for (LootStorage& s : Warehouse().warehouseStorage)
        if (s.amount == 30) s.amount = 12;
    Step();
    EXPECT_EQ(TextOf(many->stackSizeText), "\u00d712");
    // One step after the drop the jar is still below full size; after 60 more it must be back at
    // exactly itemMaxScale.
    EXPECT_LT(many->itemScale.x, many->itemMaxScale);
    Steps(60);
    EXPECT_FLOAT_EQ(many->itemScale.x, many->itemMaxScale);

    // One press report keeps the jar small for one frame update only.
    one->OnPressed();
    Step();
    const float pressed = one->itemScale.x;
    EXPECT_LT(pressed, one->itemMaxScale);
    // The flag is already cleared after one step, so a jar that is held down needs a new report
    // for each frame. Without one it grows back, as the 30 steps below show.
    EXPECT_FALSE(one->itemPressed);
    Steps(30);
    EXPECT_FLOAT_EQ(one->itemScale.x, one->itemMaxScale);
}

}  // namespace
