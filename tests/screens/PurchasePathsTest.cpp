// Every place that takes the player's cash, crystals, alien tech or crafting materials, and every
// product of the store, reached through the game's own path (the screen's button, the confirm it
// opens) and accepted the way that confirm accepts: twice a few frames apart it pays once, at the
// price of the moment, and grants once; when the payment fails nothing is granted; and a store that
// answers two seconds late charges once and grants once. Then what a purchase needs (the stars, a
// level below the top, an unlocked item, its own hero, a queue left to finish) is asked again when
// it is paid.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SystemInfo.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"
#include "screens/family/MenuComponentUpgrade.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "screens/shop/ComponentSpecialOfferBox.h"
#include "screens/shop/ItemCashCase.h"
#include "screens/shop/ItemCraftCase.h"
#include "screens/shop/ItemDiamondsSale.h"
#include "screens/shop/MenuComponentCashCase.h"
#include "screens/shop/MenuComponentCraftCase.h"
#include "screens/shop/MenuComponentDiamonds.h"
#include "screens/shop/MenuComponentSpecialOffer.h"
#include "screens/shop/MenuShop.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/worldmap/MenuStorage.h"
#include "state/CraftingManager.h"
#include "state/DesktopStoreStandIn.h"
#include "state/FoodProductionManager.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using ST = WorldMapSelectable::SelectableType;
using Attr = DroneUpgradeData::Attributes;
using LT = LootData::LootType;
using CraftingType = CraftingData::CraftingType;
using GameEvent = GameEventManager::GameEvent;

// Runs a table of purchases through shared test bodies. Each row is a set of lambdas that bring a
// purchase to the point of payment, hand back the event that accepts it, and read what was paid
// and granted as plain counts. A test calls the offer first, because that sets the balances and
// opens the screens, then reads the counters, sends the accept, lets frames pass and compares the
// differences. This way one body serves cash, crystals, materials, warehouse stock and store
// charges alike. A separate test builds its own cases and sends confirm events straight to the
// bus, to show that an accept alone does not buy something whose need is no longer met.
class PurchaseWorld;

// One place that spends, as the table's row.
struct Path {
    // Also becomes the last part of the generated test's name, so it must be unique and made of
    // letters, digits or underscores. The failing-payment test compares it with "SellLoot", so
    // renaming that row would silently drop the extra check there.
    const char* name;
    // Makes the purchase affordable several times over and asks for it as the player does; returns
    // what the accept sends (the open confirm's accept, or the card's own click).
    std::function<GameEvent(PurchaseWorld&)> offer;
    // What is paid (the store's charges for its products) and what is granted, as counts.
    std::function<int64_t(PurchaseWorld&)> paid, granted;
    // The price of the moment, read once the purchase is offered; one charge for the store.
    std::function<int64_t(PurchaseWorld&)> price;
    // What one purchase grants.
    std::function<int64_t(PurchaseWorld&)> grant;
    // Makes the payment fail once the purchase is offered (the store's rows: the store declines);
    // empty for a path that cannot fail.
    std::function<void(PurchaseWorld&)> fail;
    // Sold by the store.
    bool store = false;
    // Two requests are two purchases (a card without a confirm); only a pending one is refused.
    bool repeatable = false;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter; without
// it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

// A new game whose game manager hears the bus, with the screens' paths to each purchase.
class PurchaseWorld : public screentest::ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    void TearDown() override {
        // Both store settings are static and outlive the fixture, so a test that delays or
        // declines the store would change the tests after it in the same process if they were not
        // reset here.
        engine::SystemInfo::ResetStoreAnswerDelay();
        engine::SystemInfo::ResetStorePurchasesComplete();
        ScreenTest::TearDown();
    }

    // --- the player's paths ---
    // Sends what a tap on the button sends, and lets the bus deliver it.
    void Click(const DefaultButton* b) {
        // A failed ASSERT leaves only this function. The row's offer goes on to ConfirmAccept,
        // which then reports that no confirm is open.
        ASSERT_NE(b, nullptr);
        Send(b->clickEvent, b->clickEventObject, b->clickEventObjectOpt);
        Deliver();
    }
    // Returns the click instead of sending it, for rows whose own tap is the purchase: the test
    // then sends it as the accept, as often as it needs. A null button gives an empty event, which
    // the check against NONE in the first test is there to catch.
    static GameEvent ClickOf(const DefaultButton* b) {
        return b ? GameEvent{b->clickEvent, b->clickEventObject, b->clickEventObjectOpt} : GameEvent{};
    }
    // What the open confirm's accept sends: its event, its object and the dialog's answer.
    GameEvent ConfirmAccept() {
        OpenFully(gm.menuConfirm);
        const MenuConfirm* d = ScreenOf<MenuConfirm>(gm.menuConfirm);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one; the empty event below covers the failing case.
        EXPECT_NE(d, nullptr) << "the confirm is open";
        return d ? GameEvent{d->acceptEvent, d->acceptObject, d->acceptAnswer} : GameEvent{};
    }
    // Only sends. The caller decides with Deliver or RunFor how many frames lie between two
    // accepts, and that gap is what the tests vary.
    void Accept(const GameEvent& ge) { Send(ge.eventType, ge.eventObject, ge.eventObjectOpt); }
    // Frames in which the clock moves with the game, as in a headless run with a fixed clock.
    void RunFor(float seconds) {
        // Sixty steps make one second, so RunFor(1.5f) runs 90. The clock moves before each frame,
        // so that frame already sees the new time.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Clock::Advance(engine::Clock::TICKS_PER_SECOND / 60);
            Deliver(1);
        }
    }
    int64_t Charges() const {
        const auto* store = dynamic_cast<const DesktopStoreStandIn*>(gm.iapManager->Store());
        return store ? store->approvedCount : -1;
    }

    // --- the screens ---
    PurchaseDefaultButton* BuySlot(ComponentBaseItemList* grid) {
        // Each step from the grid to the button may be missing; the result is then null, and Click
        // reports it as a failed assertion.
        engine::SceneObject* cell = grid ? grid->additionalItemSlot.Get() : nullptr;
        auto* slot = cell ? cell->GetComponent<AdditionalItemSlot>() : nullptr;
        return slot ? slot->Button() : nullptr;
    }
    MenuComponentInventoryLoot* Storage() {
        gm.CreateMenuStorage(ST::STORAGE);
        Step();
        auto* menu = ScreenOf<MenuStorage>(gm.menuStorage);
        return menu ? ScreenOf<MenuComponentInventoryLoot>(menu->storagePanel) : nullptr;
    }
    // Opens PRODUCTION_1, whose queue and slot count the rows read and write at index 0 of the
    // food production manager.
    MenuComponentInventoryFoodProduction* Kitchen() {
        gm.CreateMenuFoodProduction(ST::PRODUCTION_1);
        Step();
        auto* menu = ScreenOf<MenuFoodProduction>(gm.menuFoodProduction);
        return menu ? ScreenOf<MenuComponentInventoryFoodProduction>(menu->queuePanel) : nullptr;
    }
    MenuShop* Shop() {
        gm.CreateMenuShop(ST::SHOP);
        Step();
        return ScreenOf<MenuShop>(gm.menuShop);
    }
    // Serves two kinds of purchase: a drone attribute with a null crafting item, or Attr::NONE
    // with the item to be levelled. The card is taken from the first entry of the dialog's first
    // list, and null comes back when that list is empty.
    ComponentBuyDroneUpgrade* DroneDialog(Attr a, CraftingData* cd) {
        gm.CreateMenuDroneUpgrade(a, cd, HeroData::HeroID::NONE);
        OpenFully(gm.menuDroneUpgrade);
        auto* d = ScreenOf<MenuBuyDroneUpgrade>(gm.menuDroneUpgrade);
        if (!d || d->componentList[0].empty()) return nullptr;
        auto* panel = d->componentList[0][0].component->GetComponent<MenuComponentBuyDroneUpgrade>();
        return panel ? panel->card.Get() : nullptr;
    }
    // Callers pass either a recipe or a weapon and leave the other null. The rows that raise a
    // level open it for the kitchen or the weapon shop and press improveButton; the rows that buy
    // a new item open it with ST::SHOP and press confirmButton.
    ComponentUpgrade* UpgradeCard(RecipeData* rd, WeaponData* wd, ST st) {
        gm.CreateMenuUpgrade(rd, wd, st);
        OpenFully(gm.menuUpgrade);
        auto* menu = ScreenOf<MenuUpgrade>(gm.menuUpgrade);
        auto* panel = menu ? ScreenOf<MenuComponentUpgrade>(menu->upgradePanel) : nullptr;
        return panel ? ScreenOf<ComponentUpgrade>(panel->upgradeComponent) : nullptr;
    }

    // --- the record ---
    CraftingData* Turret() { return gm.craftingManager->GetCraftingByType(CraftingType::HELPER_AUTO_TURRET); }
    RecipeData* OwnedRecipe() { return gm.recipeManager->GetRecipeByID(1); }
    // Searches anew on each call, so once the first uncollected recipe is bought this returns the
    // next one. Its price must therefore be read before the accept.
    RecipeData* RecipeForSale() {
        for (RecipeData& r : gm.recipeManager->recipeList)
            if (!r.collected) return &r;
        return nullptr;
    }
    WeaponData* Weapon(int id) { return gm.weaponManager->GetWeaponByID(id); }
    HeroUpgradeData* Dad() { return pd->GetHeroUpgradeData(HeroData::HeroID::DAD); }
    // Counts units, not stacks: with stacks of 4 and 6 it gives 10, and 6 after the first is sold.
    int64_t WarehouseUnits() {
        int64_t n = 0;
        for (const LootStorage& s : gm.warehouseManager->warehouseStorage) n += s.amount;
        return n;
    }
    // A dish counts when it is flagged done or has no time left. The conditional binds more
    // loosely than ||, so the whole test selects the 1 or the 0.
    int64_t FinishedDishes() {
        int64_t n = 0;
        for (const FoodProductionData& d :
             gm.foodProductionManager->foodProductionListList[0].foodProductionList)
            n += d.productionDone || d.productionTime <= 0 ? 1 : 0;
        return n;
    }
    // The stack the sell confirm was asked for.
    uint64_t soldSerial = 0;
    // The value of the whole stack, which is the loot's unit value times its 4 units. The row's
    // offer stores it and its grant reads it back as the cash expected.
    int64_t soldValue = 0;

    // --- the table ---
    static const std::vector<Path>& Paths();
    // Cash and Crystals have the signature of the table's columns, so the same function can stand
    // for what is paid in one row and what is granted in another: the cash case pays Crystals and
    // grants Cash.
    static int64_t Cash(PurchaseWorld& t) { return t.pd->cash; }
    static int64_t Crystals(PurchaseWorld& t) { return t.pd->crystals; }
    // Large enough that a second accept could be paid too. With a balance for only one purchase,
    // the second would fail for lack of cash and the test would prove nothing about double
    // payment.
    static constexpr int64_t kRich = 100'000'000;
};

// The parameter is mixed in here and not in PurchaseWorld, because PurchaseNeedsTest uses the same
// world with a plain TEST_F and no row.
class PurchasePathsTest : public PurchaseWorld, public ::testing::WithParamInterface<Path> {};

// The rows capture nothing and receive the fixture as t, so one static table, built on the first
// call, serves the fresh game of every test. Values are matched to the fields of Path by position:
// an empty {} stands for a missing fail, and the trailing true values are store and then
// repeatable.
const std::vector<Path>& PurchaseWorld::Paths() {
    using T = PurchaseWorld;
    static const std::vector<Path> paths{
        {"WarehouseSlot",
         [](T& t) {
             t.pd->cash = kRich;
             t.Click(t.BuySlot(t.Storage()->Grid()));
             return t.ConfirmAccept();
         },
         Cash, [](T& t) -> int64_t { return t.gm.warehouseManager->warehouseStorageSlots; },
         [](T& t) {
             // The cost follows from the present number of slots. After the purchase the same call
             // would give the price of the next slot, so the test reads it before the accept.
             return PlayerData::GetWarehouseExpansionGoldCost(t.gm.warehouseManager->warehouseStorageSlots);
         },
         [](T&) -> int64_t { return 1; },
         [](T& t) {
             t.pd->cash =
                 PlayerData::GetWarehouseExpansionGoldCost(t.gm.warehouseManager->warehouseStorageSlots) - 1;
         }},
        {"ProductionSlot",
         [](T& t) {
             // With 6 slots the next one has a price and asks for a confirm. At a new game's slot
             // count the same button gives its slot for free, which is the next row.
             t.gm.foodProductionManager->foodProductionStorageSlots[0] = 6;
             t.pd->cash = kRich;
             t.Click(t.BuySlot(t.Kitchen()->Grid()));
             return t.ConfirmAccept();
         },
         Cash, [](T& t) -> int64_t { return t.gm.foodProductionManager->foodProductionStorageSlots[0]; },
         [](T&) { return PlayerData::GetProductionExpansionGoldCost(6); }, [](T&) -> int64_t { return 1; },
         [](T& t) { t.pd->cash = PlayerData::GetProductionExpansionGoldCost(6) - 1; }},
        {"FreeProductionSlot",
         [](T& t) {
             // Cash is plentiful although the price is 0, so that a charge made by mistake would
             // show up as a drop in the balance.
             t.pd->cash = kRich;
             // The free slot asks no confirm: its own tap buys it.
             return T::ClickOf(t.BuySlot(t.Kitchen()->Grid()));
         },
         Cash,
         [](T& t) -> int64_t { return t.gm.foodProductionManager->foodProductionStorageSlots[0]; },
         [](T&) -> int64_t { return 0; },
         [](T&) -> int64_t { return 1; },
         {}},
        {"FinishProduction",
         [](T& t) {
             // Two dishes are queued and their times set to 900, so neither counts as finished at
             // the start; one purchase must bring FinishedDishes from 0 to 2.
             for (int i = 0; i < 2; ++i) t.gm.foodProductionManager->AddFoodProduction(*t.OwnedRecipe(), 0);
             for (FoodProductionData& d :
                  t.gm.foodProductionManager->foodProductionListList[0].foodProductionList)
                 d.productionTime = 900;
             t.gm.foodProductionManager->Update(0);
             t.pd->crystals = 100000;
             t.Kitchen();
             // The confirm is opened by sending its event directly, with the kitchen's screen
             // already open, instead of looking up a button.
             t.Send(EventType::GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU, ST::PRODUCTION_1);
             t.Deliver();
             return t.ConfirmAccept();
         },
         Crystals, [](T& t) { return t.FinishedDishes(); },
         [](T& t) -> int64_t { return t.gm.foodProductionManager->GetTotalProductionCrystalCosts(0); },
         [](T&) -> int64_t { return 2; },
         [](T& t) { t.pd->crystals = t.gm.foodProductionManager->GetTotalProductionCrystalCosts(0) - 1; }},
        {"CashCase",
         [](T& t) {
             // The first case costs 50 crystals, so the failing payment leaves 49. Its yield is
             // asked of the player data before the accept, not written down as a fixed number.
             t.pd->crystals = 100000;
             auto* box = T::ScreenOf<MenuComponentCashCase>(t.Shop()->cashCasePanel);
             t.Click(T::ScreenOf<DefaultButton>(box->cashCaseList[0].Get()->button));
             return t.ConfirmAccept();
         },
         Crystals, Cash, [](T&) -> int64_t { return 50; }, [](T& t) { return t.pd->GetCashCaseValue(); },
         [](T& t) { t.pd->crystals = 49; }},
        {"CraftCase",
         [](T& t) {
             t.pd->crystals = 100000;
             auto* box = T::ScreenOf<MenuComponentCraftCase>(t.Shop()->craftCasePanel);
             // The second case in the list: 125 crystals for 50 rare materials, with 124 crystals
             // as the balance that just fails.
             t.Click(T::ScreenOf<DefaultButton>(box->craftCaseList[1].Get()->button));
             return t.ConfirmAccept();
         },
         Crystals, [](T& t) -> int64_t { return t.gm.craftingManager->rareCraftingMatsAvailable; },
         [](T&) -> int64_t { return 125; }, [](T&) -> int64_t { return 50; },
         [](T& t) { t.pd->crystals = 124; }},
        {"DroneLevel",
         [](T& t) {
             // Starts from attribute level 4. GetUpgradePrice is given only the attribute, so the
             // row reads it before the accept raises the level; the failing case leaves one unit
             // of alien tech less than that.
             t.pd->droneUpgradeData.SetAttribute(Attr::WEAPON, 4);
             t.pd->droneUpgradeData.alienTechAvailable = 100000;
             t.Click(t.DroneDialog(Attr::WEAPON, nullptr)->upgradeButton.Get());
             return t.ConfirmAccept();
         },
         [](T& t) -> int64_t { return t.pd->droneUpgradeData.alienTechAvailable; },
         [](T& t) -> int64_t { return t.pd->droneUpgradeData.GetAttribute(Attr::WEAPON); },
         [](T& t) -> int64_t { return t.pd->droneUpgradeData.GetUpgradePrice(Attr::WEAPON); },
         [](T&) -> int64_t { return 1; },
         [](T& t) {
             t.pd->droneUpgradeData.alienTechAvailable =
                 t.pd->droneUpgradeData.GetUpgradePrice(Attr::WEAPON) - 1;
         }},
        {"CraftingLevel",
         [](T& t) {
             // A turret at level 1 and the stars for its next level, as the first lesson leaves it.
             CraftingData* turret = t.Turret();
             turret->level = 1;
             // The stars are set to exactly what the next level requires, and UpdateUnlocks must
             // run after that to act on the new total. Alien tech is filled as well, but the row
             // measures only the normal materials.
             t.pd->totalStarsCollected = turret->GetStarRequirement();
             t.gm.craftingManager->UpdateUnlocks(t.pd->totalStarsCollected);
             t.pd->droneUpgradeData.alienTechAvailable = 100000;
             t.gm.craftingManager->normalCraftingMatsAvailable = 100000;
             t.Click(t.DroneDialog(Attr::NONE, turret)->upgradeButton.Get());
             return t.ConfirmAccept();
         },
         [](T& t) -> int64_t { return t.gm.craftingManager->normalCraftingMatsAvailable; },
         [](T& t) -> int64_t { return t.Turret()->level; },
         [](T& t) -> int64_t { return t.Turret()->GetNormalCraftingCosts(); },
         [](T&) -> int64_t { return 1; },
         [](T& t) {
             t.gm.craftingManager->normalCraftingMatsAvailable = t.Turret()->GetNormalCraftingCosts() - 1;
         }},
        {"SellLoot",
         [](T& t) {
             WarehouseManager& wm = *t.gm.warehouseManager;
             // Here the payment is stock and the grant is cash: 4 of the 10 units leave the
             // warehouse. The second stack exists so that a sale of the wrong one can be seen.
             wm.warehouseStorage = {LootStorage(LT::FLESH_1, 4), LootStorage(LT::FLESH_2, 6)};
             wm.PostLoadGame();
             t.gm.tutorialManager->tutorialQuestsSolved.push_back(
                 TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
             MenuComponentInventoryLoot* panel = t.Storage();
             // The serial is read after PostLoadGame and after the screen is built, so it is the
             // one the cards hold when the loop below looks for the stack. Matching by serial
             // keeps the tap independent of the order of the grid.
             t.soldSerial = wm.warehouseStorage[0].serial;
             t.soldValue = wm.GetLootValue(LT::FLESH_1) * 4;
             // The tap on the stack of the first meat asks for its sell confirm.
             for (int i = 0; i < static_cast<int>(panel->Grid()->itemList.size()); ++i)
                 if (ItemInventoryLoot* card = MenuComponentInventoryLoot::CardOf(panel->Grid()->GetItem(i)))
                     if (!card->IsEmpty() && card->lootStorage.serial == t.soldSerial)
                         panel->OnObjectClicked(&card->Object());
             return t.ConfirmAccept();
         },
         [](T& t) { return t.WarehouseUnits(); }, Cash, [](T&) -> int64_t { return 4; },
         [](T& t) { return t.soldValue; },
         [](T& t) {
             // The stack left the warehouse while its confirm was open: the one behind it moves up.
             WarehouseManager& wm = *t.gm.warehouseManager;
             // The test reads its counters after this, so it starts from 6 units and they must
             // still be there at the end. A sale by position instead of by identity would take
             // them.
             wm.RemoveFromWarehouse(wm.warehouseStorage[0]);
         }},
        {"RecipeLevel",
         [](T& t) {
             // The price is measured in cash, and the failing case lowers only the cash. The
             // crystals stay at 100000, so a level granted in spite of the missing cash would
             // still be noticed.
             t.pd->cash = kRich;
             t.pd->crystals = 100000;
             t.Click(UpgradeParts::PurchaseButtonOf(
                 t.UpgradeCard(t.OwnedRecipe(), nullptr, ST::PRODUCTION_1)->improveButton));
             return t.ConfirmAccept();
         },
         Cash, [](T& t) -> int64_t { return t.OwnedRecipe()->level; },
         [](T& t) { return t.OwnedRecipe()->GetRecipeUpgradeCashCost(t.OwnedRecipe()->level + 1); },
         [](T&) -> int64_t { return 1; },
         [](T& t) {
             t.pd->cash = t.OwnedRecipe()->GetRecipeUpgradeCashCost(t.OwnedRecipe()->level + 1) - 1;
         }},
        {"WeaponLevel",
         [](T& t) {
             t.pd->cash = kRich;
             t.pd->crystals = 100000;
             t.Click(UpgradeParts::PurchaseButtonOf(
                 t.UpgradeCard(nullptr, t.Weapon(2), ST::WEAPON_SHOP)->improveButton));
             return t.ConfirmAccept();
         },
         Cash, [](T& t) -> int64_t { return t.Weapon(2)->level; },
         [](T& t) { return t.Weapon(2)->GetWeaponUpgradeCashCost(t.Weapon(2)->level + 1); },
         [](T&) -> int64_t { return 1; },
         [](T& t) { t.pd->cash = t.Weapon(2)->GetWeaponUpgradeCashCost(t.Weapon(2)->level + 1) - 1; }},
        {"RecipeForSale",
         [](T& t) {
             t.pd->crystals = 100000;
             t.Click(UpgradeParts::PurchaseButtonOf(
                 t.UpgradeCard(t.RecipeForSale(), nullptr, ST::SHOP)->confirmButton));
             return t.ConfirmAccept();
         },
         Crystals,
         [](T& t) -> int64_t {
             // Counts the whole list of collected recipes because RecipeForSale moves on to
             // another recipe after the purchase and could not tell whether the first was granted.
             int64_t n = 0;
             for (const RecipeData& r : t.gm.recipeManager->recipeList) n += r.collected ? 1 : 0;
             return n;
         },
         [](T& t) -> int64_t { return t.RecipeForSale()->GetPurchasePrice(); },
         [](T&) -> int64_t { return 1; },
         [](T& t) { t.pd->crystals = t.RecipeForSale()->GetPurchasePrice() - 1; }},
        {"WeaponForSale",
         [](T& t) {
             t.pd->crystals = 100000;
             t.Click(UpgradeParts::PurchaseButtonOf(
                 t.UpgradeCard(nullptr, t.Weapon(5), ST::SHOP)->confirmButton));
             return t.ConfirmAccept();
         },
         Crystals, [](T& t) -> int64_t { return t.Weapon(5)->collected ? 1 : 0; },
         [](T& t) -> int64_t { return t.Weapon(5)->GetPurchasePrice(); }, [](T&) -> int64_t { return 1; },
         [](T& t) { t.pd->crystals = t.Weapon(5)->GetPurchasePrice() - 1; }},
        {"HeroReset",
         [](T& t) {
             // Points confirmed a moment after the last reset: the next one costs the full price.
             HeroUpgradeData* dad = t.Dad();
             // The hero starts with 2 improvements available, and the row expects a reset to add
             // 4, making 6.
             dad->level = 3;
             dad->improvementsAvailable = 2;
             dad->attributes = {120, 110, 100, 100};
             dad->lastResetTimestamp = GameManager::Now();
             t.pd->crystals = 100000;
             t.gm.CreateMenuHeroSheet(HeroData::HeroID::DAD);
             t.OpenFully(t.gm.menuHeroSheet);
             // Sent while the hero's sheet is open. The failing case later asks for the reset
             // price at the current time, because that price depends on when the last reset was.
             t.Send(EventType::GAME_EVENT_START_RESET_CHARACTER, dad);
             t.Deliver();
             return t.ConfirmAccept();
         },
         Crystals, [](T& t) -> int64_t { return t.Dad()->improvementsAvailable; },
         [](T& t) -> int64_t { return t.Dad()->GetResetPrice(GameManager::Now()); },
         [](T&) -> int64_t { return 4; },
         [](T& t) { t.pd->crystals = t.Dad()->GetResetPrice(GameManager::Now()) - 1; }},
        {"Boosts20",
         [](T& t) {
             // For store rows the paid column counts approved charges, which rise with a purchase
             // while a balance falls. They have no fail of their own; the failing test makes the
             // store decline instead.
             t.gm.CreateMenuConfirmBuyBoosts();
             return t.ConfirmAccept();
         },
         [](T& t) { return t.Charges(); },
         [](T& t) -> int64_t { return t.pd->boosts; },
         [](T&) -> int64_t { return 1; },
         [](T&) -> int64_t { return 20; },
         {},
         true},
        {"Dog",
         [](T& t) {
             // The grant is a flag and stays at 1 however often it is given, so it is the count of
             // charges that shows a second sale.
             t.gm.CreateMenuConfirmBuyDog();
             return t.ConfirmAccept();
         },
         [](T& t) { return t.Charges(); },
         [](T& t) -> int64_t { return t.pd->familyDogUnlocked ? 1 : 0; },
         [](T&) -> int64_t { return 1; },
         [](T&) -> int64_t { return 1; },
         {},
         true},
        {"SecondKitchen",
         [](T& t) {
             t.gm.CreateMenuConfirmBuyProductionBuilding();
             return t.ConfirmAccept();
         },
         [](T& t) { return t.Charges(); },
         [](T& t) -> int64_t { return t.pd->productionUnlocked ? 1 : 0; },
         [](T&) -> int64_t { return 1; },
         [](T&) -> int64_t { return 1; },
         {},
         true},
        {"SpecialOffer",
         [](T& t) {
             SpecialOffer offer;
             offer.Create(SpecialOffer::SpecialOfferReason::VICTORY,
                          SpecialOffer::SpecialOfferFlavor::MORE_CRYSTALS, GameManager::Now());
             // Replaces the whole list, so the shop's first offer and specialOffers[0] in the
             // grant below are this one. The late-store test reads that grant after the sale, so
             // the entry must still be in the list by then.
             t.pd->specialOffers = {offer};
             MenuShop* shop = t.Shop();
             auto* box = T::ScreenOf<MenuComponentSpecialOffer>(shop->offers.at(0));
             auto* panel = T::ScreenOf<ComponentSpecialOfferBox>(box->specialOfferBox);
             // The offer's box buys at once, without a confirm.
             return T::ClickOf(T::ScreenOf<DefaultButton>(panel->button));
         },
         [](T& t) { return t.Charges(); },
         Crystals,
         [](T&) -> int64_t { return 1; },
         [](T& t) -> int64_t { return t.pd->specialOffers[0].crystals; },
         {},
         true},
        {"CrystalPack",
         [](T& t) {
             auto* packs = T::ScreenOf<MenuComponentDiamonds>(t.Shop()->diamondsPanel);
             // The third card of the grid, which grants 750 crystals. As its tap buys at once, the
             // test of two accepts skips this row; the late-store test covers the second tap while
             // the first is pending.
             auto* card = packs->Grid()->GetItem(2)->GetComponent<ItemDiamondsSale>();
             return T::ClickOf(T::ScreenOf<DefaultButton>(card->button));
         },
         [](T& t) { return t.Charges(); },
         Crystals,
         [](T&) -> int64_t { return 1; },
         [](T&) -> int64_t { return 750; },
         {},
         true,
         true},
    };
    return paths;
}

TEST_P(PurchasePathsTest, TwoAcceptsAFewFramesApartPayOnceAtThePriceOfTheMomentAndGrantOnce) {
    const Path& p = GetParam();
    if (p.repeatable) GTEST_SKIP() << "two taps on the card are two purchases, unless the store is busy";
    // The offer comes before everything else, because it sets the balances and levels that the
    // price and the counters are read from.
    const GameEvent accept = p.offer(*this);
    ASSERT_NE(accept.eventType, EventType::NONE);
    // Both are taken before the accept, since in many rows the purchase itself changes them: a
    // bought slot or level makes the next one cost something else.
    const int64_t price = p.price(*this), grant = p.grant(*this);
    const int64_t paid = p.paid(*this), granted = p.granted(*this);
    Accept(accept);
    Deliver(3);
    // Sends the very same event again, including the same answer object, 3 frames after the first.
    Accept(accept);
    Deliver(30);
    // A balance falls, so before minus after is the price. Store charges rise, so one sale gives 0
    // - 1 = -1, which is -price. The free slot expects 0.
    EXPECT_EQ(paid - p.paid(*this), p.store ? -price : price);
    EXPECT_EQ(p.granted(*this) - granted, grant);
    if (p.store) {
        EXPECT_EQ(gm.iapManager->PendingCount(), 0u);
    }
    // Whatever stays open of it has answered.
    EXPECT_FALSE(gm.showMenuConfirm);
}

// The offer is made while the purchase is affordable and the payment is spoiled only afterwards,
// so the confirm has opened normally and the refusal has to come when it is paid.
TEST_P(PurchasePathsTest, APaymentThatFailsGrantsNothing) {
    const Path& p = GetParam();
    // Skips only the free production slot: it is the one row that has neither a fail nor the store
    // behind it.
    if (!p.fail && !p.store) GTEST_SKIP() << "a free slot cannot fail";
    // Set before the offer, so the store already declines by the time the accept reaches it.
    if (p.store) engine::SystemInfo::SetStorePurchasesComplete(false);
    const GameEvent accept = p.offer(*this);
    if (p.fail) p.fail(*this);
    // Read after fail, which itself changes a balance or the stock. The cash case, for example,
    // starts from 49 crystals here and must end at 49.
    const int64_t paid = p.paid(*this), granted = p.granted(*this);
    Accept(accept);
    Deliver(30);
    EXPECT_EQ(p.paid(*this), paid);
    EXPECT_EQ(p.granted(*this), granted);
    // The name is a C string, so comparing it with a bare literal would compare addresses; the
    // std::string makes it a comparison of text.
    if (p.name == std::string("SellLoot")) {
        // The stack that moved into the sold one's place stays.
        ASSERT_EQ(gm.warehouseManager->warehouseStorage.size(), 1u);
        EXPECT_EQ(gm.warehouseManager->warehouseStorage[0].lootType, LT::FLESH_2);
    }
}

// The rows of the table that the store sells.
class StorePathsTest : public PurchasePathsTest {
public:
    // Copies the five store rows out of the table, so a new product with store set to true is
    // picked up without a change here.
    static std::vector<Path> Rows() {
        std::vector<Path> rows;
        for (const Path& p : Paths())
            if (p.store) rows.push_back(p);
        return rows;
    }
};

// The store's answer is due after 2 seconds. The second accept arrives while the first is pending,
// 1.5 seconds later nothing may be granted, and one more second takes the clock past the answer.
TEST_P(StorePathsTest, AStoreThatAnswersTwoSecondsLaterChargesOnceAndGrantsOnce) {
    const Path& p = GetParam();
    engine::SystemInfo::SetStoreAnswerDelay(2);
    const GameEvent accept = p.offer(*this);
    const int64_t charges = Charges(), granted = p.granted(*this);
    Accept(accept);
    Deliver(3);
    Accept(accept);
    RunFor(1.5f);
    // Two pending purchases here would mean that the second accept had also reached the store;
    // exactly one is allowed.
    EXPECT_EQ(gm.iapManager->PendingCount(), 1u);
    EXPECT_EQ(p.granted(*this), granted) << "nothing before the store's answer";
    RunFor(1);
    EXPECT_EQ(Charges() - charges, 1);
    // Unlike in the first test, the grant is read after the sale, so a store row's grant must give
    // the same number before and after its purchase.
    EXPECT_EQ(p.granted(*this) - granted, p.grant(*this));
    EXPECT_EQ(gm.iapManager->PendingCount(), 0u);
}

class PurchaseNeedsTest : public PurchaseWorld {};

// Sends each confirm event itself instead of taking it from an open dialog, so the need can
// already be broken when the accept arrives. The cases run in order in one game, and what one
// changes in the turret, the bomb or a hero is still there for the next.
TEST_F(PurchaseNeedsTest, WhatAPurchaseNeedsIsAskedAgainWhenItIsPaid) {
    struct Case {
        const char* name;
        // Puts the purchase where its need no longer holds, with its screen open.
        std::function<void()> prepare;
        // The accept, with a fresh answer.
        GameEvent accept;
        std::function<int64_t()> paid, granted;
    };
    CraftingData* turret = Turret();
    CraftingData* bomb = gm.craftingManager->GetCraftingByType(CraftingType::HELPER_TIME_BOMB);
    auto mats = [this]() -> int64_t { return gm.craftingManager->normalCraftingMatsAvailable; };
    auto crystals = [this]() -> int64_t { return pd->crystals; };
    const EventType craft = EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE;
    const std::vector<Case> cases{
        {"the stars for the turret's next level are missing",
         [&] {
             // The turret is at level 2 but the stars are only those of GetStarRequirement(1). The
             // ASSERT_LT proves that this really is too few; without it the case could pass while
             // the need was met.
             turret->level = 2;
             pd->totalStarsCollected = turret->GetStarRequirement(1);
             ASSERT_LT(pd->totalStarsCollected, turret->GetStarRequirement());
             ASSERT_NE(DroneDialog(Attr::NONE, turret), nullptr);
         },
         {craft, turret, Answer()},
         mats,
         [&]() -> int64_t { return turret->level; }},
        {"an item not unlocked yet",
         [&] {
             // Locked by hand, with the star total raised to 600. The materials are full as well,
             // and neither the materials nor the bomb's level may change.
             bomb->unlocked = false;
             pd->totalStarsCollected = 600;
             ASSERT_NE(DroneDialog(Attr::NONE, bomb), nullptr);
         },
         {craft, bomb, Answer()},
         mats,
         [&]() -> int64_t { return bomb->level; }},
        {"a queue with nothing left to finish",
         [&] {
             gm.foodProductionManager->AddFoodProduction(*OwnedRecipe(), 0);
             gm.foodProductionManager->Update(0);
             Kitchen();
             // The queue is finished after the kitchen is open and before the counters are read,
             // so the dishes it completes are part of the starting count and the late confirm must
             // add nothing.
             gm.foodProductionManager->FinishTotalFoodProduction(0);
         },
         {EventType::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION, ST::PRODUCTION_1, Answer()},
         crystals,
         [this] { return FinishedDishes(); }},
        {"a reset confirmed for another hero than the sheet's",
         [&] {
             // The sheet shows DAD while the accept names MOM. Crystals and DAD's reset time are
             // watched, so neither a charge nor a reset of the hero on the sheet goes unseen.
             Dad()->level = 3;
             gm.CreateMenuHeroSheet(HeroData::HeroID::DAD);
             OpenFully(gm.menuHeroSheet);
         },
         {EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER, pd->GetHeroUpgradeData(HeroData::HeroID::MOM),
          Answer()},
         crystals,
         [this]() -> int64_t { return Dad()->lastResetTimestamp; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, so a refusal cannot be put down to an empty balance and must
        // come from the need itself.
        pd->crystals = 100000;
        pd->droneUpgradeData.alienTechAvailable = 100000;
        gm.craftingManager->normalCraftingMatsAvailable = 100000;
        gm.craftingManager->rareCraftingMatsAvailable = 100000;
        gm.craftingManager->legendaryCraftingMatsAvailable = 100000;
        c.prepare();
        // Read after prepare, which may itself move these counters; only what the accept does is
        // measured.
        const int64_t paid = c.paid(), granted = c.granted();
        Accept(c.accept);
        Deliver(3);
        EXPECT_EQ(c.paid(), paid);
        EXPECT_EQ(c.granted(), granted);
        // Closes the screen this case opened and gives it 30 frames to go, so the next case does
        // not start with it still open.
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Deliver(30);
    }
}

std::string RowName(const ::testing::TestParamInfo<Path>& row) { return row.param.name; }

// Runs every row, the store's included, through both tests of the suite. The names read like
// EveryPlaceThatSpends/PurchasePathsTest.APaymentThatFailsGrantsNothing/CashCase, which is also
// what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(EveryPlaceThatSpends, PurchasePathsTest, ::testing::ValuesIn(PurchaseWorld::Paths()),
                         RowName);
// StorePathsTest is a suite of its own, so it runs only the late-answer test: tests defined with
// TEST_P on its base class are not repeated for a derived fixture.
INSTANTIATE_TEST_SUITE_P(EveryStoreProduct, StorePathsTest, ::testing::ValuesIn(StorePathsTest::Rows()),
                         RowName);

}  // namespace
