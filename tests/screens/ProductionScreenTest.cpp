// The production screen: the queue box's grid and buy slot per line, cards that follow the queue,
// a bought slot and its refusal, finishing the queue for crystals, the speed-up of an
// advertisement, the tooltip of a dish; the header's remaining time, cost, finish-now button and
// speed-up icon; the recipe list's order, its cards' looks and requests, and starting a dish.

#include "screens/worldmap/MenuFoodProduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/ComponentInventoryFoodProductionHeader.h"
#include "screens/worldmap/ItemInventoryFoodProduction.h"
#include "screens/worldmap/ItemInventoryRecipe.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuComponentInventoryRecipes.h"
#include "state/FoodProductionManager.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/MenuText.h"
#include "ui/DefaultButton.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace {

using screentest::EventType;
using LT = LootData::LootType;
using ST = WorldMapSelectable::SelectableType;
using Header = ComponentInventoryFoodProductionHeader;

// Drives the kitchen screen from the queue to the recipe list: tests prepare the production lines,
// the stock and the player's money, open the screen, send the requests its buttons would send and
// compare the game's state with the cards. Open builds the screen for one building and Close
// disposes of it, while the production lines and recipes belong to the managers and outlive it.
// That is why looped tests reset the queue, slots or levels they change. Queue has two meanings
// here: with a screen it returns the queue box, with a line number it fills that line.
class ProductionScreenTest : public screentest::ScreenTest {
protected:
    FoodProductionManager& Production() { return *gm.foodProductionManager; }
    RecipeData& Recipe(int id) { return *gm.recipeManager->GetRecipeByID(id); }
    MenuFoodProduction* Open(ST st = ST::PRODUCTION_1) {
        gm.CreateMenuFoodProduction(st);
        Step();
        return ScreenOf<MenuFoodProduction>(gm.menuFoodProduction);
    }
    void Close() {
        gm.DisposeMenuProduction();
        Step();
    }
    MenuComponentInventoryFoodProduction* Queue(MenuFoodProduction* m) {
        return ScreenOf<MenuComponentInventoryFoodProduction>(m->queuePanel);
    }
    MenuComponentInventoryRecipes* Recipes(MenuFoodProduction* m) {
        return ScreenOf<MenuComponentInventoryRecipes>(m->recipePanel);
    }
    // Collects the cards of a grid in slot order. A slot without an object is left out, so the
    // result can be shorter than itemList: a line of two slots with one dish yields one card. A
    // missing grid yields an empty list.
    template <class Card>
    static std::vector<Card*> Cards(ComponentBaseItemList* grid) {
        std::vector<Card*> out;
        if (!grid) return out;
        for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i)
            if (engine::SceneObject* o = grid->GetItem(i)) out.push_back(o->GetComponent<Card>());
        return out;
    }
    // Dishes of recipe 1 on a line, each with t unboosted seconds left.
    void Queue(int line, int n, float t = 10) {
        // Dishes go in through the manager and get their time afterwards. The second loop covers
        // the whole line, so dishes queued earlier are set to t as well.
        for (int i = 0; i < n; ++i) Production().AddFoodProduction(Recipe(1), line);
        for (FoodProductionData& d :
             Production().foodProductionListList[static_cast<size_t>(line)].foodProductionList)
            d.productionTime = t;
    }
};

// --- the screen and the queue box ---

TEST_F(ProductionScreenTest, TheScreenHoldsTheQueueAboveThePictureAndTheRecipesBeside) {
    MenuFoodProduction* m = Open();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->componentList[0].size(), 2u);
    EXPECT_NE(m->componentList[0][0].component.Get()->GetComponent<MenuComponentInventoryFoodProduction>(),
              nullptr);
    EXPECT_NE(m->componentList[0][1].component.Get()->GetComponent<MenuComponentMenuImage>(), nullptr);
    ASSERT_EQ(m->componentList[1].size(), 1u);
    EXPECT_NE(Recipes(m), nullptr);
    // The header sits above the grid.
    MenuComponentInventoryFoodProduction* q = Queue(m);
    ASSERT_EQ(q->componentList.size(), 2u);
    EXPECT_EQ(q->componentList[0].component.Get(), q->Grid());
    EXPECT_EQ(q->componentList[1].component.Get(), q->Header());
}

TEST_F(ProductionScreenTest, EachLineShowsItsSlotsAndABuySlotPricedForTheNextOne) {
    struct Case {
        const char* name;
        ST building;
        int slots;
        bool buySlot;
        EventType event;
    };
    const std::vector<Case> cases{
        {"a new game's first kitchen: the third slot is free", ST::PRODUCTION_1, 2, true,
         EventType::GAME_EVENT_ADD_INVENTORY_SLOT},
        {"a new game's second kitchen", ST::PRODUCTION_2, 3, true, EventType::GAME_EVENT_START_PURCHASE_ITEM},
        {"a full line", ST::PRODUCTION_1, 40, false, EventType::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lines are reset before one is changed, so a row doesn't inherit the slots of the
        // row before.
        Production().foodProductionStorageSlots = {2, 3};
        Production().foodProductionStorageSlots[c.building == ST::PRODUCTION_1 ? 0 : 1] = c.slots;
        MenuComponentInventoryFoodProduction* q = Queue(Open(c.building));
        ASSERT_NE(q, nullptr);
        // Five cards share the width, each with a spacer on both sides, which makes ten. A width
        // of 1100 with spacers of 10 would leave (1100 - 100) / 5 = 200 for a card.
        EXPECT_FLOAT_EQ(q->itemSize, (q->width - 10 * q->innerSpacer) / 5);
        ComponentBaseItemList* grid = q->Grid();
        EXPECT_EQ(grid->itemsPerRow, 5);
        // The buy slot is an entry of itemList too, so it is taken off before comparing: two real
        // slots and a buy slot make three entries.
        EXPECT_EQ(static_cast<int>(grid->itemList.size()) - (grid->HasAdditionalItemSlot() ? 1 : 0), c.slots);
        EXPECT_EQ(grid->HasAdditionalItemSlot(), c.buySlot);
        if (c.buySlot) {
            // The free third slot sends the adding event straight away, a paid one first asks
            // through the purchase event. A full line has no buy slot, so its event isn't looked
            // at.
            EXPECT_EQ(grid->eventType, c.event);
        }
        Close();
    }
}

TEST_F(ProductionScreenTest, CardsFollowTheQueueInOrderAndASoldDishLeavesItsPlace) {
    Listen();
    Production().foodProductionStorageSlots[0] = 4;
    Queue(0, 2);
    MenuComponentInventoryFoodProduction* q = Queue(Open());
    // Looks the cards up again on each call, because an event can change what the grid holds.
    // Serials identify single dishes; all of these are recipe 1, so the recipe id couldn't tell
    // them apart.
    auto serials = [&] {
        std::vector<uint64_t> out;
        for (auto* c : Cards<ItemInventoryFoodProduction>(q->Grid()))
            out.push_back(c->foodProductionData.serial);
        return out;
    };
    auto& line = Production().foodProductionListList[0].foodProductionList;
    EXPECT_EQ(serials(), (std::vector<uint64_t>{line[0].serial, line[1].serial}));
    Production().AddFoodProduction(Recipe(1), 0);  // sends the added event
    Deliver();
    EXPECT_EQ(serials(), (std::vector<uint64_t>{line[0].serial, line[1].serial, line[2].serial}));
    // Taken before the erase, which moves the others forward: the dish at index 2 is at index 1
    // afterwards.
    const uint64_t third = line[2].serial, second = line[1].serial;
    line.erase(line.begin());
    recorder.events.clear();
    // The erase above goes past the manager, so the event that reports a removed dish is sent by
    // hand.
    Send(EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED, {}, 0.0f);
    Deliver();
    EXPECT_EQ(serials(), (std::vector<uint64_t>{second, third}));
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_UPDATE_RECIPES), 1);
}

TEST_F(ProductionScreenTest, ABoughtSlotIsPaidAfterATestAgainAndRefusedWithoutCash) {
    Listen();
    struct Case {
        const char* name;
        int slots;
        int64_t cash, cost;
        bool bought, buySlotAfter;
    };
    // The price of the fortieth slot is asked for with the 39 slots already owned. Cash of last +
    // 5 then leaves exactly 5.
    const int64_t last = PlayerData::GetProductionExpansionGoldCost(39);
    // Where a slot is bought, cost is what leaves the account; in the refused row with 99 cash it
    // is the price of 100 that was missed by one. The last row has plenty of money but already 40
    // slots, so it stays at 40 and pays nothing.
    const std::vector<Case> cases{
        {"free slot", 2, 0, 0, true, true},
        {"paid", 3, 500, 100, true, true},
        {"cash dropped while the confirm was open", 3, 99, 100, false, true},
        {"the fortieth slot", 39, last + 5, last, true, false},
        {"a stale request beyond the last slot", 40, 1000000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Production().foodProductionStorageSlots[0] = c.slots;
        MenuComponentInventoryFoodProduction* q = Queue(Open());
        // Set after the screen is open, like a balance that changes while the confirm waits. The
        // purchase has to check the cash again at this point.
        pd->cash = c.cash;
        recorder.events.clear();
        // The request carries a price of 1: the slot's own price of the moment is paid.
        Send(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, SlotPurchase(ST::PRODUCTION_1, 1));
        Deliver();
        EXPECT_EQ(Production().foodProductionStorageSlots[0], c.slots + (c.bought ? 1 : 0));
        EXPECT_EQ(pd->cash, c.cash - (c.bought ? c.cost : 0));
        ComponentBaseItemList* grid = q->Grid();
        EXPECT_EQ(static_cast<int>(grid->itemList.size()) - (grid->HasAdditionalItemSlot() ? 1 : 0),
                  Production().foodProductionStorageSlots[0]);
        EXPECT_EQ(grid->HasAdditionalItemSlot(), c.buySlotAfter);
        // The confirm has answered: it closes whether the slot was bought or not.
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 1);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_UPDATE_RECIPES), c.bought ? 1 : 0);
        Close();
    }
}

TEST_F(ProductionScreenTest, FinishingTheQueuePaysCrystalsOnlyWhenTheyCoverIt) {
    Listen();
    struct Case {
        int crystals;
        bool finished;
    };
    for (const Case c : {Case{100, true}, Case{0, false}}) {
        SCOPED_TRACE(c.crystals);
        Production().foodProductionListList[0].foodProductionList.clear();
        Queue(0, 2, 600);
        // The times were written directly into the dishes. An update of zero seconds lets the
        // manager take them in without any of the time passing, before the price is asked for.
        Production().Update(0);
        const int price = Production().GetTotalProductionCrystalCosts(0);
        // With a price of 0 an empty purse would cover it too, and the refused row would prove
        // nothing.
        ASSERT_GT(price, 0);
        gm.hintManager->loadingHintProductionCrystalsUsed = false;
        Open();
        pd->crystals = c.crystals;
        recorder.events.clear();
        Send(EventType::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION);
        Deliver();
        EXPECT_EQ(pd->crystals, c.crystals - (c.finished ? price : 0));
        // With 100 crystals both dishes must stand at 0 seconds, with none both must still have
        // time left, so a partly finished queue fails either row.
        for (const FoodProductionData& d : Production().foodProductionListList[0].foodProductionList)
            EXPECT_EQ(d.productionTime == 0, c.finished);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 1);
        EXPECT_TRUE(gm.hintManager->loadingHintProductionCrystalsUsed);
        Close();
    }
}

TEST_F(ProductionScreenTest, AWatchedAdvertisementAddsTheBoostAndEveryOutcomeClosesTheConfirm) {
    Listen();
    Open();
    struct Case {
        EventType event;
        bool boost;
    };
    // The screen stays open for all three outcomes and the rewarded one comes last. The single
    // tooltip and the multiplier of 2 checked after the loop thus also show that failing and
    // closing gave nothing.
    for (const Case c : {Case{EventType::GAME_EVENT_FAIL_AD_PRODUCTION, false},
                         Case{EventType::GAME_EVENT_CLOSE_AD_PRODUCTION, false},
                         Case{EventType::GAME_EVENT_COLLECT_AD_PRODUCTION, true}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        const float before = pd->productionBoostTime;
        gm.hintManager->loadingHintProductionAdsUsed = false;
        recorder.events.clear();
        Send(c.event);
        Deliver();
        EXPECT_EQ(pd->productionBoostTime > before, c.boost);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 1);
        EXPECT_TRUE(gm.hintManager->loadingHintProductionAdsUsed);
    }
    EXPECT_FLOAT_EQ(pd->productionBoostMultiplier, 2);
    std::vector<std::string> headlines;
    for (InfoTouchText* t : Tooltips()) headlines.push_back(t->headline);
    EXPECT_EQ(headlines, (std::vector<std::string>{lm->GetText("PRODUCTION_BOOST_ACTIVATED")}));
    EXPECT_EQ(Tooltips()[0]->description, lm->GetText("PRODCUTION_BOOST_DESC_2X"));
}

TEST_F(ProductionScreenTest, TappingADishShowsItsNameAndSalesPrice) {
    Queue(0, 1);
    MenuComponentInventoryFoodProduction* q = Queue(Open());
    auto cards = Cards<ItemInventoryFoodProduction>(q->Grid());
    ASSERT_EQ(cards.size(), 1u);
    q->OnObjectClicked(&cards[0]->Object());
    Step();
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips()[0]->headline, lm->GetText("RECIPE_1"));
    EXPECT_EQ(Tooltips()[0]->description, lm->GetText("SALES_PRICE_LONG") + ": " +
                                              HUDManager::GetNumberText(Recipe(1).GetLevelBasedPrice()));
}

TEST_F(ProductionScreenTest, AQueueCardShowsTheBoostAndLosesPlateAndTimerWhenDone) {
    Queue(0, 1, 95);
    MenuComponentInventoryFoodProduction* q = Queue(Open());
    ItemInventoryFoodProduction* card = Cards<ItemInventoryFoodProduction>(q->Grid()).at(0);
    EXPECT_EQ(TextOf(card->timerText), "1:35");
    EXPECT_FALSE(card->visualProductionBoosted);
    Steps(20);
    EXPECT_FLOAT_EQ(card->dishTransperency, 1);
    EXPECT_FLOAT_EQ(card->itemScale.x, card->itemMaxScale);

    pd->AddProductionBoostTime();  // twice as fast: 47.5 s left
    Step();
    EXPECT_TRUE(card->visualProductionBoosted);
    // Of 47.5 seconds the timer shows the whole ones, 0:47, not 0:48.
    EXPECT_EQ(TextOf(card->timerText), "0:47");
    EXPECT_EQ(MenuText::Mesh(card->timerText)->color, ItemInventoryFoodProduction::BOOSTED_COLOR);

    // Done and sold are separate stages, set here directly in the queue entry that the card
    // follows. Done takes away the dish and the timer; only sold shrinks the card itself to
    // nothing.
    Production().foodProductionListList[0].foodProductionList[0].productionDone = true;
    Steps(20);
    EXPECT_FLOAT_EQ(card->dishTransperency, 0);
    EXPECT_FLOAT_EQ(card->timerAnimation, 0);
    Production().foodProductionListList[0].foodProductionList[0].productionSold = true;
    Steps(20);
    EXPECT_FLOAT_EQ(card->itemScale.x, 0);
}

// --- the header ---

TEST(ProductionHeaderRulesTest, TheSpeedUpIconShowsTheNextMultiplierFromTwoToFour) {
    struct Case {
        float stored;
        int icon;
    };
    // The icons match the whole part of the stored multiplier plus one, held between 2 and 4: 0
    // gives 1 and is raised to 2, 2.5 gives 3, and 4 gives 5 and is lowered to 4.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 4}, Case{2.5f, 3}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Header::NextSpeedIcon(c.stored), c.icon);
    }
    EXPECT_EQ(Header::LineOf(ST::PRODUCTION_1), 0);
    EXPECT_EQ(Header::LineOf(ST::PRODUCTION_2), 1);
    EXPECT_EQ(Header::LineOf(ST::STORAGE), 1);
}

TEST_F(ProductionScreenTest, TheHeaderFollowsTheQueueTheBoostAndItsLimit) {
    MenuComponentInventoryFoodProduction* q = Queue(Open());
    Header* h = q->Header();
    ASSERT_NE(h, nullptr);
    // An empty queue: zero time, no finish-now button.
    EXPECT_EQ(TextOf(h->productionTimeText), "0:00");
    EXPECT_FLOAT_EQ(h->finishButtonScale, 0);
    EXPECT_EQ(h->visualProductionSpeed, 2);

    // The first dish makes the button grow in, with its cost.
    Queue(0, 1, 3700);
    // The manager updates by zero seconds between the new dish and the next frame, so the header
    // sees the new total while the 3700 seconds stay intact.
    Production().Update(0);
    Step();
    Steps(12);
    EXPECT_FLOAT_EQ(h->finishButtonScale, 1);
    // 3700 seconds are 1 hour, 1 minute and 40 seconds; minutes get two digits once hours are
    // shown.
    EXPECT_EQ(TextOf(h->productionTimeText), "1:01:40");
    EXPECT_EQ(TextOf(h->finishButtonText), std::to_string(Production().GetTotalProductionCrystalCosts(0)));

    // A boost: the boosted colour and the icon of the next step.
    pd->AddProductionBoostTime();
    Production().Update(0);
    Step();
    EXPECT_TRUE(h->visualProductionBoosted);
    EXPECT_EQ(h->visualProductionSpeed, 3);
    EXPECT_EQ(MenuText::Mesh(h->productionTimeText)->color, ItemInventoryFoodProduction::BOOSTED_COLOR);

    // Boost time at its limit: the inactive bar; below it again, the active one.
    pd->productionBoostTime = PlayerData::MAX_PRODUCTION_BOOST_TIME;
    Step();
    EXPECT_EQ(h->adsButtonBackground.Get()->GetComponent<TiledBar>()->selected, 1);
    pd->productionBoostTime = PlayerData::MAX_PRODUCTION_BOOST_TIME - 1;
    Step();
    EXPECT_EQ(h->adsButtonBackground.Get()->GetComponent<TiledBar>()->selected, 0);

    // Less than a second left: the button shrinks away within a sixth of a second.
    Production().foodProductionListList[0].foodProductionList[0].productionTime = 0.5f;
    Production().Update(0);
    Steps(11);
    EXPECT_FLOAT_EQ(h->finishButtonScale, 0);

    // The buttons send their requests with the building.
    DefaultButton* ads = h->adsButton.Get()->GetComponent<DefaultButton>();
    DefaultButton* finish = h->finishButton.Get()->GetComponent<DefaultButton>();
    // The buttons are inspected, not tapped, so no confirm opens. Their payload names the
    // building, from which LineOf can derive the production line.
    EXPECT_EQ(ads->clickEvent, EventType::GAME_EVENT_START_WATCH_ADS_MENU);
    EXPECT_EQ(finish->clickEvent, EventType::GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU);
    EXPECT_EQ(ads->clickEventObject.AsEnum<ST>(), ST::PRODUCTION_1);
    EXPECT_EQ(finish->clickEventObject.AsEnum<ST>(), ST::PRODUCTION_1);
}

// --- the recipe list ---

TEST(RecipeSortOrderTest, CashPerSecondRanksCookableRecipesFirst) {
    struct Case {
        int price, duration;
        bool cookable;
        float expected;
    };
    // The order is price divided by duration in whole numbers, times a factor that falls slightly
    // with the duration. 150 / 10 gives 15 and the factor is about 0.9937, so the result is about
    // 14.9; 155 / 10 is cut to 15 and ranks the same. 90 / 100 is cut to 0. With a duration of 0
    // the price itself counts. The 100000 taken off a dish that can't be cooked puts it behind
    // these cookable ones.
    const std::vector<Case> cases{
        {150, 10, true, (1 - 0.002f * std::sqrt(10.0f)) * 15},
        {155, 10, true, (1 - 0.002f * std::sqrt(10.0f)) * 15},  // whole-number division
        {150, 10, false, (1 - 0.002f * std::sqrt(10.0f)) * 15 - 100000},
        {90, 100, true, 0},
        {150, 0, true, 150},  // no cooking time: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << "/" << c.duration);
        RecipeData rd;
        rd.Create(1, "dish", "RECIPE_1", "", RecipeData::Rarity::NORMAL, c.price, c.duration);
        EXPECT_FLOAT_EQ(MenuComponentInventoryRecipes::GetSortOrder(rd, c.cookable), c.expected);
    }
}

TEST_F(ProductionScreenTest, ANewGameListsItsThreeRecipesCookableFirstInOneRow) {
    MenuComponentInventoryRecipes* r = Recipes(Open());
    ASSERT_NE(r, nullptr);
    // Three cards with a spacer on both sides each make six spacers. A width of 960 with spacers
    // of 10 would give cards of 300 by 315.
    EXPECT_FLOAT_EQ(r->itemWidth, (r->width - 6 * r->innerSpacer) / 3);
    EXPECT_FLOAT_EQ(r->itemHeight, 1.05f * r->itemWidth);
    auto cards = Cards<ItemInventoryRecipe>(r->Grid());
    std::vector<int> ids;
    for (auto* c : cards) ids.push_back(c->recipeID);
    // Only meatballs can be cooked from a new game's stock; 3 and 9 rank equal and keep table order.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(r->Grid()->rows, 1);
    auto bar = [](ItemInventoryRecipe* c) {
        return c->startButtonBackground.Get()->GetComponent<TiledBar>()->selected;
    };
    // Bar 0 is the active look and 1 the inactive one. The first card can be started; the second
    // lacks an ingredient, which the colour of its first ingredient text shows.
    EXPECT_EQ(bar(cards[0]), 0);
    EXPECT_EQ(bar(cards[1]), 1);
    EXPECT_EQ(MenuText::Mesh(cards[1]->recipeIngredientText[0])->color, ItemInventoryRecipe::MISSING_FACE);
    EXPECT_EQ(MenuText::Mesh(cards[0]->recipeIngredientText[0])->color, MenuText::FACE_WHITE);
    EXPECT_EQ(TextOf(cards[0]->levelText), "1");

    // What each button asks for.
    auto* background = cards[0]->recipeButton.Get()->GetComponent<DefaultButton>();
    auto* start = cards[0]->startButton.Get()->GetComponent<PurchaseDefaultButton>();
    EXPECT_EQ(background->clickEvent, EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE);
    EXPECT_EQ(start->clickEvent, EventType::GAME_EVENT_START_FOOD_PRODUCTION);
    EXPECT_EQ(start->longPressEvent, EventType::GAME_EVENT_SHOW_FOOD_PRODUCTION_INGREDIENTS);
    // The payload points to the manager's own recipe, not to a copy. This matters because a start
    // request whose recipe isn't one of the table is ignored.
    EXPECT_EQ(start->clickEventObject.As<RecipeData>(), &Recipe(1));
    EXPECT_EQ(background->clickEventObject.As<RecipeData>(), &Recipe(1));
}

TEST_F(ProductionScreenTest, ARecipeForSaleShowsItsCrystalPriceAndAsksForTheUpgradePopup) {
    // Recipe 2 isn't in the list of a new game, which holds 1, 3 and 9, so its card is built
    // straight from the prefab.
    ItemInventoryRecipe* card =
        PrefabFactory::CreateWith<ItemInventoryRecipe>(PrefabFactory::ITEM_INVENTORY_RECIPE);
    ASSERT_NE(card, nullptr);
    card->Create(Recipe(2), 240, 252, 50, 1);
    EXPECT_TRUE(card->forSale);
    EXPECT_EQ(TextOf(card->startButtonText), HUDManager::GetNumberText(Recipe(2).GetPurchasePrice()));
    auto* start = card->startButton.Get()->GetComponent<PurchaseDefaultButton>();
    EXPECT_EQ(start->clickEvent, EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE);
    EXPECT_EQ(start->longPressEvent, EventType::NONE);
    card->Dispose();
}

TEST_F(ProductionScreenTest, StartingADishTakesTheIngredientsOrSaysWhyNot) {
    Listen();
    struct Case {
        const char* name;
        int recipe;
        int queued;  // dishes already in line 0 (2 slots)
        bool started;
        const char* tooltip;
    };
    // The third row has both obstacles and expects only the ingredients to be named, so they take
    // precedence over the full queue.
    const std::vector<Case> cases{
        {"cooked", 1, 0, true, nullptr},
        {"missing ingredients", 3, 0, false, "NOT_ENOUGH_INGREDIENTS"},
        {"missing ingredients and a full queue", 3, 2, false, "NOT_ENOUGH_INGREDIENTS"},
        {"full queue", 1, 2, false, "PRODUCTION_FULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Production().foodProductionListList[0].foodProductionList.clear();
        Queue(0, c.queued);
        MenuComponentInventoryRecipes* r = Recipes(Open());
        Step();
        // The stock isn't restored between rows, so it is read anew each time. One dish of recipe
        // 1 takes 30 of FLESH_1.
        const int stock = gm.warehouseManager->GetWarehouseLootCount(LT::FLESH_1);
        const size_t before = Production().foodProductionListList[0].foodProductionList.size();
        Send(EventType::GAME_EVENT_START_FOOD_PRODUCTION, &Recipe(c.recipe));
        Deliver();
        EXPECT_EQ(Production().foodProductionListList[0].foodProductionList.size(),
                  before + (c.started ? 1 : 0));
        EXPECT_EQ(gm.warehouseManager->GetWarehouseLootCount(LT::FLESH_1), stock - (c.started ? 30 : 0));
        std::vector<std::string> tips;
        for (InfoTouchText* t : Tooltips()) tips.push_back(t->headline);
        EXPECT_EQ(tips,
                  c.tooltip ? std::vector<std::string>{lm->GetText(c.tooltip)} : std::vector<std::string>{});
        // Removed so that the next row finds only its own tooltip.
        for (InfoTouchText* t : Tooltips()) t->Dispose();
        ASSERT_NE(r, nullptr);
        Close();
    }
    // A start request without a recipe of the table is ignored.
    Open();
    // An equal recipe at another address: it is the place in the table that counts, not the
    // content.
    RecipeData stranger = Recipe(1);
    Send(EventType::GAME_EVENT_START_FOOD_PRODUCTION, &stranger);
    Deliver();
    EXPECT_EQ(Production().foodProductionListList[0].foodProductionList.size(), 2u);
}

TEST_F(ProductionScreenTest, StartingADishRecoloursTheCardsThatRanShort) {
    Listen();
    gm.warehouseManager->warehouseStorage.clear();
    // Exactly the 30 that one dish takes, so the first start empties the stock and the same card
    // goes from cookable to short.
    gm.warehouseManager->warehouseStorage.emplace_back(LT::FLESH_1, 30);
    gm.warehouseManager->PostLoadGame();
    MenuComponentInventoryRecipes* r = Recipes(Open());
    ItemInventoryRecipe* meatballs = Cards<ItemInventoryRecipe>(r->Grid()).at(0);
    ASSERT_EQ(meatballs->recipeID, 1);
    Send(EventType::GAME_EVENT_START_FOOD_PRODUCTION, &Recipe(1));
    Deliver();
    EXPECT_EQ(meatballs->startButtonBackground.Get()->GetComponent<TiledBar>()->selected, 1);
    EXPECT_EQ(MenuText::Mesh(meatballs->recipeIngredientText[0])->color, ItemInventoryRecipe::MISSING_FACE);
    // The list is not sorted again.
    EXPECT_EQ(Cards<ItemInventoryRecipe>(r->Grid()).at(0), meatballs);
}

TEST_F(ProductionScreenTest, TheUpgradeBadgeGrowsForAnAffordableUpgradeUnlessWithheld) {
    struct Case {
        const char* name;
        int recipe, level, beaten;
        bool badge;
    };
    // The badge for these recipes is withheld until a number of difficulties is beaten: one for
    // recipe 1, two for recipe 3, three for recipe 9. Recipe 9 is tried on both sides of its
    // limit. Level 19 is the last, so no upgrade is left however much money there is.
    const std::vector<Case> cases{
        {"affordable", 1, 0, 1, true},
        {"recipe 1 before the first difficulty", 1, 0, 0, false},
        {"recipe 3 before the second", 3, 0, 1, false},
        {"recipe 9 before the third", 9, 0, 2, false},
        {"recipe 9 from the third", 9, 0, 3, true},
        {"the last level", 1, 19, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd->cash = 100000000;
        pd->crystals = 100000;
        pd->highestDifficultyBeaten = c.beaten;
        Recipe(c.recipe).level = c.level;
        MenuComponentInventoryRecipes* r = Recipes(Open());
        // Looked up by id, because the order of the cards depends on which recipes can be cooked.
        ItemInventoryRecipe* card = nullptr;
        for (auto* k : Cards<ItemInventoryRecipe>(r->Grid()))
            if (k->recipeID == c.recipe) card = k;
        ASSERT_NE(card, nullptr);
        Steps(11);
        EXPECT_FLOAT_EQ(card->upgradeBatchStatus, c.badge ? 1.0f : 0.0f);
        // The recipe belongs to the manager and would keep the level for the rows after it.
        Recipe(c.recipe).level = 0;
        Close();
    }
}

TEST_F(ProductionScreenTest, ALevelChangedInThePopupShowsOnTheNextFrameAndCountsATutorialStep) {
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_UPGRADE_RECIPES;
    gm.tutorialManager->tutorialQuestProgress = 0;
    MenuComponentInventoryRecipes* r = Recipes(Open());
    ItemInventoryRecipe* card = Cards<ItemInventoryRecipe>(r->Grid()).at(0);
    ASSERT_EQ(card->recipeID, 1);
    EXPECT_TRUE(card->hasTutorialPointer);
    // Written straight into the recipe, without an event, so the card has to notice the difference
    // by itself on the next frame. Four levels at once count as one tutorial step.
    Recipe(1).level = 4;
    Step();
    EXPECT_EQ(gm.tutorialManager->tutorialQuestProgress, 1);
    // The hand goes with the step and does not come back once the quest has progressed.
    Step();
    EXPECT_FALSE(card->hasTutorialPointer);
    // Levels are stored from 0 and shown from 1, so 4 reads as 5.
    EXPECT_EQ(TextOf(card->levelText), "5");
    EXPECT_EQ(TextOf(card->recipePriceText), HUDManager::GetNumberText(Recipe(1).GetLevelBasedPrice()));
    EXPECT_EQ(TextOf(card->recipeIngredientText[0]),
              HUDManager::GetNumberText(Recipe(1).GetLevelBasedIngredientAmount(0)));
}

TEST_F(ProductionScreenTest, TheFirstRecipeCarriesTheHandOfItsTutorialQuest) {
    using Quest = TutorialData::TutorialQuest;
    using Where = TutorialPointer::PointerLocation;
    struct Case {
        const char* name;
        Quest quest;
        int queued;  // dishes already in line 0 (2 slots)
        Where pointer;
    };
    // Two conditions take the hand away: no matching quest, or a cooking quest that can't be
    // followed because both places of the line are taken. For cooking the hand points to the start
    // of a dish, for upgrading to the recipe's details.
    const std::vector<Case> cases{
        {"cook the first dish", Quest::TUTORIAL_QUEST_PRODUCE_FOOD, 0, Where::RECIPE_PRODUCE},
        {"cook, but the kitchen is full", Quest::TUTORIAL_QUEST_PRODUCE_FOOD, 2, Where::NONE},
        {"upgrade a recipe", Quest::TUTORIAL_QUEST_UPGRADE_RECIPES, 0, Where::RECIPE_INFO},
        {"no quest", Quest::TUTORIAL_QUEST_NONE, 0, Where::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm.tutorialManager->currentTutorialQuest = c.quest;
        // The hand goes once the quest has progressed, so the progress has to be 0 for it to show.
        gm.tutorialManager->tutorialQuestProgress = 0;
        Production().foodProductionListList[0].foodProductionList.clear();
        Queue(0, c.queued);
        MenuComponentInventoryRecipes* r = Recipes(Open());
        for (ItemInventoryRecipe* card : Cards<ItemInventoryRecipe>(r->Grid())) {
            const engine::SceneObject* hand = card->tutorialPointer.Get();
            const bool wanted = card->recipeID == 1 && c.pointer != Where::NONE;
            EXPECT_EQ(hand != nullptr, wanted) << card->recipeID;
            // EXPECT_EQ doesn't stop the test, so the pointer is tested again before it is used.
            if (hand && wanted) {
                EXPECT_EQ(hand->GetComponent<TutorialPointer>()->pointerLocation, c.pointer);
            }
        }
        Close();
    }
}

}  // namespace
