// The upgrade pop-up and its card: what the card shows for each kind of item and state, the
// requests its buttons send, and what it does when they come back (level-up, purchase,
// production, selection, browsing, reset, info tooltips), with the re-tests of the balance.

#include "screens/family/ComponentUpgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/InputControlManager.h"
#include "hud/HUDManager.h"
#include "screens/family/MenuComponentUpgrade.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/family/SlotItemRecipe.h"
#include "screens/family/SlotItemRecipeUpgrade.h"
#include "screens/family/SlotItemWeapon.h"
#include "screens/family/SlotItemWeaponUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "screens/family/WeaponSlotParts.h"
#include "state/FoodProductionManager.h"
#include "state/HeroUpgradeData.h"
#include "state/RecipeData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using Currency = PlayerData::Currency;
using SelectableType = WorldMapSelectable::SelectableType;
using ICM = InputControlManager;

// Common base of the tests. The inherited recorder holds the events sent, so a test clears it just
// before the action it checks; whatever Open and the card sent earlier would otherwise be counted
// too.
class UpgradeCardTest : public screentest::ScreenTest {
protected:
    // The base set-up has to run first, since Listen builds on the game state it prepares.
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    WeaponData* Weapon(int id) { return gm.weaponManager->GetWeaponByID(id); }
    RecipeData* Recipe(int id) { return gm.recipeManager->GetRecipeByID(id); }
    HeroUpgradeData* Hero(HeroData::HeroID id) { return pd->GetHeroUpgradeData(id); }

    // The pop-up opened as the menu factory opens it, fully zoomed in.
    ComponentUpgrade* Open(RecipeData* rd, WeaponData* wd, SelectableType st) {
        // The order matters: the pop-up must exist before it can be zoomed in, and Card reads it
        // through gm.menuUpgrade, which this call fills.
        gm.CreateMenuUpgrade(rd, wd, st);
        OpenFully(gm.menuUpgrade);
        return Card();
    }
    // Walks from the menu to its panel, the panel's component, the card object and the card's
    // component. A link that does not resolve ends the walk with nullptr, so tests assert on the
    // result before using it.
    ComponentUpgrade* Card() {
        auto* menu = ScreenOf<MenuUpgrade>(gm.menuUpgrade);
        engine::SceneObject* panel = menu ? menu->upgradePanel.Get() : nullptr;
        auto* p = panel ? panel->GetComponent<MenuComponentUpgrade>() : nullptr;
        engine::SceneObject* card = p ? p->upgradeComponent.Get() : nullptr;
        return card ? card->GetComponent<ComponentUpgrade>() : nullptr;
    }
    static PurchaseDefaultButton* Button(const engine::ObjectHandle& h) {
        return UpgradeParts::PurchaseButtonOf(h);
    }
    // A handle that resolves to nothing counts as inactive. EXPECT_FALSE(Active(x)) therefore
    // holds for a hidden object and for one that was never built; where the difference matters,
    // test IsValid as well.
    static bool Active(const engine::ObjectHandle& h) {
        const engine::SceneObject* o = h.Get();
        return o && o->ActiveSelf();
    }
    // The event the confirm dialog's accept sends back: the request's own event with the request.
    void Accept(const std::shared_ptr<GameEventManager::ExtendedPurchaseObject>& request) {
        // Takes the place of the confirm dialog, so a test can answer a request without opening
        // that dialog, and can answer the same one twice. Deliver then lets the card handle it
        // before the test goes on.
        Send(request->purchaseEventType, request);
        Deliver();
    }
    // Adds to the present balance and does not set it, so tests that compare money read the
    // balance after this call.
    void Rich() {
        pd->AddCash(10'000'000);
        pd->AddCrystals(100'000);
    }
};

// --- what the card shows ---

TEST_F(UpgradeCardTest, EachKindOfItemGetsItsButtonsLabelsAndColumns) {
    // Needed by the last case: an unowned weapon 8 would open as an item for sale, with a price in
    // place of the select label.
    Weapon(8)->SetCollected(true);
    // In each case one of recipe and weapon is 0, which stands for none and is turned into a
    // nullptr for Open below.
    struct Case {
        const char* name;
        int recipe, weapon;
        SelectableType context;
        bool improveButton, resetButton, arrows;
        std::string mainLabel;
        Currency mainCurrency;
    };
    // The recipe for sale is searched for and not given by a fixed id, so the test does not depend
    // on which recipes the player owns at the start.
    const RecipeData* unowned = nullptr;
    for (const RecipeData& r : gm.recipeManager->recipeList)
        if (!r.collected) {
            unowned = &r;
            break;
        }
    ASSERT_NE(unowned, nullptr);
    const std::vector<Case> cases{
        {"recipe for sale", unowned->uniqueID, 0, SelectableType::SHOP, true, false, false,
         HUDManager::GetNumberText(unowned->GetPurchasePrice()), Currency::DIAMONDS},
        {"owned recipe", 1, 0, SelectableType::PRODUCTION_1, true, false, false,
         lm->GetText("CONFIRM_PRODUCE"), Currency::CONDITIONAL_ALWAYS_ENABLED},
        {"weapon for sale", 0, 5, SelectableType::SHOP, false, true, false,
         HUDManager::GetNumberText(Weapon(5)->GetPurchasePrice()), Currency::DIAMONDS},
        {"equipped weapon", 0, 2, SelectableType::WEAPON_SHOP, true, true, false,
         lm->GetText("WEAPON_ALREADY_SELECTED"), Currency::CONDITIONAL_ALWAYS_DISABLED},
        {"other owned weapon at home", 0, 8, SelectableType::HOME, true, true, true,
         lm->GetText("SELECT_WEAPON"), Currency::CONDITIONAL_ALWAYS_ENABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentUpgrade* card =
            Open(c.recipe ? Recipe(c.recipe) : nullptr, c.weapon ? Weapon(c.weapon) : nullptr, c.context);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->hasImproveButton, c.improveButton);
        // A card without an improve button has no such object at all. The reset button differs:
        // hasResetButton says that the card has one, while the object stays hidden until the
        // weapon has been improved.
        EXPECT_EQ(card->improveButton.IsValid(), c.improveButton);
        EXPECT_EQ(card->hasResetButton, c.resetButton);
        EXPECT_FALSE(Active(card->resetButton));
        EXPECT_EQ(card->hasUpDownControl, c.arrows);
        EXPECT_EQ(WidgetTest::TextOf(card->confirmButtonText), c.mainLabel);
        ASSERT_NE(Button(card->confirmButton), nullptr);
        EXPECT_EQ(Button(card->confirmButton)->currency, c.mainCurrency);
        // Both columns end at the same top, under the header.
        UpgradeSlotItem* l = card->BasicSlot();
        UpgradeSlotItem* r = card->UpgradeSlot();
        ASSERT_NE(l, nullptr);
        ASSERT_NE(r, nullptr);
        // The slots are placed by their lower edge, so y plus height gives the top. The two
        // columns may differ in height and position, yet the sums must agree to within 0.01.
        const float lTop = card->basicComponentObject->transform.localPosition.y + l->GetHeight();
        const float rTop = card->upgradeComponentObject->transform.localPosition.y + r->GetHeight();
        EXPECT_NEAR(lTop, rTop, 0.01f);
        EXPECT_GT(card->headerText->transform.localPosition.y, lTop);
        EXPECT_GE(card->GetHeight(), card->headerText->transform.localPosition.y);
        // Each case closes its pop-up and waits for the fade. The assertion after it stops the
        // test if the pop-up is still there, because the next Open would otherwise meet the old
        // one.
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Steps(30);
        ASSERT_FALSE(gm.showMenuUpgrade);
    }
}

TEST_F(UpgradeCardTest, ARecipeForSaleShowsTheCostOfItsFirstImproveOnAnInactiveButton) {
    RecipeData* r = nullptr;
    for (RecipeData& x : gm.recipeManager->recipeList)
        if (!x.collected) {
            r = &x;
            break;
        }
    ASSERT_NE(r, nullptr);
    // With plenty of money, the inactive improve button below can be due only to the missing
    // ownership and not to the balance.
    Rich();
    ComponentUpgrade* card = Open(r, nullptr, SelectableType::SHOP);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Button(card->improveButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
    // The cost functions take the level to be reached: a recipe at level 0 asks for the price of
    // level 1.
    EXPECT_EQ(card->upgradeCashPrice, r->GetRecipeUpgradeCashCost(1));
    // The cost row stays visible although the button is inactive, so the player sees the price of
    // improving before buying the recipe.
    EXPECT_TRUE(Active(card->cashCostText));
    EXPECT_EQ(card->confirmButtonIcon.IsValid(), true);
    // The buy request carries the crystal price and comes back as the purchase confirm's accept.
    ASSERT_NE(card->purchaseObject, nullptr);
    // The request names the event that is sent back when the player accepts, which is how the
    // shared confirm dialog can serve purchases and level-ups alike.
    EXPECT_EQ(card->purchaseObject->purchaseEventType, EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM);
    EXPECT_EQ(card->purchaseObject->purchaseCrystalsCashCost, r->GetPurchasePrice());
    EXPECT_EQ(card->purchaseObject->selectableType, SelectableType::SHOP);
}

TEST_F(UpgradeCardTest, HeadersNameRarityAndTheShownLevel) {
    // Levels are stored from 0 and shown from 1, so level 2 reads as 3 and level 9 as 10. The
    // improved flag selects the words ending in _IMPROVED, and a normal weapon that is not
    // improved has no brackets at all.
    struct Case {
        const char* name;
        WeaponData::Rarity rarity;
        bool improved;
        int level;
        std::string suffix;
    };
    const std::vector<Case> cases{
        {"normal", WeaponData::Rarity::NORMAL, false, 0, ", " + lm->GetText("LEVEL") + " 1"},
        {"expert", WeaponData::Rarity::EXPERT, false, 2,
         " (" + lm->GetText("EXPERT") + "), " + lm->GetText("LEVEL") + " 3"},
        {"improved normal", WeaponData::Rarity::NORMAL, true, 0,
         " (" + lm->GetText("NORMAL_IMPROVED") + "), " + lm->GetText("LEVEL") + " 1"},
        {"improved legendary", WeaponData::Rarity::LEGENDARY, true, 9,
         " (" + lm->GetText("LEGENDARY_IMPROVED") + "), " + lm->GetText("LEVEL") + " 10"},
    };
    WeaponData* w = Weapon(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared weapon is changed in place before the card is opened, since the header is
        // built from its values at that moment.
        w->rarity = c.rarity;
        w->hasStoreDependency = c.improved;
        w->level = c.level;
        ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetHeaderString(), lm->GetText(w->name) + c.suffix);
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Steps(30);
    }
    // A recipe's rarity has its own words.
    RecipeData* r = Recipe(1);
    r->rarity = RecipeData::Rarity::LEGENDARY;
    ComponentUpgrade* card = Open(r, nullptr, SelectableType::PRODUCTION_1);
    ASSERT_NE(card, nullptr);
    // Looks for the bracketed word alone; the name and the level around it were covered by the
    // weapon cases.
    EXPECT_NE(card->GetHeaderString().find("(" + lm->GetText("IDOLIZED") + ")"), std::string::npos);
}

TEST_F(UpgradeCardTest, AHeaderTooWideForTheCardShrinksItsFont) {
    WeaponData* w = Weapon(2);
    // The longest one-line text of the language file, as a name.
    w->name = "WEAPON_5_DESC_NEW";
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    const engine::TextMesh* mesh = card->headerText->GetComponent<engine::TextMesh>();
    ASSERT_NE(mesh, nullptr);
    // The font shrinks by the ratio of the allowed width to the width at size 42.
    const float wide = UpgradeParts::Size(card->headerText).x;
    MenuText::SetFontSize(card->headerText, 42);
    const float full = UpgradeParts::Size(card->headerText).x;
    // Makes sure the chosen text really is too wide at size 42. Otherwise the card would have had
    // no reason to shrink it and the rest would prove nothing.
    EXPECT_GT(full, 0.85f * card->width);
    EXPECT_EQ(mesh->fontSize, 42);
    EXPECT_LT(wide, full);
    // Repeats the card's calculation: allowed width over full width, times 42, cut down to a whole
    // size. A text 1.6 times too wide gives 26.25 and so size 26; cutting down and not rounding
    // keeps it within the allowed width.
    MenuText::SetFontSize(card->headerText, std::trunc(42 * 0.85f * card->width / full));
    EXPECT_FLOAT_EQ(UpgradeParts::Size(card->headerText).x, wide);
}

TEST_F(UpgradeCardTest, TheImproveStateTestsOwnershipTopLevelCashThenCrystals) {
    using S = ComponentUpgrade::ImproveState;
    // The price is 50 cash and 5 crystals in every case. The third case lacks both and must report
    // the cash, which shows that cash is tested first; the last has exactly the price, which is
    // enough. The first two have money to spare, so ownership and the top level are tested before
    // any price.
    struct Case {
        bool owned, improvable;
        int64_t cash;
        int crystals;
        S expected;
    };
    for (const Case& c : std::vector<Case>{{false, true, 100, 10, S::UNAVAILABLE},
                                           {true, false, 100, 10, S::UNAVAILABLE},
                                           {true, true, 49, 0, S::CASH_MISSING},
                                           {true, true, 49, 10, S::CASH_MISSING},
                                           {true, true, 50, 4, S::CRYSTALS_MISSING},
                                           {true, true, 50, 5, S::ENABLED}})
        EXPECT_EQ(ComponentUpgrade::ImproveStateFor(c.owned, c.improvable, c.cash, c.crystals, 50, 5),
                  c.expected)
            << c.owned << c.improvable << " " << c.cash << " " << c.crystals;
    // The level is padded to two digits: 1 becomes 01, while 10 stays as it is.
    EXPECT_EQ(ComponentUpgrade::LevelUpProductKey("weapon_upgrade_", 1), "weapon_upgrade_01");
    EXPECT_EQ(ComponentUpgrade::LevelUpProductKey("weapon_upgrade_", 9), "weapon_upgrade_09");
    EXPECT_EQ(ComponentUpgrade::LevelUpProductKey("recipe_upgrade_", 10), "recipe_upgrade_10");
}

TEST_F(UpgradeCardTest, ATopLevelItemHasAnInactiveImproveButtonAndNoCostRow) {
    // Takes the balance out of the question, so that an inactive button can be due only to the
    // level.
    Rich();
    struct Case {
        const char* name;
        RecipeData* recipe;
        WeaponData* weapon;
        int level;
        bool improvable;
    };
    // Tier 6 weapons have their own, much higher top level, so one of them is needed besides the
    // ordinary weapon. It is searched for by tier and hero, as its id does not matter.
    WeaponData* tier6 = nullptr;
    for (WeaponData& w : gm.weaponManager->weaponList)
        if (w.weaponTier == 6 && w.user == HeroData::HeroID::DAD) {
            tier6 = &w;
            break;
        }
    ASSERT_NE(tier6, nullptr);
    // An unowned weapon has an inactive improve button at any level, which would hide the effect
    // tested here.
    tier6->SetCollected(true);
    // The stored top level is 19 for ordinary items and 998 for tier 6. The pair 997 and 998
    // checks both sides of that limit: one more level is possible at 997 and none at 998.
    const std::vector<Case> cases{{"recipe at 19", Recipe(1), nullptr, 19, false},
                                  {"weapon at 19", nullptr, Weapon(2), 19, false},
                                  {"tier 6 at 997", nullptr, tier6, 997, true},
                                  {"tier 6 at 998", nullptr, tier6, 998, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recipe) c.recipe->level = c.level;
        if (c.weapon) c.weapon->level = c.level;
        ComponentUpgrade* card = Open(c.recipe, c.weapon, SelectableType::WEAPON_SHOP);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isImproveable, c.improvable);
        // A price may be in cash, in crystals or in both, so either text counts as a cost row. At
        // the top level both must be hidden.
        EXPECT_EQ(Active(card->cashCostText) || Active(card->diamondCostText), c.improvable);
        // The button of the improvable case is left out, because its state also depends on whether
        // the balance covers the price of that level.
        if (!c.improvable) {
            EXPECT_EQ(Button(card->improveButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
        }
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Steps(30);
    }
}

TEST_F(UpgradeCardTest, ACostRowInCashAndCrystalsIsCentredOverTheImproveButton) {
    Rich();
    WeaponData* w = Weapon(2);
    w->level = 6;  // the next level costs crystals as well
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    ASSERT_GT(card->upgradeDiamondsPrice, 0);
    ASSERT_GT(card->upgradeCashPrice, 0);
    // The plus sign belongs to the cash text and joins it to the crystal price that follows.
    EXPECT_EQ(WidgetTest::TextOf(card->cashCostText),
              HUDManager::GetNumberText(card->upgradeCashPrice) + " +");
    EXPECT_EQ(WidgetTest::TextOf(card->diamondCostText),
              HUDManager::GetNumberText(card->upgradeDiamondsPrice));
    // Cash icon, cash text, crystal icon, crystal text from left to right, around the column's centre.
    const float xs[] = {
        card->cashCostIcon->transform.localPosition.x, card->cashCostText->transform.localPosition.x,
        card->diamondCostIcon->transform.localPosition.x, card->diamondCostText->transform.localPosition.x};
    for (int i = 1; i < 4; ++i) EXPECT_GT(xs[i], xs[i - 1]);
    // The first item must lie left of the column's centre and the last one right of it. This
    // brackets the centre without fixing the exact spacing, which depends on the widths of the
    // texts.
    EXPECT_LT(xs[0], card->upgradeCostX);
    EXPECT_GT(xs[3], card->upgradeCostX);
    // The row must sit above the top edge of the button and not overlap it.
    EXPECT_GT(card->cashCostText->transform.localPosition.y, ComponentUpgrade::BUTTON_HEIGHT);
}

// --- requests and answers ---

TEST_F(UpgradeCardTest, TheImproveButtonAsksThePurchaseConfirmAndALevelUpPaysOnce) {
    Rich();
    WeaponData* w = Weapon(2);
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(Active(card->resetButton));
    // Balance and price are noted before the tap, since the level-up changes the balance and puts
    // the price of the following level into the card.
    const int64_t cash = pd->GetCash();
    const int64_t price = card->upgradeCashPrice;
    // Cleared so that the request is the first event recorded, which is what events.front() below
    // relies on.
    recorder.events.clear();
    TapButton(Button(card->improveButton));
    // The tap alone changes neither level nor balance. It hands a request to the purchase confirm,
    // and the card acts when the event named in that request comes back.
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 1);
    auto request = recorder.events.front().eventObject.AsPurchase();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->purchaseEventType, EventType::GAME_EVENT_INCREASE_LEVEL_CONFIRM);
    EXPECT_EQ(request->purchaseCashCost, price);
    EXPECT_EQ(request->selectableType, SelectableType::WEAPON_SHOP);

    recorder.events.clear();
    Accept(request);
    EXPECT_EQ(w->level, 1);
    EXPECT_EQ(pd->GetCash(), cash - price);
    EXPECT_TRUE(Active(card->resetButton));
    // One close event, at the depth of the confirm dialog: the dialog goes and the upgrade pop-up
    // stays open for the next level.
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START),
              std::vector<float>{ICM::CONFIRM_SELECTION_Z});
    const auto& solved = gm.tutorialManager->tutorialsSolved;
    EXPECT_NE(std::find(solved.begin(), solved.end(), TutorialData::TutorialEvent::TUTORIAL_UPGRADE_WEAPONS),
              solved.end());
    // The same accept once more (the dialog still fading) takes nothing: the card has a new request.
    Accept(request);
    EXPECT_EQ(w->level, 1);
    EXPECT_EQ(pd->GetCash(), cash - price);
    // The next prices are on the button at once.
    EXPECT_EQ(card->upgradeCashPrice, w->GetWeaponUpgradeCashCost(2));
}

TEST_F(UpgradeCardTest, ALevelUpTheBalanceNoLongerCoversChangesNothing) {
    Rich();
    ComponentUpgrade* card = Open(nullptr, Weapon(2), SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    // Keeps the request made while the balance still covered the price. It stays a valid request,
    // so only a new test of the balance on accept can refuse it.
    auto request = card->improveRequest;
    pd->RemoveCash(pd->GetCash());
    recorder.events.clear();
    Accept(request);
    EXPECT_EQ(Weapon(2)->level, 0);
    EXPECT_EQ(pd->GetCash(), 0);
    // Without a level-up the confirm dialog is not closed either.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 0);
}

TEST_F(UpgradeCardTest, ALevelUpDuringTheUpgradeQuestCountsAStepForAnyWeapon) {
    Rich();
    // Puts the player into the upgrade quest by hand. With a goal of 5, a single level-up should
    // read as progress 1.
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_UPGRADE_WEAPONS;
    gm.tutorialManager->tutorialQuestProgressMax = 5;
    ComponentUpgrade* card = Open(nullptr, Weapon(3), SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    Accept(card->improveRequest);
    EXPECT_EQ(gm.tutorialManager->tutorialQuestProgress, 1);
    // During the quest this level-up counts as a step and does not enter the list of solved
    // tutorials, unlike the one outside the quest in the test of the improve button.
    EXPECT_TRUE(gm.tutorialManager->tutorialsSolved.empty());
}

TEST_F(UpgradeCardTest, AnImproveButtonWakesUpWhenTheCashArrivesWhileTheCardIsOpen) {
    ComponentUpgrade* card = Open(nullptr, Weapon(2), SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    // Rich is not called here, so the starting cash does not cover the first level and the button
    // opens inactive, with the reason as its disabled text.
    EXPECT_EQ(Button(card->improveButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
    EXPECT_EQ(Button(card->improveButton)->disabledText, lm->GetText("INFO_PURCHASE_CASH_MISSING"));
    EXPECT_FALSE(card->cashCostVisualAffordable);
    // Adding exactly the price is enough whatever the player had before, since a balance equal to
    // the price counts as covered.
    pd->AddCash(card->upgradeCashPrice);
    // One step without reopening the card: it must notice the new balance by itself, and change
    // button, price colour and the flags that go with them together.
    Step();
    EXPECT_EQ(Button(card->improveButton)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);
    EXPECT_TRUE(card->visualActiveImproveButton);
    EXPECT_TRUE(card->cashCostVisualAffordable);
    EXPECT_EQ(card->cashCostText->GetComponent<engine::TextMesh>()->color,
              MenuText::ToBytes(ComponentUpgrade::AFFORDABLE_FACE));
}

TEST_F(UpgradeCardTest, BuyingAWeaponEquipsItFromTheEquippedTierUpAndClosesBothDialogs) {
    struct Case {
        const char* name;
        int equipped, bought;
        bool switches;
    };
    // Weapon 11 is the equipped one in the third case, so the player has to own it.
    Weapon(11)->SetCollected(true);
    for (const Case& c : std::vector<Case>{
             {"equal tier", 2, 5, true}, {"higher tier", 2, 8, true}, {"lower tier", 11, 8, false}}) {
        SCOPED_TRACE(c.name);
        // Every case has to start from an unowned weapon. Weapon 8 is bought in the second case
        // and again in the third, so its ownership is taken back here.
        Weapon(c.bought)->SetCollected(false);
        Hero(HeroData::HeroID::DAD)->weaponSelectedID = c.equipped;
        pd->AddCrystals(Weapon(c.bought)->GetPurchasePrice());
        // Read after the price has been added, so that the check below compares the balance just
        // before and just after the purchase.
        const int crystals = pd->GetCrystals();
        const int owned = gm.weaponManager->weaponUnlockCount;
        ComponentUpgrade* card = Open(nullptr, Weapon(c.bought), SelectableType::SHOP);
        ASSERT_NE(card, nullptr);
        recorder.events.clear();
        Accept(card->purchaseObject);
        EXPECT_TRUE(Weapon(c.bought)->collected);
        EXPECT_TRUE(Weapon(c.bought)->isNew);
        EXPECT_EQ(pd->GetCrystals(), crystals - Weapon(c.bought)->GetPurchasePrice());
        EXPECT_EQ(gm.weaponManager->weaponUnlockCount, owned + 1);
        // A purchase equips the weapon if its tier is at least that of the equipped one. Going
        // from 2 to 5 (equal) or 8 (higher) switches, while 8 bought with 11 equipped leaves 11 in
        // place.
        EXPECT_EQ(Hero(HeroData::HeroID::DAD)->weaponSelectedID, c.switches ? c.bought : c.equipped);
        // Equipping through a purchase sends no switch event, unlike the select button.
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_WEAPON_SWITCHED), 0);
        // Both dialogs are closed, and in this order: the confirm dialog first, then the upgrade
        // pop-up beneath it.
        EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START),
                  (std::vector<float>{ICM::CONFIRM_SELECTION_Z, ICM::MENU_UPGRADE_Z}));
        Steps(30);
        EXPECT_FALSE(gm.showMenuUpgrade);
    }
}

TEST_F(UpgradeCardTest, APurchaseThePlayerCannotPayOrHasMadeAlreadyTakesNothing) {
    WeaponData* w = Weapon(8);
    pd->RemoveCrystals(pd->GetCrystals());
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::SHOP);
    ASSERT_NE(card, nullptr);
    auto request = card->purchaseObject;
    recorder.events.clear();
    // With no crystals the purchase is refused and neither dialog is closed. The request stays
    // usable, and the same one succeeds below once the crystals are there.
    Accept(request);
    EXPECT_FALSE(w->collected);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 0);
    // Paid once; a second accept while the dialogs fade takes nothing more.
    pd->AddCrystals(2 * w->GetPurchasePrice());
    Accept(request);
    ASSERT_TRUE(w->collected);
    Accept(request);
    EXPECT_EQ(pd->GetCrystals(), w->GetPurchasePrice());
}

TEST_F(UpgradeCardTest, ProducingUsesTheContextsLineAndAFullLineOnlySaysSo) {
    RecipeData* r = Recipe(1);
    // 500 of every ingredient should last for all the dishes, so a refusal further down comes from
    // the full line and not from the stock.
    for (const RecipeData::Ingredient& i : r->ingredientList)
        gm.warehouseManager->AddLootToWarehouse(LootStorage(i.lootType, 500));
    ASSERT_TRUE(gm.warehouseManager->CheckWarehouseForRecipe(*r));
    struct Case {
        SelectableType context;
        int line;
    };
    for (const Case& c :
         std::vector<Case>{{SelectableType::PRODUCTION_1, 0}, {SelectableType::PRODUCTION_2, 1}}) {
        ComponentUpgrade* card = Open(r, nullptr, c.context);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Button(card->confirmButton)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);
        recorder.events.clear();
        TapButton(Button(card->confirmButton));
        ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_FOOD_PRODUCTION), 1);
        // The tap only sends the event; the dish is queued once the card has handled it in this
        // step.
        Step();
        const auto& queue = gm.foodProductionManager->foodProductionListList;
        EXPECT_EQ(queue[static_cast<size_t>(c.line)].foodProductionList.size(), 1u);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_UPDATE_RECIPES), 1);
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Steps(30);
    }
    // Line 0 holds two dishes: the third request leaves everything as it was and says so.
    ComponentUpgrade* card = Open(r, nullptr, SelectableType::PRODUCTION_1);
    ASSERT_NE(card, nullptr);
    Send(EventType::GAME_EVENT_CONFIRM_FOOD_PRODUCTION, r);
    Step();
    ASSERT_EQ(gm.foodProductionManager->foodProductionListList[0].foodProductionList.size(), 2u);
    // Read after the second dish has been paid for, so that any ingredients taken by the refused
    // third request would show as a difference.
    const int stock = gm.warehouseManager->GetWarehouseIngredientCount(*r, 0);
    Send(EventType::GAME_EVENT_CONFIRM_FOOD_PRODUCTION, r);
    Step();
    EXPECT_EQ(gm.foodProductionManager->foodProductionListList[0].foodProductionList.size(), 2u);
    EXPECT_EQ(gm.warehouseManager->GetWarehouseIngredientCount(*r, 0), stock);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips().front()->headline, lm->GetText("PRODUCTION_FULL"));
}

TEST_F(UpgradeCardTest, SelectingAWeaponEquipsItAndTellsWhichHero) {
    WeaponData* w = Weapon(8);
    w->SetCollected(true);
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    recorder.events.clear();
    TapButton(Button(card->confirmButton));
    Step();
    EXPECT_EQ(Hero(HeroData::HeroID::DAD)->weaponSelectedID, 8);
    // Choosing an owned weapon reports the switch, once.
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_WEAPON_SWITCHED), 1);
    for (const auto& e : recorder.events)
        if (e.eventType == EventType::GAME_EVENT_WEAPON_SWITCHED) {
            // The event carries a number for the hero and not the weapon's id: 1 for DAD, whose
            // weapon 8 was chosen.
            EXPECT_EQ(e.eventObject.AsInt(), 1);
        }
    // The open card changes its label and button at once, so the same weapon cannot be selected a
    // second time.
    EXPECT_EQ(WidgetTest::TextOf(card->confirmButtonText), lm->GetText("WEAPON_ALREADY_SELECTED"));
    EXPECT_EQ(Button(card->confirmButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
    EXPECT_EQ(Button(card->confirmButton)->disabledText, lm->GetText("INFO_WEAPON_ALREADY_EQUIPPED"));
}

TEST_F(UpgradeCardTest, ArrowsBrowseTheHerosOwnedWeaponsByValueAndStopAtTheEnds) {
    // Browsing visits owned weapons only, so two more are needed to have something to go up to
    // from weapon 2.
    Weapon(8)->SetCollected(true);
    Weapon(11)->SetCollected(true);
    ComponentUpgrade* card = Open(nullptr, Weapon(2), SelectableType::HOME);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->hasUpDownControl);
    // Weapon 2 is the lowest owned weapon by value, so the arrow at that end is inactive while the
    // other one works.
    EXPECT_EQ(Button(card->downButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
    EXPECT_EQ(Button(card->upButton)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);
    // A copy of the handle, taken before the tap. Comparing with it afterwards shows whether the
    // rebuilt card kept the same button object or made a new one.
    const engine::ObjectHandle up = card->upButton;
    // Asked before the tap, with true for the upward direction, so that the expected weapon comes
    // from the manager's own order by value.
    const int next = gm.weaponManager->GetNextWeaponIDByValue(*Weapon(2), true);
    TapButton(Button(card->upButton));
    Step();
    EXPECT_EQ(card->weaponData, Weapon(next));
    EXPECT_EQ(card->upButton, up);  // the arrows survive the rebuild
    EXPECT_EQ(Button(card->downButton)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);
    // A request for the one below the lowest does nothing.
    card->weaponData = Weapon(2);
    card->Recreate();
    Step();
    recorder.events.clear();
    // False asks for the weapon below. The inactive arrow would not send this, so sending it
    // directly tests that the handler itself stops at the end.
    Send(EventType::GAME_EVENT_TOGGLE_WEAPON_VIEW, false);
    Step();
    EXPECT_EQ(card->weaponData, Weapon(2));
    // Outside the family screen there are no arrows.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Steps(30);
    ComponentUpgrade* shop = Open(nullptr, Weapon(2), SelectableType::WEAPON_SHOP);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->hasUpDownControl);
}

TEST_F(UpgradeCardTest, AResetRefundsHalfThePricesAndOnlyForTheCardsOwnImprovedWeapon) {
    WeaponData* w = Weapon(2);
    // The level is set before the card is opened, which is why the reset button is active at once
    // and needs no level-up first.
    w->level = 7;
    w->clickLevelUpgradeBadge = 8;
    // The refunds have to be read while the weapon is still at level 7; afterwards there is
    // nothing left to compare the balance with.
    const int crystals = w->GetRefundCrystals();
    const int64_t cash = w->GetRefundCash();
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Active(card->resetButton));
    recorder.events.clear();
    TapButton(UpgradeParts::ButtonOf(card->resetButton));
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_START_RESET_WEAPON), 1);
    // Another weapon's reset is not this card's.
    const int64_t before = pd->GetCash();
    // The event reaches the card whatever weapon it names, so the card has to compare it with its
    // own. Level 7 must remain.
    Send(EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, Weapon(3));
    Step();
    EXPECT_EQ(w->level, 7);
    recorder.events.clear();
    Send(EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, w);
    Deliver();
    EXPECT_EQ(w->level, 0);
    // The rebuilt card raises the badge again only when level 2 is affordable.
    EXPECT_EQ(w->clickLevelUpgradeBadge, w->CanAffordUpgrade() ? 1 : 0);
    EXPECT_EQ(pd->GetCash(), before + cash);
    // 100 is the player's starting balance, as nothing in this test has added or spent crystals
    // before the refund.
    EXPECT_EQ(pd->GetCrystals(), 100 + crystals);
    EXPECT_FALSE(Active(card->resetButton));
    EXPECT_EQ(card->itemLevel, 0);
    // Only the confirm dialog closes; the card stays open and shows the weapon at level 0.
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START),
              std::vector<float>{ICM::CONFIRM_SELECTION_Z});
    // Level 0 now: a further reset request does nothing.
    Send(EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, w);
    Step();
    EXPECT_EQ(pd->GetCash(), before + cash);
}

TEST_F(UpgradeCardTest, AnInfoButtonOpensItsTooltipAndClosesItOnTheSecondTap) {
    WeaponData* w = Weapon(5);  // a legendary: three active info rows
    w->SetCollected(true);
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    // BasicSlot returns the common base of all slots, so the cast also checks that a weapon card
    // was given a weapon slot.
    auto* slot = dynamic_cast<SlotItemWeapon*>(card->BasicSlot());
    ASSERT_NE(slot, nullptr);
    recorder.events.clear();
    TapButton(UpgradeParts::ButtonOf(slot->weaponInfoButton[1]));
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO), 1);
    // The event carries the button as its object and the row number as its second value, so the
    // card knows which tooltip is meant and where it belongs.
    EXPECT_EQ(recorder.events.front().eventObject.AsObject(), slot->weaponInfoButton[1]);
    EXPECT_EQ(recorder.events.front().eventObjectOpt.AsInt(), 1);
    Step();
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips().front()->headline, lm->GetText("SPECIAL_EFFEKT"));
    // Another button opens a second one; the same again closes that one.
    Send(EventType::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO, slot->weaponInfoButton[2], 2);
    Step();
    EXPECT_EQ(Tooltips().size(), 2u);
    Send(EventType::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO, slot->weaponInfoButton[2], 2);
    // A new tooltip is there after one step, but a closed one needs time to fade before it is
    // gone. The one left over belongs to button 1, which was not asked for again.
    Steps(30);
    EXPECT_EQ(Tooltips().size(), 1u);
}

TEST_F(UpgradeCardTest, EventsArrivingAfterDisposeAreIgnored) {
    // The balance covers the level-up and the request is the card's own, so nothing but the
    // disposal can stop it.
    Rich();
    ComponentUpgrade* card = Open(nullptr, Weapon(2), SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    auto request = card->improveRequest;
    card->Dispose();
    EXPECT_TRUE(card->blockEventAfterDestroy);
    // Called directly and not through the event manager, so the check reaches the card's own guard
    // whether or not it is still registered as a listener.
    card->OnEventReceived({EventType::GAME_EVENT_INCREASE_LEVEL_CONFIRM, request, {}});
    EXPECT_EQ(Weapon(2)->level, 0);
}

// --- slots ---

TEST_F(UpgradeCardTest, TheRecipesUpgradeSlotPreviewsTheNextLevelOrRepeatsTheTopOne) {
    RecipeData* r = Recipe(1);
    struct Case {
        int level;
        const char* title;
        int shown;
    };
    for (const Case& c :
         std::vector<Case>{{0, "NEXT_LEVEL", 1}, {18, "NEXT_LEVEL", 19}, {19, "MAX_LEVEL", 19}}) {
        SCOPED_TRACE(c.level);
        r->level = c.level;
        // The slot shows the level after the current one, held at 19: 0 gives 1, 18 gives 19, and
        // 19 stays 19 under the title for the top level.
        EXPECT_EQ(SlotItemRecipeUpgrade::ShownLevel(c.level), c.shown);
        ComponentUpgrade* card = Open(r, nullptr, SelectableType::PRODUCTION_1);
        ASSERT_NE(card, nullptr);
        auto* slot = dynamic_cast<SlotItemRecipeUpgrade*>(card->UpgradeSlot());
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(WidgetTest::TextOf(slot->nextLevelText), lm->GetText(c.title));
        // The sales price must follow the level shown in this slot and not the recipe's present
        // level. The two differ in every case but the last.
        EXPECT_EQ(WidgetTest::TextOf(slot->salesPriceText),
                  HUDManager::GetNumberText(r->GetLevelBasedPrice(c.shown)));
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Steps(30);
    }
}

TEST_F(UpgradeCardTest, IngredientsTheWarehouseLacksAreRedAndShownStocksCountDown) {
    RecipeData* r = Recipe(1);
    ASSERT_FALSE(r->ingredientList.empty());
    const LootData::LootType t = r->ingredientList[0].lootType;
    const int need = r->GetLevelBasedIngredientAmount(0);
    // A fresh warehouse, so that the stock is exactly what is added below. It has to be replaced
    // before the card is opened, as the slot takes its counts from it.
    gm.warehouseManager = std::make_unique<WarehouseManager>();
    gm.warehouseManager->Init();
    // One less than needed is the closest shortage. A need of 1 is already short with an empty
    // warehouse, so nothing is added then.
    if (need > 1) gm.warehouseManager->AddLootToWarehouse(LootStorage(t, need - 1));
    ComponentUpgrade* card = Open(r, nullptr, SelectableType::PRODUCTION_1);
    ASSERT_NE(card, nullptr);
    auto* slot = dynamic_cast<SlotItemRecipe*>(card->BasicSlot());
    ASSERT_NE(slot, nullptr);
    const auto* mesh = slot->recipeIngredientText[0]->GetComponent<engine::TextMesh>();
    EXPECT_EQ(mesh->color, MenuText::ToBytes(SlotItemRecipe::MISSING_FACE));
    EXPECT_EQ(Button(card->confirmButton)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED);
    EXPECT_EQ(Button(card->confirmButton)->disabledText, lm->GetText("NOT_ENOUGH_INGREDIENTS"));
    // Enough again: white; the shown stock steps down to a lower stock and never up.
    gm.warehouseManager->AddLootToWarehouse(LootStorage(t, 1000));
    // Refresh recolours the text but leaves the shown count where it was, so the 1000 just added
    // do not appear yet.
    slot->Refresh();
    EXPECT_EQ(mesh->color, MenuText::ToBytes(UpgradeParts::WHITE));
    const int shown = slot->visualWarehouseIngredientCount[0];
    EXPECT_EQ(shown, std::max(need - 1, 0));
    // Sets the shown count above the real stock by hand, as after a production, to make it count
    // down. After three steps it must be lower, and after 200 more it must rest on the real stock.
    slot->visualWarehouseIngredientCount[0] = 1200;
    Steps(3);
    EXPECT_LT(slot->visualWarehouseIngredientCount[0], 1200);
    Steps(200);
    EXPECT_EQ(slot->visualWarehouseIngredientCount[0], gm.warehouseManager->GetWarehouseLootCount(t));
    // The step gets smaller as the gap closes: a gap of 100 drops by 6, one of 35 by 3 and one of
    // 1 by 1. The last lands exactly on the stock and does not pass it.
    for (const auto& [v, c, next] :
         std::vector<std::tuple<int, int, int>>{{100, 0, 94}, {10, 9, 9}, {35, 0, 32}})
        EXPECT_EQ(SlotItemRecipe::StepDown(v, c), next);
}

TEST_F(UpgradeCardTest, TheLevelUpFlashRefreshesTheCardOnceInItsMiddle) {
    Rich();
    WeaponData* w = Weapon(2);
    ComponentUpgrade* card = Open(nullptr, w, SelectableType::WEAPON_SHOP);
    ASSERT_NE(card, nullptr);
    auto* slot = dynamic_cast<SlotItemWeapon*>(card->BasicSlot());
    ASSERT_NE(slot, nullptr);
    // The text is kept and not the level, because the weapon's level rises at once while the card
    // is still showing the old one.
    const std::string before = WidgetTest::TextOf(card->headerText);
    Accept(card->improveRequest);
    EXPECT_TRUE(slot->flash.levelUpAnimation);
    // The header keeps the old level until the flash reaches the picture (0.4 of 1.5 s).
    EXPECT_EQ(WidgetTest::TextOf(card->headerText), before);
    // Comes to 40 steps at 60 a second, or about 0.67 s. That is just past the refresh at 0.4 of
    // 1.5 s, which is 0.6 s, and well before the end of the flash.
    Steps(static_cast<int>(0.45f * 1.5f * 60));
    EXPECT_NE(WidgetTest::TextOf(card->headerText), before);
    // The damage line must be the one for level 1, so the slot was refreshed together with the
    // header.
    EXPECT_EQ(WidgetTest::TextOf(slot->weaponDamageText), WeaponSlotParts::DamageLine(*w, 1));
    // Together with the first 40 this makes 100 steps, about 1.67 s, so the flash of 1.5 s must be
    // over and its sprite hidden.
    Steps(60);
    EXPECT_FALSE(slot->flash.levelUpAnimation);
    EXPECT_FALSE(Active(slot->flash.levelUpSpriteA));
}

TEST_F(UpgradeCardTest, WeaponSlotsShowRarityElementsAndTheEquippedWeaponToCompare) {
    struct Case {
        WeaponData::Rarity rarity;
        std::array<bool, 3> active;
    };
    for (const Case& c : std::vector<Case>{{WeaponData::Rarity::NORMAL, {true, false, false}},
                                           {WeaponData::Rarity::EXPERT, {true, true, false}},
                                           {WeaponData::Rarity::LEGENDARY, {true, true, true}}}) {
        // A copy, so that the rarity tried here does not change the weapon in the manager's list,
        // which the card below still uses.
        WeaponData w = *Weapon(2);
        w.rarity = c.rarity;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(WeaponSlotParts::InfoRowActive(w, i), c.active[static_cast<size_t>(i)]);
    }
    // The three elements add a plus sign to the damage and have an icon. SHRINK is a special
    // effect too but has neither, so a test for NONE alone would not be enough.
    for (const auto& [special, suffix] :
         std::vector<std::pair<WeaponData::Special, std::string>>{{WeaponData::Special::FIRE, " +"},
                                                                  {WeaponData::Special::ACID, " +"},
                                                                  {WeaponData::Special::LIGHTNING, " +"},
                                                                  {WeaponData::Special::SHRINK, ""},
                                                                  {WeaponData::Special::NONE, ""}}) {
        WeaponData w = *Weapon(2);
        w.special = special;
        EXPECT_EQ(WeaponSlotParts::DamageSuffix(w), suffix);
        // Suffix and icon go together: a weapon has both or neither.
        EXPECT_EQ(WeaponSlotParts::ElementIcon(w).empty(), suffix.empty());
    }
    // A weapon for sale compares with the hero's equipped weapon, improved once: two damage lines.
    Weapon(2)->level = 3;
    ComponentUpgrade* card = Open(nullptr, Weapon(11), SelectableType::SHOP);
    ASSERT_NE(card, nullptr);
    auto* slot = dynamic_cast<SlotItemWeaponUpgrade*>(card->UpgradeSlot());
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->compareWithSelected);
    // The left column shows weapon 11, while this slot points to the equipped weapon. Code that
    // reads weaponData from the two slots must not expect the same weapon.
    EXPECT_EQ(slot->weaponData, Weapon(2));
    EXPECT_EQ(WidgetTest::TextOf(slot->currentlyEquippedText), lm->GetText("CURRENTLY_EQUIPPED_WEAPON"));
    EXPECT_EQ(WidgetTest::TextOf(slot->nextLevelText),
              lm->GetText(Weapon(2)->name) + ", " + lm->GetText("LEVEL") + " 4");
    EXPECT_TRUE(slot->weaponDamageLevel1Text.IsValid());
    recorder.events.clear();
    TapButton(UpgradeParts::ButtonOf(slot->weaponInfoButton[0]));
    // The comparison column sends an event of its own, different from the one used by the info
    // buttons of the basic slot, since its tooltip speaks of another weapon.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO), 1);
    // Only weapons of the sixth tier say they improve without end.
    auto* basic = dynamic_cast<SlotItemWeapon*>(card->BasicSlot());
    ASSERT_NE(basic, nullptr);
    // Searches within the description, because the sentence about endless levels would be one part
    // of a longer text.
    EXPECT_EQ(WidgetTest::TextOf(basic->descriptionText).find(lm->GetText("WEAPON_INFINITE_LEVELS")),
              std::string::npos);
}

}  // namespace
