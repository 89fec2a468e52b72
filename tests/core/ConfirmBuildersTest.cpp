// The confirm builders: for each question its texts with their placeholders filled, the accept
// button's label, event, payload, price and kind, the decline button, the price area and whether
// a tap outside closes; their refusals; the reset-character price over time; the sale of loot;
// the purchase question by what is bought.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/InputControlManager.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/HeroUpgradeData.h"
#include "state/LootStorage.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"

namespace {

using screentest::EventType;
using Currency = PlayerData::Currency;
using EO = GameEventManager::EventObject;
using ST = WorldMapSelectable::SelectableType;
using Purchase = GameEventManager::ExtendedPurchaseObject;

constexpr int64_t kTicks = PlayerData::TICKS_TO_SECOND;

// Fixture that opens one confirm dialog at a time through the GameManager's builders and reads the
// fields they set, without tapping a button. A test that opens several in a row calls Drop()
// between them, since a builder does nothing while a dialog is open.
class ConfirmBuildersTest : public screentest::ScreenTest {
protected:
    MenuConfirm* Dialog() { return ScreenOf<MenuConfirm>(gm.menuConfirm); }
    // Closes the open dialog at once, so that the next builder may open one.
    void Drop() {
        // Nothing here accepts or declines the dialog, so its object is disposed and destroyed by
        // hand and showMenuConfirm is put back as well; a flag left set could make the next
        // builder refuse. The step gives the game a frame without the dialog.
        if (engine::SceneObject* o = gm.menuConfirm.Get()) {
            if (auto* d = o->GetComponent<MenuConfirm>()) d->Dispose();
            o->Destroy();
        }
        gm.showMenuConfirm = false;
        Step();
    }
    std::string T(const char* key) const { return lm->GetText(key); }
    static std::string N(int64_t n) { return HUDManager::GetNumberText(n); }
    static void ExpectCosts(const CostObject& a, const CostObject& b) {
        EXPECT_EQ(a.cash, b.cash);
        EXPECT_EQ(a.crystals, b.crystals);
        EXPECT_EQ(a.alienTech, b.alienTech);
        EXPECT_EQ(a.craftNormal, b.craftNormal);
        EXPECT_EQ(a.craftRare, b.craftRare);
        EXPECT_EQ(a.craftLegendary, b.craftLegendary);
    }
};

TEST_F(ConfirmBuildersTest, EachBuilderFillsItsQuestion) {
    RecipeData& recipe = gm.recipeManager->recipeList.at(0);
    // The line needs a dish that is cooking, or there would be nothing to finish and the builder
    // would open no dialog. The update comes before the crystal price, the value and the remaining
    // time are read from the manager.
    gm.foodProductionManager->AddFoodProduction(recipe, 0);
    gm.foodProductionManager->Update(0);
    FoodProductionManager& fpm = *gm.foodProductionManager;
    WeaponData* weapon = &gm.weaponManager->weaponList.at(0);
    // A weapon at level 0 is refused by the reset question, so it gets a level above that; the
    // refund expected further down is read from the weapon in this state.
    weapon->level = 3;
    CraftingData* item = &gm.craftingManager->craftingList.at(0);
    item->level = 2;
    // These two choose text variants: with a boost factor of 2 the ad question promises cooking
    // three times as fast, one step more, and an unlocked dog adds RESET_GAME_DESC_DOG to the
    // question about resetting the game.
    pd->productionBoostMultiplier = 2;
    pd->familyDogUnlocked = true;
    const int64_t caseValue = pd->GetCashCaseValue();
    const int crystals = fpm.GetTotalProductionCrystalCosts(0);
    ASSERT_GT(crystals, 0);
    const int droneTech = pd->droneUpgradeData.GetUpgradePrice(DroneUpgradeData::Attributes::SENSOR);

    // The default row is an unpriced, positive accept with a decline button, no price area, no
    // picture and touch close; the setters say what a row has beyond it.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string headline, question, accept;
        EventType event;
        EO payload;
        int price = 0;
        Currency currency = Currency::NONE;
        bool negative = false, noDecline = false, hasCosts = false;
        CostObject costs;
        bool income = false, touchClose = true;
        std::string image;

        // The setters return the row itself, so they can be chained behind Q() inside the list.
        // Price() is what the accept button carries, Costs() what the price area holds; a row can
        // have the second without the first, as the weapon reset does with its refund.
        Case& Price(int p, Currency c) {
            price = p;
            currency = c;
            return *this;
        }
        Case& Costs(const CostObject& co) {
            hasCosts = true;
            costs = co;
            return *this;
        }
        Case& Negative() { return negative = true, *this; }
        Case& NoDecline() { return noDecline = true, *this; }
        Case& Income() { return income = true, *this; }
        Case& NoTouchClose() { return touchClose = false, *this; }
        Case& Image(const char* i) { return image = i, *this; }
    };
    // Q takes what each question must state, so a forgotten text, event or payload does not
    // compile, while the rarer traits stay with the setters. A row without a payload passes {},
    // which must equal the dialog's empty acceptObject.
    const auto Q = [](const char* name, std::function<void()> open, std::string headline,
                      std::string question, std::string accept, EventType event, EO payload) {
        Case c;
        c.name = name;
        c.open = std::move(open);
        c.headline = std::move(headline);
        c.question = std::move(question);
        c.accept = std::move(accept);
        c.event = event;
        c.payload = std::move(payload);
        return c;
    };
    // The remaining time is rounded down before it is put into words, and the crystals in the text
    // come from the same value as the expected price. This question is the first row, so no frame
    // is stepped between reading the cooking time here and opening its dialog.
    const std::string finishQuestion =
        "Dishes worth " + N(fpm.GetTotalProductionValue(0)) + " are still cooking for " +
        HUDManager::CountdownToLongString(std::floor(fpm.GetTotalProductionTime(0))) +
        ". Finish them now for " + N(crystals) + " crystals?";
    // The lambdas capture by reference and run later in the loop, so the locals above must keep
    // their values until then. Amounts choose the wording: 3 cash cases give a plural and three
    // times the case value, 1 gives the singular. A pack of 50 is named as rare materials, while
    // the unknown size 7 leaves the question empty but still opens with its price. The crafting
    // improvement has price 0 on the button under its own currency kind, with the real costs split
    // over four materials in the price area.
    const std::vector<Case> cases{
        Q(
            "finish production", [&] { gm.CreateMenuConfirmFinishFoodProduction(ST::PRODUCTION_1); },
            T("FINISH_PRODUCTION"), finishQuestion, T("FINISH_PRODUCTION_CONFIRM"),
            EventType::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION, ST::PRODUCTION_1)
            .Price(crystals, Currency::DIAMONDS)
            .Costs(CostObject(0, crystals)),
        Q(
            "three cash cases", [&] { gm.CreateMenuConfirmBuyCashCase(3, 120); }, T("BUY_CASH_CASES"),
            "Buy 3 cash cases worth " + N(3 * caseValue) + "?", T("CONFIRM_PURCHASE_CONFIRM"),
            EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, 3)
            .Price(120, Currency::DIAMONDS)
            .Costs(CostObject(0, 120)),
        Q(
            "one cash case", [&] { gm.CreateMenuConfirmBuyCashCase(1, 50); }, T("BUY_CASH_CASES"),
            "Buy 1 cash case worth " + N(caseValue) + "?", T("CONFIRM_PURCHASE_CONFIRM"),
            EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, 1)
            .Price(50, Currency::DIAMONDS)
            .Costs(CostObject(0, 50)),
        Q(
            "rare crafting materials", [&] { gm.CreateMenuConfirmBuyCraftCase(50, 300); },
            T("BUY_CRAFT_CASES"), "Buy 50 rare crafting materials?", T("CONFIRM_PURCHASE_CONFIRM"),
            EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, 50)
            .Price(300, Currency::DIAMONDS)
            .Costs(CostObject(0, 300)),
        Q(
            "a pack of no known size", [&] { gm.CreateMenuConfirmBuyCraftCase(7, 10); }, T("BUY_CRAFT_CASES"),
            "", T("CONFIRM_PURCHASE_CONFIRM"), EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, 7)
            .Price(10, Currency::DIAMONDS)
            .Costs(CostObject(0, 10)),
        Q(
            "drone upgrade",
            [&] { gm.CreateMenuConfirmBuyDroneUpgrade(DroneUpgradeData::Attributes::SENSOR); },
            T("DRONE_IMPROVE_HEADER"), T("DRONE_IMPROVE_DESCRIPTION"), T("CONFIRM_IMPROVE"),
            EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, DroneUpgradeData::Attributes::SENSOR)
            .Price(droneTech, Currency::ALIEN_TECH)
            .Costs(CostObject(0, 0, droneTech, 0, 0, 0)),
        Q(
            "crafting improvement", [&] { gm.CreateMenuConfirmBuyCraftingUpgrade(item); },
            T("ITEM_IMPROVE_HEADER"), T("ITEM_IMPROVE_DESCRIPTION"), T("CONFIRM_IMPROVE"),
            EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE, item)
            .Price(0, Currency::CONDITIONAL_ALWAYS_ENABLED)
            .Costs(CostObject(0, 0, item->GetAlientechCraftingCosts(), item->GetNormalCraftingCosts(),
                              item->GetRareCraftingCosts(), item->GetLegendaryCraftingCosts())),
        Q(
            "watch an ad at factor 2", [&] { gm.CreateMenuConfirmWatchAds(EO(ST::PRODUCTION_2)); },
            T("WATCH_ADS"), "Watch another video and your kitchens cook three times as fast for 30 minutes.",
            T("WATCH_ADS_CONFIRM"), EventType::GAME_EVENT_START_AD_PRODUCTION, ST::PRODUCTION_2),
        Q("discard the hero's points", [&] { gm.CreateMenuConfirmDiscardImprovements(); },
          T("CONFIRM_CONTRIBUTE_POINTS"), T("CONFIRM_CONTRIBUTE_POINTS_DESC"),
          T("CONFIRM_CANCEL_CONTRIBUTE_POINTS"), EventType::GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE, {}),
        Q("second production building", [&] { gm.CreateMenuConfirmBuyProductionBuilding(); },
          T("CONFIRM_BUY_PRODUCTION_BUILDING"), T("CONFIRM_BUY_PRODUCTION_BUILDING_DESC"),
          T("CONFIRM_PURCHASE_CONFIRM"), EventType::GAME_EVENT_BUY_PRODUCTION_BUILDING_START, {}),
        Q("20 boosts", [&] { gm.CreateMenuConfirmBuyBoosts(); }, T("CONFIRM_BUY_BOOSTS"),
          T("CONFIRM_BUY_BOOSTS_DESC"), T("CONFIRM_PURCHASE_CONFIRM"),
          EventType::GAME_EVENT_BUY_BOOSTS_20_START, {}),
        Q("the dog", [&] { gm.CreateMenuConfirmBuyDog(); }, T("CONFIRM_BUY_DOG"),
          "The dog needs 20 minutes of rest after each mission. Adopt it for good and it joins every "
          "mission?",
          T("CONFIRM_PURCHASE_CONFIRM"), EventType::GAME_EVENT_BUY_DOG_START, {}),
        Q(
            "arena instruction", [&] { gm.CreateMenuConfirmArenaInstruction(); }, T("ARENA_MODE"),
            T("ARENA_MODE_DESC"), T("ARENA_MODE_CONFIRM"),
            EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::CONFIRM_SELECTION_Z)
            .NoDecline(),
        Q(
            "reset a weapon", [&] { gm.CreateMenuConfirmResetWeapon(weapon); }, T("RESET_WEAPON_HEADER"),
            "The weapon goes back to level 0 with " +
                N(static_cast<int64_t>(std::floor(weapon->GetDamage(0)))) +
                " damage. You get back what you paid for its upgrades.",
            T("RESET_WEAPON_CONFIRM"), EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, weapon)
            .Negative()
            .Costs(CostObject(weapon->GetRefundCash(), weapon->GetRefundCrystals()))
            .Income(),
        Q("reset the game with the dog", [&] { gm.CreateMenuConfirmResetGame(); }, T("RESET_GAME"),
          T("RESET_GAME_DESC") + " " + T("RESET_GAME_DESC_DOG"), T("RESET_GAME_CONFIRM"),
          EventType::GAME_EVENT_CONFIRM_RESET_GAME, {})
            .Negative(),
        Q("rate the game", [&] { gm.CreateMenuConfirmRateMe(); }, T("RATE_ME_5_STAR"),
          T("RATE_ME_5_STAR_DESC"), T("RATE_ME_ACCEPT"), EventType::GAME_EVENT_ACCEPT_RATE_ME, {})
            .NoTouchClose()
            .Image("Hints/5star_commander"),
        Q("restore the cloud backup", [&] { gm.CreateMenuRestoreBackupSavegame(); },
          T("CONFIRM_RESTORE_BACKUP_SAVEGAME"), T("CONFIRM_RESTORE_BACKUP_SAVEGAME_DESC"),
          T("BACKUP_SAVEGAME"), EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME, {})
            .NoTouchClose(),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        MenuConfirm* d = Dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(gm.showMenuConfirm);
        EXPECT_EQ(d->headline, c.headline);
        EXPECT_EQ(d->question, c.question);
        // The comparison above cannot see this where the expected text comes straight from T(): a
        // $ left in the template would then stand on both sides.
        EXPECT_EQ(d->question.find('$'), std::string::npos) << "every placeholder filled";
        EXPECT_EQ(d->acceptText, c.accept);
        EXPECT_EQ(d->acceptEvent, c.event);
        EXPECT_TRUE(d->acceptObject == c.payload);
        EXPECT_EQ(d->acceptPrice, c.price);
        EXPECT_EQ(d->acceptCurrency, c.currency);
        EXPECT_EQ(d->isNegativeAccept, c.negative);
        EXPECT_EQ(d->hasNoDeclineButton, c.noDecline);
        EXPECT_EQ(d->hasPurchaseComponent, c.hasCosts);
        if (c.hasCosts) ExpectCosts(d->purchaseCosts, c.costs);
        EXPECT_EQ(d->positiveCashIncome, c.income);
        EXPECT_EQ(d->dontCloseOnTouch, !c.touchClose);
        EXPECT_EQ(d->image, c.image);
        EXPECT_FLOAT_EQ(d->touchBaseZ, InputControlManager::CONFIRM_SELECTION_Z);
        Drop();
    }
    // Both values outlast the dialogs: once the arena question has been opened its instruction is
    // no longer due, and the restore question counts as declined from the moment it opens, though
    // no button was tapped.
    EXPECT_FALSE(pd->mayShowArenaInstruction);
    EXPECT_TRUE(gm.serverConfig->restoreBackupDeclined) << "declined unless accepted";
}

TEST_F(ConfirmBuildersTest, RefusedQuestionsOpenNothing) {
    WeaponData* weapon = &gm.weaponManager->weaponList.at(0);
    // At level 0 there is nothing to take back, so both resets must refuse. The same builders do
    // open a dialog for a weapon at level 3 in the test above and for a hero at level 4 in the
    // next one.
    weapon->level = 0;
    HeroUpgradeData* hero = pd->GetHeroUpgradeData(0);
    hero->level = 0;
    // The arena row stands last and leaves tutorialScreen set. The question about boosts after the
    // loop opens all the same, so the flag holds back the arena instruction and not each question.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"finishing a line with nothing cooking",
         [&] { gm.CreateMenuConfirmFinishFoodProduction(ST::PRODUCTION_2); }},
        {"resetting a weapon at level 0", [&] { gm.CreateMenuConfirmResetWeapon(weapon); }},
        {"resetting no weapon", [&] { gm.CreateMenuConfirmResetWeapon(nullptr); }},
        {"resetting a hero at level 0", [&] { gm.CreateMenuConfirmResetCharacter(hero); }},
        {"buying nothing", [&] { gm.CreateMenuConfirmBuyItem(nullptr); }},
        {"selling no stack", [&] { gm.CreateMenuSellLoot(nullptr, true); }},
        {"the arena instruction under a tutorial screen",
         [&] {
             gm.tutorialManager->tutorialScreen = true;
             gm.CreateMenuConfirmArenaInstruction();
         }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        open();
        // Flag and handle are both looked at, since a refusal must neither announce a dialog nor
        // create one. The rows need no Drop() between them, as nothing was opened.
        EXPECT_FALSE(gm.showMenuConfirm);
        EXPECT_FALSE(gm.menuConfirm.IsValid());
    }

    // With one dialog open, any other question is dropped and the first stays as it was.
    gm.CreateMenuConfirmBuyBoosts();
    // The handle proves that the dialog is still the same object, and the event checked below that
    // the two later calls did not rewrite its content.
    const engine::ObjectHandle first = gm.menuConfirm;
    gm.CreateMenuConfirmBuyDog();
    gm.CreateMenuConfirmResetGame();
    EXPECT_EQ(gm.menuConfirm, first);
    EXPECT_EQ(Dialog()->acceptEvent, EventType::GAME_EVENT_BUY_BOOSTS_20_START);
}

TEST_F(ConfirmBuildersTest, AHeroResetIsChargedForTheRestOfTheDay) {
    HeroUpgradeData* hero = pd->GetHeroUpgradeData(1);
    hero->level = 4;
    // Read once and used for each row, so the rows differ just in their distance to the last
    // reset. The level set above keeps the builder from refusing the hero.
    const int64_t now = GameManager::Now();
    struct Case {
        const char* name;
        int64_t sinceLastReset;  // ticks
        bool free;
        int crystals;
        const char* wait;
    };
    // One crystal stands for 300 seconds of the wait that is left of a day. An hour ago leaves
    // 86400 - 3600 = 82800 seconds, or 276 crystals; five minutes ago leaves 86100, or 287. At
    // exactly a day the wait and the price are 0, yet the question is still the paid one; a second
    // later it is free. A reset two hours in the future would leave 93600 seconds, or 312
    // crystals, but the wait is capped at 24 hours, which gives 288.
    const std::vector<Case> cases{
        {"an hour ago", 3600 * kTicks, false, 276, "23:00:00"},
        {"five minutes ago", 300 * kTicks, false, 287, "23:55:00"},
        {"exactly a day ago", 86400 * kTicks, false, 0, "0:00"},
        {"a day and a second ago", 86401 * kTicks, true, 0, ""},
        {"never", now, true, 0, ""},
        {"in the future (clock set back)", -7200 * kTicks, false, 288, "24:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row "never" passes now itself as the distance, which gives the timestamp 0. The row
        // with the clock set back passes a negative distance, which puts the timestamp two hours
        // ahead of now.
        hero->lastResetTimestamp = now - c.sinceLastReset;
        gm.CreateMenuConfirmResetCharacter(hero);
        MenuConfirm* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isNegativeAccept);
        EXPECT_TRUE(d->acceptObject == EO(hero));
        EXPECT_EQ(d->acceptEvent, EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER);
        if (c.free) {
            EXPECT_EQ(d->question, T("RESET_CHARACTER_DESCRIPTION"));
            EXPECT_FALSE(d->hasPurchaseComponent);
        } else {
            EXPECT_EQ(d->question,
                      std::string("Take back all improvement points of this hero and assign them anew? "
                                  "The next free reset is in ") +
                          c.wait + ".");
            EXPECT_TRUE(d->hasPurchaseComponent);
            ExpectCosts(d->purchaseCosts, CostObject(0, c.crystals));
        }
        Drop();
    }
}

TEST_F(ConfirmBuildersTest, SellingLootDependsOnTheSellQuestAndTheStorage) {
    LootStorage ls(LootData::LootType::FLESH_1, 12);
    // The stack is worth the price of one piece times its 12 pieces. The price area must hold this
    // sum in each row, even before the sell quest, when the sale is not possible yet.
    const int64_t value = gm.warehouseManager->GetLootValue(LootData::LootType::FLESH_1) * 12;
    struct Case {
        const char* name;
        bool solved, mainStorage;
        std::string question, accept;
        EventType event;
        EO payload;
    };
    // The first two rows differ in the storage flag alone; the overflow storage puts an extra
    // sentence in front of the usual text. Their payload is the stack's serial, not its address.
    // Before the quest the accept button sells nothing: it carries the event that closes an
    // overlay, with the confirm dialog's own depth as payload.
    const std::vector<Case> cases{
        {"main storage", true, true, T("SELL_LOOT_DESC"), T("SELL"),
         EventType::GAME_EVENT_INVENTORY_SELL_LOOT, ls.serial},
        {"overflow storage", true, false, T("SELL_LOOT_CONCEALABLE_DESC") + " " + T("SELL_LOOT_DESC"),
         T("SELL"), EventType::GAME_EVENT_INVENTORY_SELL_LOOT, ls.serial},
        {"before the sell quest", false, false, T("SELL_LOOT_DESC_NOT_POSSIBLE"), T("SELL_NOT_POSSIBLE"),
         EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::CONFIRM_SELECTION_Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the quest counts as solved just where the row adds it and
        // the order of the rows does not matter.
        gm.tutorialManager->tutorialQuestsSolved.clear();
        if (c.solved)
            gm.tutorialManager->tutorialQuestsSolved.push_back(
                TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
        gm.CreateMenuSellLoot(&ls, c.mainStorage);
        MenuConfirm* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->headline, "12\u00d7 " + T("LOOT_FLESH_1"));
        EXPECT_EQ(d->question, c.question);
        EXPECT_EQ(d->acceptText, c.accept);
        EXPECT_EQ(d->acceptEvent, c.event);
        EXPECT_TRUE(d->acceptObject == c.payload);
        EXPECT_EQ(d->acceptPrice, 0);
        ExpectCosts(d->purchaseCosts, CostObject(value, 0));
        Drop();
    }
}

TEST_F(ConfirmBuildersTest, ThePurchaseQuestionFollowsWhatIsBought) {
    WeaponData* weapon = &gm.weaponManager->weaponList.at(0);
    RecipeData* recipe = &gm.recipeManager->recipeList.at(0);
    struct Case {
        const char* name;
        ST type;
        EventType purchaseEvent;
        EO object;
        const char* headline;  // "" for none; the question is its "_DESC"
        const char* accept;
    };
    const EventType slot = EventType::GAME_EVENT_ADD_INVENTORY_SLOT;
    const EventType level = EventType::GAME_EVENT_INCREASE_LEVEL_CONFIRM;
    const EventType item = EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM;
    // The object alone does not settle the wording. The same weapon is an upgrade at HOME or in
    // WEAPON_SHOP with the level event, and a new weapon in SHOP with the purchase event. The
    // production rows ask for a slot or a recipe upgrade, each with its own event. Where no text
    // fits, as for a shop object that is neither weapon nor recipe, the dialog still opens with an
    // empty headline and question and keeps its accept button.
    const std::vector<Case> cases{
        {"weapon upgrade at home", ST::HOME, level, weapon, "CONFIRM_PURCHASE_NEW_WEAPON_UPDATE",
         "CONFIRM_IMPROVE"},
        {"weapon upgrade in the workshop", ST::WEAPON_SHOP, level, weapon,
         "CONFIRM_PURCHASE_NEW_WEAPON_UPDATE", "CONFIRM_IMPROVE"},
        {"production slot",
         ST::PRODUCTION_1,
         slot,
         {},
         "CONFIRM_PURCHASE_NEW_PRODUCTION",
         "CONFIRM_PURCHASE_CONFIRM"},
        {"recipe upgrade", ST::PRODUCTION_2, level, recipe, "CONFIRM_PURCHASE_NEW_RECIPE_UPDATE",
         "CONFIRM_IMPROVE"},
        {"storage slot", ST::STORAGE, slot, {}, "CONFIRM_PURCHASE_NEW_STORAGE", "CONFIRM_PURCHASE_CONFIRM"},
        {"a weapon in the shop", ST::SHOP, item, weapon, "CONFIRM_PURCHASE_NEW_WEAPON",
         "CONFIRM_PURCHASE_CONFIRM"},
        {"a recipe in the shop", ST::SHOP, item, recipe, "CONFIRM_PURCHASE_NEW_RECIPE",
         "CONFIRM_PURCHASE_CONFIRM"},
        {"something else in the shop", ST::SHOP, item, {}, "", "CONFIRM_PURCHASE_CONFIRM"},
        {"another kind", ST::LEVEL_ZONE, item, {}, "", "CONFIRM_PURCHASE_CONFIRM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = std::make_shared<Purchase>();
        o->selectableType = c.type;
        o->purchaseEventType = c.purchaseEvent;
        o->purchaseObject = c.object;
        o->purchaseCashCost = 1500;
        o->purchaseCrystalsCashCost = 7;
        gm.CreateMenuConfirmBuyItem(o);
        MenuConfirm* d = Dialog();
        ASSERT_NE(d, nullptr);
        const std::string headline = c.headline;
        // The empty key is handled apart, so that a row without a text expects an empty string and
        // not whatever a lookup of "_DESC" alone would give.
        EXPECT_EQ(d->headline, headline.empty() ? "" : lm->GetText(headline));
        EXPECT_EQ(d->question, headline.empty() ? "" : lm->GetText(headline + "_DESC"));
        EXPECT_EQ(d->acceptText, T(c.accept));
        // The widget that asked gets its own descriptor back with the event it named.
        EXPECT_EQ(d->acceptEvent, c.purchaseEvent);
        // Addresses are compared, not contents: a copy of the descriptor with equal fields would
        // fail here.
        EXPECT_EQ(d->acceptObject.As<Purchase>(), o.get());
        EXPECT_EQ(d->acceptPrice, 0);
        ExpectCosts(d->purchaseCosts, CostObject(1500, 7));
        EXPECT_FALSE(d->hasNoDeclineButton);
        Drop();
    }
}

}  // namespace
