// The shop: which boxes each column holds and in which order, the package prices and what each
// package grants, the weapons and recipes on sale and a bought one leaving its box, the free gifts
// (collecting, the video's unlock, a new set, the countdown), the special offers (title, countdown,
// purchase and its fly-ins) and the crystal packs.

#include "screens/shop/MenuShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "core/InputControlManager.h"
#include "engine/platform/SystemInfo.h"
#include "hud/BoostSpawn.h"
#include "hud/CashSpawn.h"
#include "hud/CrystalSpawn.h"
#include "core/GameTexts.h"
#include "hud/HUDManager.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "screens/shop/ComponentOfferHeader.h"
#include "screens/shop/ComponentSpecialOfferBox.h"
#include "screens/shop/ComponentSpecialOfferHeader.h"
#include "screens/shop/ItemCashCase.h"
#include "screens/shop/ItemCraftCase.h"
#include "screens/shop/ItemDiamondsSale.h"
#include "screens/shop/ItemFreeOffer.h"
#include "screens/shop/MenuComponentCashCase.h"
#include "screens/shop/MenuComponentCraftCase.h"
#include "screens/shop/MenuComponentDiamonds.h"
#include "screens/shop/MenuComponentFreeOffers.h"
#include "screens/shop/MenuComponentOffers.h"
#include "screens/shop/MenuComponentSpecialOffer.h"
#include "screens/shop/ShopRules.h"
#include "state/CraftingManager.h"
#include "state/RecipeManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"
#include "worldmap/WorldMapCash.h"

namespace {

using screentest::EventType;
using ST = WorldMapSelectable::SelectableType;
using Reason = SpecialOffer::SpecialOfferReason;
using Flavor = SpecialOffer::SpecialOfferFlavor;
using Reward = FreeOffer::FreeOfferReward;
using State = FreeOffer::FreeOfferState;
using Quest = TutorialData::TutorialQuest;

// Offers store their times in ticks and show seconds. The tests use this to move the fixed clock
// and to date offers back.
constexpr int64_t kSecond = PlayerData::TICKS_TO_SECOND;

// --- rules ---

TEST(ShopRulesTest, PackagesHaveTheirPricesAndNothingElseHasOne) {
    struct Case {
        int amount, cash, craft;
    };
    // A price of 0 means that there is no such package, so a buyer has to treat it as a refusal
    // and not as a gift. The size 25 exists in both shops at different prices, 1000 for cash cases
    // and 250 for crafting materials, so a size alone does not tell which package is meant.
    for (const Case c : {Case{1, 50, 0}, Case{5, 225, 0}, Case{25, 1000, 250}, Case{50, 0, 125},
                         Case{100, 0, 50}, Case{0, 0, 0}, Case{-5, 0, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ShopRules::CashCasePrice(c.amount), c.cash);
        EXPECT_EQ(ShopRules::CraftCasePrice(c.amount), c.craft);
    }
    // A pouch is worth a twenty-fifth of a case, rounded down: 10000 / 25 = 400, and 99 / 25 =
    // 3.96 becomes 3.
    EXPECT_EQ(ShopRules::CashPouchValue(10000), 400);
    EXPECT_EQ(ShopRules::CashPouchValue(99), 3);
    // A box 864 wide with the standard spacer holds cards of 240.
    EXPECT_FLOAT_EQ(ShopRules::CardWidth(864, 24), 240);
    EXPECT_FLOAT_EQ(ShopRules::PackageCardHeight(304), 4 + 232 + 112);
}

TEST(ShopRulesTest, OffersCountDownInWholeSecondsAndStopAtZero) {
    // The start is not zero, so a rule that used the time of day instead of the difference from
    // the start would fail.
    const int64_t t0 = 1000 * kSecond;
    SpecialOffer arena, starter;
    arena.Create(Reason::ARENA, Flavor::QUICK_1, t0);
    starter.Create(Reason::STARTER, Flavor::PRODUCTION, t0);
    struct Case {
        const char* name;
        int got, want;
    };
    // Gifts run 21600 seconds, six hours. After 1.5 seconds only one whole second counts as gone,
    // hence 21599. An arena offer runs 3600, so 600 seconds in it has 3000 left. The starter offer
    // has 259200 left after a day of 86400, which makes four days in total. Times beyond the end
    // give 0 and not a negative number.
    for (const Case c : {
             Case{"gifts, fresh", ShopRules::FreeOfferSecondsLeft(t0, t0), 21600},
             Case{"gifts, a second and a half on",
                  ShopRules::FreeOfferSecondsLeft(t0 + 15 * kSecond / 10, t0), 21599},
             Case{"gifts, run out", ShopRules::FreeOfferSecondsLeft(t0 + 30000 * kSecond, t0), 0},
             Case{"arena, ten minutes on", ShopRules::SpecialOfferSecondsLeft(arena, t0 + 600 * kSecond),
                  3000},
             Case{"arena, over", ShopRules::SpecialOfferSecondsLeft(arena, t0 + 4000 * kSecond), 0},
             Case{"starter, a day on", ShopRules::SpecialOfferSecondsLeft(starter, t0 + 86400 * kSecond),
                  259200},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

// The titles and tips come from the language manager, so these rules need the screen tests' world,
// while the prices and countdowns above run without it.
class ShopTextsTest : public screentest::ScreenTest {};

TEST_F(ShopTextsTest, SpecialOffersAreTitledByTheirReasonAndFlavour) {
    struct Case {
        Reason r;
        Flavor f;
        std::string title;
    };
    const std::string quick = GameTexts::GetText("SPECIAL_OFFER_QUICK");
    // Among the quick offers only QUICK_2 has its own number, and the other two share 50. Offers
    // for other reasons take the same "5x" title whatever their flavour.
    for (const Case& c :
         {Case{Reason::ARENA, Flavor::QUICK_2, GameTexts::Replace(quick, "$NUMBER", "66")},
          Case{Reason::ARENA, Flavor::QUICK_1, GameTexts::Replace(quick, "$NUMBER", "50")},
          Case{Reason::ARENA, Flavor::QUICK_3, GameTexts::Replace(quick, "$NUMBER", "50")},
          Case{Reason::STARTER, Flavor::PRODUCTION, GameTexts::GetText("SPECIAL_OFFER_5X_VALUE")},
          Case{Reason::VICTORY, Flavor::MORE_CRYSTALS, GameTexts::GetText("SPECIAL_OFFER_5X_VALUE")}}) {
        SpecialOffer so;
        so.Create(c.r, c.f, 0);
        EXPECT_EQ(ShopRules::SpecialOfferTitle(so), c.title);
    }
    // No reason and no flavour give empty strings instead of failing, so a caller can ask without
    // checking first.
    EXPECT_EQ(ShopRules::ReasonTextKey(Reason::NONE), "");
    EXPECT_EQ(ShopRules::BundleOf(Flavor::MORE_CRYSTALS).number, 2000);
    EXPECT_EQ(ShopRules::BundleOf(Flavor::NONE).picture, "");
}

TEST_F(ShopTextsTest, ATappedGiftNamesItsRewardAndALockedOneOnlyTheVideo) {
    struct Case {
        const char* name;
        Reward r;
        int amount;
        bool locked;
        std::string headline, description;
    };
    const std::string boostDesc = GameTexts::GetText("ITEM_BOOST_DESC");
    // The value of a cash case is passed in as 10000, so ten pouches are 10 * 400 = 4,000. A
    // single boost has a text of its own, without a number. A locked gift does not reveal what is
    // inside, and a gift without a reward gives two empty texts.
    for (const Case& c : {
             Case{"locked crystals", Reward::CRYSTALS, 5, true, GameTexts::GetText("WATCH_ADS_FREE_GIFT"),
                  ""},
             Case{"crystals", Reward::CRYSTALS, 5, false, "5 crystals", ""},
             Case{"one boost", Reward::BOOST, 1, false, GameTexts::GetText("ITEM_BOOST_ONE"), boostDesc},
             Case{"boosts", Reward::BOOST, 3, false, "3 boosts", boostDesc},
             Case{"pouches", Reward::CASH_POUCH, 10, false, "10 cash pouches worth 4,000", ""},
             Case{"case", Reward::CASH_CASE, 1, false, "Cash case worth 10,000", ""},
             Case{"nothing", Reward::NONE, 0, false, "", ""},
         }) {
        SCOPED_TRACE(c.name);
        FreeOffer fo;
        fo.Create(0, c.r, c.amount, c.locked);
        const ShopRules::Tip tip = ShopRules::FreeOfferTip(fo, 10000);
        EXPECT_EQ(tip.headline, c.headline);
        EXPECT_EQ(tip.description, c.description);
    }
}

// --- the screen ---

class ShopScreenTest : public screentest::ScreenTest {
protected:
    // The base set-up must come first, since it makes the new game and sets pd. Special offers are
    // cleared so that each test decides which boxes stand on the left. The game manager goes on
    // the bus because it carries out the purchases these tests send.
    void SetUp() override {
        ScreenTest::SetUp();
        pd->shopUnlocked = true;
        pd->specialOffers.clear();
        pd->CreateFreeOffers(GameManager::Now());
        Listen();
    }
    // Gives null when no shop was made. The boxes are chosen while the shop is built, so weapons,
    // recipes, gifts and offers have to be prepared before this call.
    MenuShop* Open() {
        gm.CreateMenuShop(ST::SHOP);
        Step();
        return ScreenOf<MenuShop>(gm.menuShop);
    }
    void Close() {
        gm.DisposeMenuShop();
        Step();
    }
    // The panels of a column, top first, by kind.
    std::vector<std::string> Column(MenuShop* m, int mc) {
        // Turns the boxes into short names, so that a wrong column shows in the failure message as
        // a readable list. Entries whose object is gone are passed over.
        std::vector<std::string> out;
        for (const BaseMenu::ComponentListStruct& e : m->componentList[static_cast<size_t>(mc)]) {
            engine::SceneObject* o = e.component.Get();
            if (!o) continue;
            // Weapons and recipes share one component and differ only in showWeapons. A special
            // offer carries its index in the player's list, which is not its place in the column.
            if (auto* offers = o->GetComponent<MenuComponentOffers>())
                out.push_back(offers->showWeapons ? "weapons" : "recipes");
            else if (o->GetComponent<MenuComponentCashCase>())
                out.push_back("cash");
            else if (o->GetComponent<MenuComponentCraftCase>())
                out.push_back("craft");
            else if (o->GetComponent<MenuComponentMenuImage>())
                out.push_back("art");
            else if (auto* so = o->GetComponent<MenuComponentSpecialOffer>())
                out.push_back("special " + std::to_string(so->specialOffer));
            else if (o->GetComponent<MenuComponentDiamonds>())
                out.push_back("crystals");
            else if (o->GetComponent<MenuComponentFreeOffers>())
                out.push_back("gifts");
            else
                out.push_back("?");
        }
        return out;
    }
    template <class T>
    static T* Panel(const engine::ObjectHandle& h) {
        return ScreenOf<T>(h);
    }
    template <class Card>
    static Card* CardAt(ComponentBaseItemList* grid, int i) {
        // Null for a missing grid, a missing item or an item without that component, so a test can
        // also ask whether a card exists.
        engine::SceneObject* o = grid ? grid->GetItem(i) : nullptr;
        return o ? o->GetComponent<Card>() : nullptr;
    }
    // Components T below an object.
    template <class T>
    static std::vector<T*> Below(engine::SceneObject* o) {
        std::vector<T*> out;
        if (o) o->GetComponentsInChildren(out);
        return out;
    }
    template <class T>
    static std::vector<T*> InScene() {
        std::vector<T*> out;
        for (engine::SceneObject* root : engine::Scene::Get().Roots()) root->GetComponentsInChildren(out);
        return out;
    }
    // Nothing on sale: every weapon and recipe collected.
    void CollectEverything() {
        // A box with nothing to sell is left out of the shop. Tests start from this state and then
        // put back just the items they want to see.
        for (WeaponData& w : gm.weaponManager->weaponList) w.collected = true;
        for (RecipeData& r : gm.recipeManager->recipeList) r.collected = true;
    }
    // Closings are told apart by the z layer they carry, so the shop's own closing is not counted.
    // The events are there only if Record() was called before.
    int CountClosings() {
        int n = 0;
        for (const GameEventManager::GameEvent& e : sent)
            if (e.eventType == EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START &&
                e.eventObject.AsFloat() == InputControlManager::CONFIRM_SELECTION_Z)
                ++n;
        return n;
    }
    // The recorder joins after the game manager, which SetUp registered. It is kept out of SetUp
    // because only the tests that count events need it.
    void Record() { bus->Register(&recorder); }
    // Sends what a button would send on a tap (the gifts sit below the fold of the test screen).
    void Press(const engine::ObjectHandle& button) {
        // The event goes straight to the bus, past the input router and the button's own state.
        // The ASSERT leaves only this function, so the calling test goes on after a failure.
        DefaultButton* b = ScreenOf<DefaultButton>(button);
        ASSERT_NE(b, nullptr);
        Send(b->clickEvent, b->clickEventObject, b->clickEventObjectOpt);
    }

    // Keeps a copy of each event, so a test can look through them after the bus has finished with
    // its own.
    struct Recorder : GameEventReceiver {
        explicit Recorder(std::vector<GameEventManager::GameEvent>* o) : out(o) {}
        std::vector<GameEventManager::GameEvent>* out;
        void OnEventReceived(const GameEventManager::GameEvent& ge) override { out->push_back(ge); }
    };
    std::vector<GameEventManager::GameEvent> sent;
    // Hides the recorder inherited from the widget tests. In this class the name means the one
    // that fills sent.
    Recorder recorder{&sent};
};

TEST_F(ShopScreenTest, TheColumnsHoldTheirBoxesInOrderAndLeaveOutWhatHasNothingToSell) {
    CollectEverything();
    MenuShop* m = Open();
    ASSERT_NE(m, nullptr);
    // The weapon and recipe boxes normally stand between these. With everything collected they are
    // missing altogether, not shown empty.
    EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"cash", "craft", "art"}));
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"crystals", "gifts"}));
    // Opening it again while it is shown changes nothing.
    const engine::ObjectHandle first = gm.menuShop;
    gm.CreateMenuShop(ST::SHOP);
    EXPECT_EQ(gm.menuShop, first);
    // The shop has to be closed before the next part, because creating it while it is shown would
    // keep the old boxes.
    Close();

    // An item becomes offered by being uncollected and having an availability the player has
    // reached. A new player has reached 0.
    gm.weaponManager->weaponList[3].collected = false;
    gm.weaponManager->weaponList[3].storeAvailabilty = 0;
    gm.recipeManager->recipeList[2].collected = false;
    gm.recipeManager->recipeList[2].storeAvailabilty = 0;
    m = Open();
    EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"cash", "weapons", "recipes", "craft", "art"}));
}

TEST_F(ShopScreenTest, RunningSpecialOffersComeFirstOnTheLeftAndOneCanBeTakenOut) {
    SpecialOffer a, gone, b;
    a.Create(Reason::STARTER, Flavor::PRODUCTION, GameManager::Now());
    gone.Create(Reason::CENTURY, Flavor::DOG, GameManager::Now());
    // The middle offer stays in the list but is over, so the boxes shown and the entries of the
    // list no longer have the same numbers.
    gone.running = false;
    b.Create(Reason::VICTORY, Flavor::MORE_CRYSTALS, GameManager::Now());
    pd->specialOffers = {a, gone, b};
    MenuShop* m = Open();
    ASSERT_NE(m, nullptr);
    // The second box is called 2 and not 1, because a box remembers the index of its offer in the
    // player's list.
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"special 0", "special 2", "crystals", "gifts"}));
    ASSERT_EQ(m->offers.size(), 2u);

    // An offer without a box, or none at all, changes nothing; the second offer's box goes.
    Send(EventType::GAME_EVENT_REMOVE_SPECIAL_OFFER, &pd->specialOffers[1]);
    Send(EventType::GAME_EVENT_REMOVE_SPECIAL_OFFER);
    Step();
    EXPECT_EQ(m->offers.size(), 2u);
    Send(EventType::GAME_EVENT_REMOVE_SPECIAL_OFFER, &pd->specialOffers[2]);
    Steps(2);
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"special 0", "crystals", "gifts"}));
    EXPECT_EQ(m->offers.size(), 1u);
    // The column closed the gap: the crystal packs follow the first box directly.
    const auto& col = m->componentList[0];
    // A box's y is that of the box above plus that box's height and its outer spacer. Only the
    // spacer is multiplied by the menu's scale here, since the stored height already fits the
    // column.
    EXPECT_FLOAT_EQ(col[1].y, col[0].height + col[0].y +
                                  Panel<MenuBaseComponent>(col[0].component)->outerSpacer * m->scale);
}

// --- cash and craft cases ---

TEST_F(ShopScreenTest, ACashCaseIsPaidWithCrystalsAndRefusedWhenTheyDoNotCover) {
    // Recording starts before the shop opens, and each case compares the number of closings with
    // the number before it.
    Record();
    MenuShop* m = Open();
    auto* box = Panel<MenuComponentCashCase>(m->cashCasePanel);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->cashCaseList.size(), 3u);
    const int64_t value = pd->GetCashCaseValue();
    struct Case {
        const char* name;
        int crystals, amount;
        int crystalsAfter;
        int64_t cashAdded;
        int pieces;
    };
    // One crystal short pays nothing, and exactly 50 is enough and leaves 0. The size 7 has no
    // price, and with 5000 crystals at hand it must still be refused, or cases would be given away
    // for 0.
    for (const Case c :
         {Case{"49 for one", 49, 1, 49, 0, 0}, Case{"50 for one", 50, 1, 0, value, 1},
          Case{"1000 for 25", 1000, 25, 0, 25 * value, 25}, Case{"no such package", 5000, 7, 5000, 0, 0}}) {
        SCOPED_TRACE(c.name);
        pd->crystals = c.crystals;
        const int64_t cash = pd->cash;
        const int closings = CountClosings();
        // The purchase is confirmed by event, with the package size first and the dialog's answer
        // second. No dialog is open, so this shows that the check for enough crystals lies behind
        // the confirm and does not depend on its button.
        Send(EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, c.amount, Answer());
        Steps(2);
        EXPECT_EQ(pd->crystals, c.crystalsAfter);
        EXPECT_EQ(pd->cash - cash, c.cashAdded);
        // The confirm is asked to close in every case.
        EXPECT_EQ(CountClosings(), closings + 1);
        int pieces = 0;
        for (const engine::Ref<ItemCashCase>& card : box->cashCaseList)
            for (CashSpawn* s : Below<CashSpawn>(&card.Get()->Object())) {
                // Only the card of the size bought may carry the flying cash, so finding a piece
                // on another card fails here.
                EXPECT_EQ(card.Get()->amount, c.amount);
                EXPECT_EQ(s->singleCashValue, value);
                // Adds the pieces still waiting to those already flying, so the total is the same
                // whichever frame the test looks at.
                pieces += s->cashLeft + static_cast<int>(s->cashList.size());
                // Removed by hand so that the next case does not count these pieces again.
                s->Object().Destroy();
            }
        EXPECT_EQ(pieces, c.pieces);
        Step();
    }
}

TEST_F(ShopScreenTest, TheCashCaseConfirmsAcceptRefusesWithoutEnoughCrystals) {
    pd->crystals = 49;
    MenuShop* m = Open();
    ItemCashCase* one = Panel<MenuComponentCashCase>(m->cashCasePanel)->cashCaseList[0].Get();
    // The first card is the single case at 50 crystals. Its tap opens the confirm dialog, and
    // nothing is paid yet.
    TapButton(ScreenOf<PurchaseDefaultButton>(one->button));
    Steps(3);
    ASSERT_TRUE(gm.showMenuConfirm);
    // The accept button asks for 50 crystals of the player.
    PurchaseDefaultButton* accept = nullptr;
    // The accept button is recognised by its price and currency. The loop does not stop at the
    // first match, so the last one found is used.
    for (PurchaseDefaultButton* b : InScene<PurchaseDefaultButton>())
        if (b->costs == 50 && b->currency == PlayerData::Currency::DIAMONDS) accept = b;
    ASSERT_NE(accept, nullptr);
    // Asks the rule for the price with 49 crystals and then with exactly 50, so the limit is
    // inclusive.
    EXPECT_FALSE(PurchaseDefaultButton::CanPay(pd, accept->currency, accept->costs));
    pd->crystals = 50;
    EXPECT_TRUE(PurchaseDefaultButton::CanPay(pd, accept->currency, accept->costs));
}

TEST_F(ShopScreenTest, ACraftCaseAddsItsMaterialsAndRisesFromItsCard) {
    MenuShop* m = Open();
    auto* box = Panel<MenuComponentCraftCase>(m->craftCasePanel);
    ASSERT_NE(box, nullptr);
    CraftingManager& cm = *gm.craftingManager;
    struct Case {
        int size;
        // Points at the live counter in the crafting manager, so one loop can compare three
        // different counters before and after a purchase.
        int* mats;
        int price;
        WorldMapCash::Currency label;
    };
    for (const Case c :
         {Case{100, &cm.normalCraftingMatsAvailable, 50, WorldMapCash::Currency::MATS_NORMAL},
          Case{50, &cm.rareCraftingMatsAvailable, 125, WorldMapCash::Currency::MATS_RARE},
          Case{25, &cm.legendaryCraftingMatsAvailable, 250, WorldMapCash::Currency::MATS_LEGENDARY}}) {
        SCOPED_TRACE(c.size);
        // The three crystals left over show that exactly the price was taken. Starting with the
        // price alone would also pass if the purchase simply emptied the account.
        pd->crystals = c.price + 3;
        const int before = *c.mats;
        Send(EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, c.size, Answer());
        Steps(2);
        EXPECT_EQ(pd->crystals, 3);
        EXPECT_EQ(*c.mats - before, c.size);
        for (const engine::Ref<ItemCraftCase>& card : box->craftCaseList) {
            const std::vector<WorldMapCash*> labels = Below<WorldMapCash>(&card.Get()->Object());
            // One label on the card bought and none on the other two. It is removed below so that
            // the next case starts without labels.
            ASSERT_EQ(labels.size(), card.Get()->amount == c.size ? 1u : 0u);
            for (WorldMapCash* l : labels) {
                EXPECT_EQ(l->currency, c.label);
                l->Object().Destroy();
            }
        }
        // Short of crystals: nothing is paid or added.
        pd->crystals = c.price - 1;
        Send(EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, c.size, Answer());
        Steps(2);
        EXPECT_EQ(pd->crystals, c.price - 1);
        // Still compared with the count before the first purchase: that one added its materials
        // and the refused one added none.
        EXPECT_EQ(*c.mats - before, c.size);
    }
}

TEST_F(ShopScreenTest, TappedCardsNameTheirPackage) {
    MenuShop* m = Open();
    auto* cash = Panel<MenuComponentCashCase>(m->cashCasePanel);
    auto* craft = Panel<MenuComponentCraftCase>(m->craftCasePanel);
    auto* packs = Panel<MenuComponentDiamonds>(m->diamondsPanel);
    const std::string value = HUDManager::GetNumberText(pd->GetCashCaseValue());
    struct Case {
        MenuBaseComponent* box;
        engine::SceneObject* card;
        std::string headline;
    };
    // The indexes follow the order of the cards: craft card 1 is the package of 50, and pack 5 is
    // the sixth and largest. The values are built from the player's own case value, since it is
    // not fixed.
    for (const Case& c : {
             Case{cash, &cash->cashCaseList[0].Get()->Object(), "Cash case worth " + value},
             Case{cash, &cash->cashCaseList[1].Get()->Object(),
                  "5 cash cases worth " + HUDManager::GetNumberText(5 * pd->GetCashCaseValue())},
             Case{craft, &craft->craftCaseList[1].Get()->Object(), "50 rare crafting materials"},
             Case{packs, packs->Grid()->GetItem(5), "10,000 crystals"},
         }) {
        SCOPED_TRACE(c.headline);
        // Tooltips left from the case before are removed first, so the single one found afterwards
        // belongs to this click.
        for (InfoTouchText* t : InScene<InfoTouchText>()) t->Dispose();
        Step();
        // Calls the box's click handler with the card directly, so no touch position is needed and
        // cards outside the visible part can be tested too.
        c.box->OnObjectClicked(c.card);
        const std::vector<InfoTouchText*> tips = InScene<InfoTouchText>();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0]->headline, c.headline);
    }
}

// --- crystal packs ---

TEST_F(ShopScreenTest, ABoughtPackFliesInFromItsOwnCardOnly) {
    MenuShop* m = Open();
    auto* packs = Panel<MenuComponentDiamonds>(m->diamondsPanel);
    ASSERT_NE(packs, nullptr);
    const std::vector<int> sizes{50, 300, 750, 1600, 4500, 10000};
    for (int i = 0; i < 6; ++i) {
        ItemDiamondsSale* card = CardAt<ItemDiamondsSale>(packs->Grid(), i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->ammount, sizes[static_cast<size_t>(i)]);
        // The pictures are numbered from 1 while the cards count from 0.
        EXPECT_EQ(ItemDiamondsSale::PictureOf(i + 1),
                  "GFX/Shop/icon_hud_shop_0" + std::to_string(i + 1) + "_280");
    }
    const int crystals = pd->crystals;
    TapButton(ScreenOf<DefaultButton>(CardAt<ItemDiamondsSale>(packs->Grid(), 2)->button));
    // The store answers through the main-thread queue, which plain steps do not run. Deliver runs
    // it between frames, so the answer and the events it sends both arrive.
    Deliver(3);
    EXPECT_EQ(pd->crystals - crystals, 750);
    const std::vector<CrystalSpawn*> flights = InScene<CrystalSpawn>();
    ASSERT_EQ(flights.size(), 1u);
    // The binding ties the flight to the third card, the one of 750 that was tapped, and not just
    // to the box.
    EXPECT_EQ(flights[0]->binding, CardAt<ItemDiamondsSale>(packs->Grid(), 2)->Object().Handle());
    // A size no card has flies in nowhere.
    flights[0]->Object().Destroy();
    // The event is matched to a card by its exact size, so 751 does not fall back to the nearest
    // pack.
    Send(EventType::GAME_EVENT_BUY_DIAMONDS_FINISH, 751);
    Steps(2);
    EXPECT_TRUE(InScene<CrystalSpawn>().empty());
}

TEST_F(ShopScreenTest, APackTheStoreDeclinesGrantsNothingAndFliesNothingIn) {
    // The store now answers every purchase with a refusal. The tap and the wait are the same as
    // for a purchase that goes through, so the answer is the only difference.
    engine::SystemInfo::SetStorePurchasesComplete(false);
    MenuShop* m = Open();
    auto* packs = Panel<MenuComponentDiamonds>(m->diamondsPanel);
    const int crystals = pd->crystals;
    TapButton(ScreenOf<DefaultButton>(CardAt<ItemDiamondsSale>(packs->Grid(), 0)->button));
    Deliver(3);
    // The setting is static and would carry over to later tests, so it is put back before the
    // checks.
    engine::SystemInfo::ResetStorePurchasesComplete();
    EXPECT_EQ(pd->crystals, crystals);
    EXPECT_TRUE(InScene<CrystalSpawn>().empty());
}

// --- weapons and recipes ---

TEST_F(ShopScreenTest, OnlyWhatIsOnSaleIsListedAndABoughtItemLeavesItsBox) {
    CollectEverything();
    // With difficulty 2 beaten, an availability of 2 is on sale and one of 3 is not, so the limit
    // itself counts as reached.
    pd->highestDifficultyBeaten = 2;
    std::vector<RecipeData>& recipes = gm.recipeManager->recipeList;
    recipes[1].collected = false;
    recipes[1].storeAvailabilty = 2;
    recipes[2].collected = false;
    recipes[2].storeAvailabilty = 3;
    EXPECT_TRUE(ShopRules::IsRecipeOnSale(recipes[1], 2));
    EXPECT_FALSE(ShopRules::IsRecipeOnSale(recipes[2], 2));

    // A second copy is on sale with its original, whatever its availability, once copies are unlocked.
    WeaponManager& wm = *gm.weaponManager;
    // The dependency names the original by its unique id and not by its place in the list.
    WeaponData& copy = wm.weaponList[10];
    copy.collected = false;
    copy.hasStoreDependency = true;
    copy.storeDependency = wm.weaponList[1].uniqueID;
    copy.storeAvailabilty = 0;
    struct Case {
        bool copies, originalCollected;
        int dependency;
        bool onSale;
    };
    // Availability 0 alone would put the copy on sale in all four cases. With copies unlocked the
    // original decides instead: it must be collected, and an id that matches no weapon refuses the
    // copy. With copies locked the dependency is not looked at, so the last case is on sale
    // although the original is not collected.
    for (const Case c : {Case{true, true, wm.weaponList[1].uniqueID, true},
                         Case{true, false, wm.weaponList[1].uniqueID, false}, Case{true, true, -12345, false},
                         Case{false, false, wm.weaponList[1].uniqueID, true}}) {
        wm.weaponList[1].collected = c.originalCollected;
        copy.storeDependency = c.dependency;
        EXPECT_EQ(ShopRules::IsWeaponOnSale(copy, wm, c.copies, 2), c.onSale);
    }
    // Both weapons are collected again, or they would appear in the shop next to the four set up
    // below.
    copy.collected = true;
    wm.weaponList[1].collected = true;

    // Availability 1 lies below the difficulty beaten, so exactly these four weapons fill the box.
    for (int i = 2; i < 6; ++i) {
        wm.weaponList[static_cast<size_t>(i)].collected = false;
        wm.weaponList[static_cast<size_t>(i)].storeAvailabilty = 1;
    }
    MenuShop* m = Open();
    auto* weapons = Panel<MenuComponentOffers>(m->weaponsPanel);
    auto* recipeBox = Panel<MenuComponentOffers>(m->recipesPanel);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(recipeBox, nullptr);
    // The card heights follow their width: 260 to 240 for weapons and 252 to 240 for recipes. They
    // have to be compared with the real width, since that depends on the box.
    EXPECT_FLOAT_EQ(weapons->itemHeight, weapons->itemWidth * 260 / 240);
    EXPECT_FLOAT_EQ(recipeBox->itemHeight, recipeBox->itemWidth * 252 / 240);
    ComponentBaseItemList* grid = weapons->Grid();
    ASSERT_EQ(grid->itemList.size(), 4u);
    EXPECT_EQ(recipeBox->Grid()->itemList.size(), 1u);
    // Four cards need a second row at three to a row. The height is kept to show later that the
    // box gives that row up.
    const float tallBefore = weapons->targetHeight;

    // Sends the purchase as an accepted confirm would: a descriptor holding the item and the event
    // it stands for. The box finds its card through the item's address, so the pointers must lead
    // into the managers' own lists.
    auto buy = [&](GameEventManager::EventObject item) {
        auto po = std::make_shared<GameEventManager::ExtendedPurchaseObject>();
        po->selectableType = ST::SHOP;
        po->purchaseEventType = EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM;
        po->purchaseObject = std::move(item);
        Send(EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM, po);
        Steps(2);
    };
    // A recipe bought leaves the weapons as they are.
    buy(&recipes[1]);
    EXPECT_EQ(grid->itemList.size(), 4u);
    EXPECT_EQ(recipeBox->Grid()->itemList.size(), 0u);
    // The first weapon goes, the other three move up into one row and the box shrinks.
    buy(&wm.weaponList[2]);
    // The remaining cards move to their new places over several frames, so the grid gets half a
    // second to settle.
    Steps(30);
    ASSERT_EQ(grid->itemList.size(), 3u);
    // Places 0 to 2 now hold weapons 3 to 5, which shows that the order was kept when the first
    // card left.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CardAt<ItemInventoryWeapon>(grid, i)->weaponData,
                  &wm.weaponList[static_cast<size_t>(i + 3)]);
    EXPECT_LT(weapons->targetHeight, tallBefore);
    // Nothing that has no card: nothing changes.
    buy({});
    // The weapon is already collected and its card is gone, so a repeated event must not take the
    // next card with it.
    buy(&wm.weaponList[2]);
    EXPECT_EQ(grid->itemList.size(), 3u);
}

// --- free gifts ---

TEST_F(ShopScreenTest, AGiftIsCollectedOnceAndPaysItsReward) {
    // The set made in SetUp is replaced by known rewards before the shop opens. The third gift is
    // locked, to compare it with the two that can be collected.
    pd->freeOffers[0].Create(0, Reward::CASH_POUCH, 10, false);
    pd->freeOffers[1].Create(1, Reward::BOOST, 5, false);
    pd->freeOffers[2].Create(2, Reward::CRYSTALS, 7, true);
    gm.tutorialManager->currentTutorialQuest = Quest::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT;
    gm.tutorialManager->tutorialQuestProgress = 0;
    MenuShop* m = Open();
    auto* box = Panel<MenuComponentFreeOffers>(m->freeOffersPanel);
    ASSERT_NE(box, nullptr);
    ItemFreeOffer* pouch = CardAt<ItemFreeOffer>(box->Grid(), 0);
    ItemFreeOffer* boosts = CardAt<ItemFreeOffer>(box->Grid(), 1);
    ItemFreeOffer* locked = CardAt<ItemFreeOffer>(box->Grid(), 2);
    ASSERT_TRUE(pouch && boosts && locked);
    // A card built for an open gift writes its amount with the multiplication sign. A card that
    // opens after its video uses the letter x, as the test of the locked gift shows.
    EXPECT_EQ(WidgetTest::TextOf(boosts->offerText), "\u00d7 5");
    EXPECT_EQ(WidgetTest::TextOf(boosts->buttonText), GameTexts::GetText("FREE"));
    EXPECT_EQ(WidgetTest::TextOf(locked->buttonText), GameTexts::GetText("OPEN"));
    // The amount stays hidden on a locked card, so it does not give away the reward before the
    // video.
    EXPECT_FALSE(locked->offerText->ActiveSelf());

    // Ten pouches of a 10000 case pay 10 x 400, shown as ten pieces of 400.
    const int64_t value = pd->GetCashCaseValue();
    const int64_t cash = pd->cash;
    // Press() sends whatever event the button holds, so the event is checked first. Otherwise a
    // wrong one would show up only as missing cash.
    EXPECT_EQ(ScreenOf<DefaultButton>(pouch->button)->clickEvent, EventType::GAME_EVENT_COLLECT_FREE_OFFER);
    Press(pouch->button);
    Steps(2);
    EXPECT_EQ(pd->cash - cash, 10 * ShopRules::CashPouchValue(value));
    EXPECT_EQ(pd->freeOffers[0].freeOfferState, State::COLLECTED);
    const std::vector<CashSpawn*> burst = Below<CashSpawn>(&pouch->Object());
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->singleCashValue, ShopRules::CashPouchValue(value));
    EXPECT_EQ(gm.tutorialManager->tutorialQuestProgress, 1);
    // The check mark grows in a sixth of a second while the button shrinks away.
    Steps(12);
    // 12 frames are 0.2 seconds, a little more than the sixth the change takes, so both values
    // must have arrived at their ends exactly.
    EXPECT_FLOAT_EQ(pouch->swapCollectedState, 1);
    EXPECT_FLOAT_EQ(pouch->button->transform.localScale.x, 0);
    // A second collect pays nothing.
    Send(EventType::GAME_EVENT_COLLECT_FREE_OFFER, 0);
    Steps(2);
    EXPECT_EQ(pd->cash - cash, 10 * ShopRules::CashPouchValue(value));
    EXPECT_EQ(gm.tutorialManager->tutorialQuestProgress, 1);

    // Another quest: the boosts are paid, the quest is not counted.
    gm.tutorialManager->currentTutorialQuest = Quest::TUTORIAL_QUEST_NONE;
    const int before = pd->boosts;
    Send(EventType::GAME_EVENT_COLLECT_FREE_OFFER, 1);
    Steps(2);
    EXPECT_EQ(pd->boosts - before, 5);
    EXPECT_EQ(Below<BoostSpawn>(&boosts->Object()).size(), 1u);
    EXPECT_EQ(gm.tutorialManager->tutorialQuestProgress, 1);
    // A locked gift is not collected.
    const int crystals = pd->crystals;
    // Gift 2 holds 7 crystals behind its video. Sending the collect event without the video must
    // leave the crystals as they were.
    Send(EventType::GAME_EVENT_COLLECT_FREE_OFFER, 2);
    Steps(2);
    EXPECT_EQ(pd->crystals, crystals);
}

TEST_F(ShopScreenTest, ALockedGiftFollowsItsVideoAndFlipsToItsReward) {
    // Only the middle gift is locked, so its events carry the index 1 and those with 0 belong to
    // another card.
    pd->freeOffers[1].Create(1, Reward::BOOST, 5, true);
    MenuShop* m = Open();
    ItemFreeOffer* card =
        CardAt<ItemFreeOffer>(Panel<MenuComponentFreeOffers>(m->freeOffersPanel)->Grid(), 1);
    ASSERT_NE(card, nullptr);
    // The tap asks for a video and hides the button; a failed or closed video shows it again.
    EXPECT_EQ(ScreenOf<DefaultButton>(card->button)->clickEvent, EventType::GAME_EVENT_START_AD_FREE_GIFT);
    Press(card->button);
    Steps(2);
    EXPECT_FALSE(card->button->ActiveSelf());
    // Each round starts the video again by event, which hides the button, and then ends it in one
    // of the two ways. The events carry the gift's index, and a card may react only to its own.
    for (const EventType et :
         {EventType::GAME_EVENT_FAIL_AD_FREE_GIFT, EventType::GAME_EVENT_CLOSE_AD_FREE_GIFT}) {
        Send(EventType::GAME_EVENT_START_AD_FREE_GIFT, 1);
        Step();
        EXPECT_FALSE(card->button->ActiveSelf());
        Send(et, 0);  // another card's video
        Step();
        EXPECT_FALSE(card->button->ActiveSelf());
        Send(et, 1);
        Step();
        EXPECT_TRUE(card->button->ActiveSelf());
    }
    // Watched: collectable, and after the flip the amount reads "x 5" with the button "FREE".
    Send(EventType::GAME_EVENT_COLLECT_AD_FREE_GIFT, 1);
    // The state changes with the event, while the card turns over during the next frames. 30
    // frames let the turn finish, so swapItemState has reached 1.
    Steps(30);
    EXPECT_EQ(pd->freeOffers[1].freeOfferState, State::COLLECTABLE);
    EXPECT_FLOAT_EQ(card->swapItemState, 1);
    EXPECT_EQ(WidgetTest::TextOf(card->offerText), "x 5");
    EXPECT_TRUE(card->offerText->ActiveSelf());
    EXPECT_EQ(WidgetTest::TextOf(card->buttonText), GameTexts::GetText("FREE"));
    EXPECT_TRUE(card->button->ActiveSelf());
    // Collected, a repeated video reward does not open the gift again.
    Send(EventType::GAME_EVENT_COLLECT_FREE_OFFER, 1);
    Steps(2);
    // The reward event makes a gift collectable only while it is locked. Without that rule a
    // repeated event would let the same gift be collected twice.
    Send(EventType::GAME_EVENT_COLLECT_AD_FREE_GIFT, 1);
    Steps(2);
    EXPECT_EQ(pd->freeOffers[1].freeOfferState, State::COLLECTED);
}

TEST_F(ShopScreenTest, ANewSetFlipsEveryCardAndRestartsTheCountdown) {
    MenuShop* m = Open();
    auto* box = Panel<MenuComponentFreeOffers>(m->freeOffersPanel);
    auto* header = ScreenOf<ComponentOfferHeader>(box->headerText);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->visualTimer, 21600);
    // One gift is collected first, so that the new set also has to take back a check mark. The 20
    // frames let the mark grow fully.
    Send(EventType::GAME_EVENT_COLLECT_FREE_OFFER, 0);
    Steps(20);
    // 30000 seconds are more than the 21600 a set lasts, so the header has to stop at 0. No new
    // set appears by itself here. The test makes it below.
    engine::Clock::SetFixed(engine::Clock::NowTicks() + 30000 * kSecond);
    Step();
    EXPECT_EQ(header->visualTimer, 0);
    EXPECT_EQ(WidgetTest::TextOf(header->timerText),
              GameTexts::Replace(GameTexts::GetText("NEW_AVAILABLE_IN"), "$TIMER",
                                 HUDManager::CountdownToLongString(0)));
    pd->CreateFreeOffers(GameManager::Now());
    Send(EventType::GAME_EVENT_UPDATE_FREE_OFFERS);
    Step();
    ItemFreeOffer* first = CardAt<ItemFreeOffer>(box->Grid(), 0);
    // The button is hidden while the card turns over, so the new gift cannot be tapped halfway
    // through.
    EXPECT_FALSE(first->button->ActiveSelf());
    Steps(30);
    EXPECT_EQ(header->visualTimer, 21600);
    // The check mark is gone completely and the turn is finished, although this card was collected
    // in the old set.
    EXPECT_FLOAT_EQ(first->swapCollectedState, 0);
    EXPECT_FLOAT_EQ(first->swapItemState, 1);
    EXPECT_TRUE(first->button->ActiveSelf());
    EXPECT_EQ(pd->freeOffers[0].freeOfferState, State::COLLECTABLE);
}

TEST_F(ShopScreenTest, TheFirstSetOfGiftsMadeWhileTheShopIsOpenGetsItsCards) {
    // Cleared before the shop opens, so the box is built with no gifts and has no cards that an
    // update could merely turn over.
    pd->freeOffers.clear();
    MenuShop* m = Open();
    auto* box = Panel<MenuComponentFreeOffers>(m->freeOffersPanel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CardAt<ItemFreeOffer>(box->Grid(), 0), nullptr);
    pd->CreateFreeOffers(GameManager::Now());
    Send(EventType::GAME_EVENT_UPDATE_FREE_OFFERS);
    Steps(30);
    for (int i = 0; i < FreeOffer::SET_SIZE; ++i) {
        ItemFreeOffer* card = CardAt<ItemFreeOffer>(box->Grid(), i);
        ASSERT_NE(card, nullptr);
        // The card's id is the index that the collect and video events carry, so it has to match
        // the gift's place in the set.
        EXPECT_EQ(card->id, i);
        EXPECT_TRUE(card->button->ActiveSelf());
    }
}

// --- special offers ---

TEST_F(ShopScreenTest, ABoughtSpecialOfferPlaysItsFlyInsOnItsOwnBoxAndReadsJustBought) {
    // Two offers are running, so that a fly-in or a text on the wrong box would be noticed.
    SpecialOffer first, second;
    first.Create(Reason::STARTER, Flavor::PRODUCTION, GameManager::Now());
    second.Create(Reason::VICTORY, Flavor::MORE_CRYSTALS, GameManager::Now());
    pd->specialOffers = {first, second};
    MenuShop* m = Open();
    ASSERT_EQ(m->offers.size(), 2u);
    auto* a = ScreenOf<MenuComponentSpecialOffer>(m->offers[0]);
    auto* b = ScreenOf<MenuComponentSpecialOffer>(m->offers[1]);
    auto* header = ScreenOf<ComponentSpecialOfferHeader>(b->headerText);
    // The clock has not moved since the offer was made, so the countdown shows its full duration.
    EXPECT_EQ(header->visualTimer, SpecialOffer::SPECIAL_OFFER_DURATION);
    const int crystals = pd->crystals;
    TapButton(ScreenOf<DefaultButton>(b->Panel()->button));
    // As with the crystal packs, the store's answer needs the main-thread queue, so stepping alone
    // would not finish the purchase.
    Deliver(3);
    EXPECT_TRUE(pd->specialOffers[1].purchased);
    EXPECT_EQ(pd->crystals - crystals, pd->specialOffers[1].crystals);
    // The pointer to the offer being bought is cleared once the purchase is done, so a later
    // answer of the store does not find the old offer.
    EXPECT_EQ(pd->specialOfferPurchase, nullptr);
    // Only the second box: the crystals from 0.24 of its width, the boosts from 0.8, at 0.6 of its height.
    EXPECT_TRUE(Below<BoostSpawn>(&a->Object()).empty());
    const std::vector<BoostSpawn*> boosts = Below<BoostSpawn>(&b->Object());
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_FLOAT_EQ(boosts[0]->Object().transform.localPosition.x, 0.8f * b->width);
    EXPECT_FLOAT_EQ(boosts[0]->Object().transform.localPosition.y, 0.6f * b->height);
    const std::vector<CrystalSpawn*> flights = InScene<CrystalSpawn>();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->binding, b->Object().Handle());
    // The crystals are not placed below the box like the boosts. They are bound to it and keep
    // their starting point in sourceX, measured in the box's width.
    EXPECT_FLOAT_EQ(flights[0]->sourceX, 0.24f * b->width);
    EXPECT_EQ(Below<CashSpawn>(&b->Object()).size(), 1u);
    EXPECT_EQ(WidgetTest::TextOf(b->Panel()->buttonText), GameTexts::GetText("JUST_BOUGHT"));
    EXPECT_NE(WidgetTest::TextOf(a->Panel()->buttonText), GameTexts::GetText("JUST_BOUGHT"));
    // The countdown goes blank at its next second.
    engine::Clock::SetFixed(engine::Clock::NowTicks() + 2 * kSecond);
    Step();
    EXPECT_EQ(WidgetTest::TextOf(header->timerText), "");
    // A second tap grants nothing more.
    const int after = pd->crystals;
    // The button can still be tapped after the purchase, so the offer itself must refuse to be
    // granted twice.
    TapButton(ScreenOf<DefaultButton>(b->Panel()->button));
    Deliver(3);
    EXPECT_EQ(pd->crystals, after);
}

TEST_F(ShopScreenTest, TheSpecialOfferPanelFitsItsPictureBetweenTheSpacers) {
    SpecialOffer so;
    // The offer is dated back ten minutes. An arena offer lasts 3600 seconds, so the header must
    // begin at 3000 and not at the full time.
    so.Create(Reason::ARENA, Flavor::QUICK_2, GameManager::Now() - 600 * kSecond);
    pd->specialOffers = {so};
    MenuShop* m = Open();
    auto* box = ScreenOf<MenuComponentSpecialOffer>(m->offers.at(0));
    EXPECT_EQ(ScreenOf<ComponentSpecialOfferHeader>(box->headerText)->visualTimer, 3000);
    // A second panel is built beside the one in the shop, so that its spacer and width can be
    // chosen freely and do not depend on the screen.
    auto* panel =
        PrefabFactory::CreateWith<ComponentSpecialOfferBox>(PrefabFactory::COMPONENT_SPECIAL_OFFER_BOX);
    panel->Create(box, &pd->specialOffers[0], 24, 848);
    EXPECT_FLOAT_EQ(panel->buttonHeight, 120);
    EXPECT_EQ(panel->gfxString, "GFX/Shop/icon_bundle_quick2_800");
    // A width of 848 less a spacer of 24 on either side leaves 800, at which the picture keeps its
    // own size.
    EXPECT_FLOAT_EQ(panel->offerGfx->transform.localScale.x, 1);
    // This panel is in none of the shop's lists, so the test disposes of it and destroys its
    // object itself.
    panel->Dispose();
    panel->Object().Destroy();
}

TEST_F(ShopScreenTest, ASpecialOfferBoxFollowsItsOfferWhenTheListGrows) {
    SpecialOffer so;
    so.Create(Reason::STARTER, Flavor::DOG, GameManager::Now());
    pd->specialOffers = {so};
    MenuShop* m = Open();
    auto* box = ScreenOf<MenuComponentSpecialOffer>(m->offers.at(0));
    // New offers move the list; the button hands on the offer where it lives now.
    for (int i = 0; i < 40; ++i) pd->specialOffers.push_back(so);
    Step();
    // The step before this gives the box a frame to renew the address on its button. A tap then
    // hands on the entry of the present list.
    EXPECT_EQ(ScreenOf<DefaultButton>(box->Panel()->button)->clickEventObject.As<SpecialOffer>(),
              &pd->specialOffers[0]);
    EXPECT_EQ(box->Offer(), &pd->specialOffers[0]);
}

}  // namespace
